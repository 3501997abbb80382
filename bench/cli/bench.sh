#!/bin/sh
# Bulk `unlha s` of 10,000 small jlha archives (1 to 50 KB): files per second with --jobs 1,
# --jobs 4, --jobs = cores, and a plain shell loop of single `unlha s` calls; and `l` of
# 10,000 members.
# Prints ROW<TAB>figure<TAB>ours<TAB>peer<TAB>ratio<TAB>target lines; it asserts nothing.
# usage: bench/cli/bench.sh [BUILD_DIR]   (default: build)   COUNT=10000 by default
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
unlha=$build/bin/unlha
[ -x "$unlha" ] || { echo "no $unlha: build the unlha target first" >&2; exit 2; }
count=${COUNT:-10000}
cores=$(nproc)
work=$(mktemp -d "${TMPDIR:-/tmp}/clibench.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work"  # a lock of the bench's own

python3 "$here/make_archives.py" "$work" "$count" 200
sync

now() { date +%s.%N; }
rate() { echo "$count $1 $2" | awk '{ printf "%.0f", $1 / ($3 - $2) }'; }
fresh() { rm -rf "$work/out"; mkdir "$work/out"; sync; }

bulk() {
    fresh
    t0=$(now)
    "$unlha" s -q --jobs "$1" "$work"/in/*.LZH "$work/out/"
    t1=$(now)
    rate "$t0" "$t1"
}

loop() {
    fresh
    t0=$(now)
    for f in "$work"/in/*.LZH; do "$unlha" s -q "$f" "$work/out/"; done
    t1=$(now)
    rate "$t0" "$t1"
}

# The disk's own limit for the same work: each output written and synced, cores at a time.
disk() {
    fresh
    t0=$(now)
    ls "$work"/in/*.LZH | xargs -P "$cores" -n 200 sh -c \
        'for f; do b=${f##*/}; dd if="$f" of="'"$work"'/out/$b.EXE" conv=fsync status=none; done' sh
    t1=$(now)
    rate "$t0" "$t1"
}

# `l` of one archive of 10,000 members: times are converted once per UTC day, not per member.
mkdir "$work/many"
python3 -c "
for i in range(10000): open('$work/many/F%05d.TXT' % i, 'w').write('x' * (i % 50))"
(cd "$work/many" && jlha c1yo5q "$work/many.lzh" . >/dev/null 2>&1)
listing() {
    t0=$(now); "$@" "$work/many.lzh" >/dev/null; t1=$(now)
    echo "$t0 $t1" | awk '{ printf "%.3f", $2 - $1 }'
}
ls_ours=$(listing "$unlha" l)
ls_peer=$(listing lhasa l)

j1=$(bulk 1)
j4=$(bulk 4)
jc=$(bulk "$cores")
sh1=$(loop)
dk=$(disk)

ratio() { echo "$1 $2" | awk '{ printf "%.2f", $1 / $2 }'; }
t4=$(echo 4 | awk '{ printf "%.1f", 0.8 * $1 }')
tc=$(echo "$cores" | awk '{ printf "%.1f", 0.8 * $1 }')
printf 'ROW\tbulk s --jobs 1, files/s (peer: shell loop)\t%s\t%s\t%s\t-\n' "$j1" "$sh1" "$(ratio "$j1" "$sh1")"
printf 'ROW\tbulk s --jobs 4, files/s (peer: --jobs 1)\t%s\t%s\t%s\t>= %s\n' "$j4" "$j1" "$(ratio "$j4" "$j1")" "$t4"
printf 'ROW\tbulk s --jobs %s (cores), files/s (peer: --jobs 1)\t%s\t%s\t%s\t>= %s or the disk limit\n' "$cores" "$jc" "$j1" "$(ratio "$jc" "$j1")" "$tc"
printf 'ROW\tshell loop of single s, files/s (peer: --jobs 1)\t%s\t%s\t%s\t-\n' "$sh1" "$j1" "$(ratio "$sh1" "$j1")"
printf 'ROW\tl of 10,000 members, s (peer: lhasa l)\t%s\t%s\t%s\t-\n' "$ls_ours" "$ls_peer" "$(ratio "$ls_ours" "$ls_peer")"
printf 'ROW\tdisk limit: copy + fsync, %s at a time, files/s (peer: --jobs %s)\t%s\t%s\t%s\t-\n' "$cores" "$cores" "$dk" "$jc" "$(ratio "$dk" "$jc")"
