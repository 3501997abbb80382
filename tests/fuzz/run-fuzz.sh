#!/bin/sh
# Runs the core fuzzer for a bounded time on a fresh copy of the seed corpus.
# usage: run-fuzz.sh FUZZER SEED_MAKER WORKDIR SECONDS [REGRESSION_DIR]
set -e
fuzzer=$1 seeds=$2 work=$3 seconds=$4 regress=$5
rm -rf "$work"
mkdir -p "$work/seeds" "$work/corpus"
"$seeds" "$work/seeds"
if [ -n "$regress" ]; then cp "$regress"/* "$work/seeds/"; fi
cd "$work"
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  corpus seeds
