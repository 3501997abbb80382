#!/bin/sh
# `unlha t --jobs` over many small jlha archives (1 to 50 KB) on tmpfs: seconds with --jobs 1
# and --jobs 8, and their ratio. Each figure is the best of REPEAT runs (3 by default), run
# in turn. Prints ROW<TAB>figure<TAB>ours<TAB>peer<TAB>ratio<TAB>target lines; asserts nothing.
# usage: bench/cli/test_jobs.sh [BUILD_DIR]   COUNT=20000 archives, TMPFS=/dev/shm by default
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
unlha=$build/bin/unlha
[ -x "$unlha" ] || { echo "no $unlha: build the unlha target first" >&2; exit 2; }
count=${COUNT:-20000}
work=$(mktemp -d "${TMPFS:-/dev/shm}/clitjobs.XXXXXX")
trap 'rm -rf "$work"' EXIT

python3 "$here/make_archives.py" "$work" "$count" 200

repeat=${REPEAT:-3}
now() { date +%s.%N; }
seconds() { # jobs
    t0=$(now)
    "$unlha" t -q --jobs "$1" "$work"/in/*.LZH
    t1=$(now)
    echo "$t0 $t1" | awk '{ printf "%.3f", $2 - $1 }'
}
least() { echo "$1 $2" | awk '{ print ($1 < $2 ? $1 : $2) }'; }
j1=999 j8=999 round=0
while [ "$round" -lt "$repeat" ]; do
    j1=$(least "$j1" "$(seconds 1)")
    j8=$(least "$j8" "$(seconds 8)")
    round=$((round + 1))
done
ratio=$(echo "$j1 $j8" | awk '{ printf "%.2f", $1 / $2 }')
printf 'ROW\tt --jobs 8 of %s archives on tmpfs, s (peer: --jobs 1)\t%s\t%s\t%sx faster\t>= 5.0x, --jobs 1 >= 1 s\n' \
    "$count" "$j8" "$j1" "$ratio"
