#!/bin/sh
# A long run of both fuzzers at once, each on FUZZ_WORKERS workers for FUZZ_MINUTES, then the
# line coverage of unlha/core and unlha/archive/MemberName.cpp over the corpora they built.
# usage: run-long.sh BIN_DIR WORK_DIR SOURCE_DIR LLVM_PROFDATA LLVM_COV
set -e
bin=$1 work=$2 src=$3 profdata=$4 cov=$5
minutes=${FUZZ_MINUTES:-20} workers=${FUZZ_WORKERS:-2}
seconds=$((minutes * 60))
# Copies of the fuzzers, so that a rebuild while this runs changes nothing.
rm -rf "$work"
mkdir -p "$work/bin"
cp "$bin"/unlha_core_fuzzer "$bin"/unlha_name_fuzzer "$bin"/unlha_core_fuzzer_cov \
  "$bin"/unlha_name_fuzzer_cov "$work/bin/"
for f in core name; do
  mkdir -p "$work/$f/corpus" "$work/$f/seeds" "$work/$f/crashes"
  if [ $f = core ]; then "$bin/unlha_fuzz_seeds" "$work/$f/seeds"; else "$bin/unlha_name_fuzz_seeds" "$work/$f/seeds"; fi
  if [ -d "$src/tests/fuzz/regress/$f" ]; then cp "$src/tests/fuzz/regress/$f"/* "$work/$f/seeds/"; fi
  (cd "$work/$f" && "$work/bin/unlha_${f}_fuzzer" -fork="$workers" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -artifact_prefix=crashes/ corpus seeds >log 2>&1; \
    echo $? >status) &
done
wait
for f in core name; do
  echo "== unlha_${f}_fuzzer: exit $(cat "$work/$f/status"), $(ls "$work/$f/corpus" | wc -l) corpus files, $(ls "$work/$f/crashes" | wc -l) crashes"
  grep -E '^#[0-9]+' "$work/$f/log" | tail -1
  rm -f "$work/$f"/*.profraw
  (cd "$work/$f" && LLVM_PROFILE_FILE="$work/$f/cov-%p.profraw" \
    "$work/bin/unlha_${f}_fuzzer_cov" -runs=0 corpus seeds >cov.log 2>&1)
done
"$profdata" merge -sparse "$work"/core/*.profraw "$work"/name/*.profraw -o "$work/all.profdata"
"$cov" report "$work/bin/unlha_core_fuzzer_cov" -object "$work/bin/unlha_name_fuzzer_cov" \
  -instr-profile="$work/all.profdata" "$src"/unlha/core/*.cpp "$src"/unlha/core/*.h \
  "$src/unlha/archive/MemberName.cpp" | tee "$work/coverage.txt"
