#!/bin/sh
# Bulk `unlha s` of 10,000 small jlha archives (1 to 50 KB): files per second with --jobs 1,
# --jobs 4, --jobs = cores, and a plain shell loop of single `unlha s` calls; and `l` of
# 10,000 members. On tmpfs (/dev/shm), where the disk sets no limit: 10,000 archives of 81 KB
# and 25,000 tiny ones, --jobs 4, 8 and cores against --jobs 1.
# Prints ROW<TAB>figure<TAB>ours<TAB>peer<TAB>ratio<TAB>target lines; it asserts nothing.
# Each bulk row is the best of REPEAT rounds (3 by default) of all of them: other work on the
# machine only ever slows a run down. Every run writes into a folder of its own, and nothing is removed
# until the end: ext4 is much slower to make files just after many were removed.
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

repeat=${REPEAT:-3}
now() { date +%s.%N; }
rate() { echo "$count $1 $2" | awk '{ printf "%.0f", $1 / ($3 - $2) }'; }
fresh() { out=$(mktemp -d "$work/out.XXXXXX"); sync; }
# Files/s of one run of a command that fills "$out".
timed() {
    fresh
    t0=$(now)
    "$@"
    t1=$(now)
    rate "$t0" "$t1"
}
max() { [ "$1" -gt "$2" ] && echo "$1" || echo "$2"; }

bulk_s() { "$unlha" s -q --jobs "$1" "$work"/in/*.LZH "$out/"; }
loop_s() { for f in "$work"/in/*.LZH; do "$unlha" s -q "$f" "$out/"; done; }
# The disk's own limit for the same work: each archive copied as unlha puts an output in
# place (unnamed file, written, synced, linked), cores at a time, no program started per file.
place() {
    ls "$work"/in/*.LZH | xargs -P "$cores" -n $(((count + cores - 1) / cores)) \
        python3 "$here/place_files.py" "$out"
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

# Rounds of every bulk row, so that each row meets the same load of the machine.
uptime >&2
j1=0 j4=0 jc=0 dk=0 round=0
while [ "$round" -lt "$repeat" ]; do
    j1=$(max "$j1" "$(timed bulk_s 1)")
    j4=$(max "$j4" "$(timed bulk_s 4)")
    jc=$(max "$jc" "$(timed bulk_s "$cores")")
    dk=$(max "$dk" "$(timed place)")
    round=$((round + 1))
done
sh1=$(timed loop_s)
uptime >&2

# On tmpfs: each run's outputs are removed after it (memory, not a disk).
shm=""
[ "$(stat -f -c %T /dev/shm 2>/dev/null)" = tmpfs ] && shm=$(mktemp -d /dev/shm/clibench.XXXXXX)
[ -n "$shm" ] && trap 'rm -rf "$work" "$shm"' EXIT
shm_s() { # SET JOBS: seconds
    o=$(mktemp -d "$shm/out.XXXXXX")
    t0=$(now)
    "$unlha" s -q --jobs "$2" "$shm/$1"/*.LZH "$o/"
    t1=$(now)
    rm -rf "$o"
    echo "$t0 $t1" | awk '{ printf "%.4f", $2 - $1 }'
}
least() { echo "$1 $2" | awk '{ print ($1 < $2) ? $1 : $2 }'; }
shm_rows() { # SET LABEL TARGET4 TARGET8 TARGETC
    s1=99 s4=99 s8=99 sc=99 round=0
    while [ "$round" -lt "$repeat" ]; do
        s1=$(least "$s1" "$(shm_s "$1" 1)")
        s4=$(least "$s4" "$(shm_s "$1" 4)")
        s8=$(least "$s8" "$(shm_s "$1" 8)")
        sc=$(least "$sc" "$(shm_s "$1" "$cores")")
        round=$((round + 1))
    done
    for j in 4 8 "$cores"; do
        case $j in 4) sj=$s4 t=$3 ;; 8) sj=$s8 t=$4 ;; *) sj=$sc t=$5 ;; esac
        printf 'ROW\tbulk s on tmpfs, %s, --jobs %s vs --jobs 1\t%s s\t%s s\t%sx\t%s\n' "$2" "$j" \
            "$sj" "$s1" "$(echo "$s1 $sj" | awk '{ printf "%.2f", $1 / $2 }')" "$t"
    done
}

ratio() { echo "$1 $2" | awk '{ printf "%.2f", $1 / $2 }'; }
t4=$(echo 4 | awk '{ printf "%.1f", 0.8 * $1 }')
tc=$(echo "$cores" | awk '{ printf "%.1f", 0.8 * $1 }')
printf 'ROW\tbulk s --jobs 1, files/s (peer: shell loop)\t%s\t%s\t%s\t-\n' "$j1" "$sh1" "$(ratio "$j1" "$sh1")"
printf 'ROW\tbulk s --jobs 4, files/s (peer: --jobs 1)\t%s\t%s\t%s\t>= %s\n' "$j4" "$j1" "$(ratio "$j4" "$j1")" "$t4"
printf 'ROW\tbulk s --jobs %s (cores), files/s (peer: --jobs 1)\t%s\t%s\t%s\t>= %s or the disk limit\n' "$cores" "$jc" "$j1" "$(ratio "$jc" "$j1")" "$tc"
printf 'ROW\tshell loop of single s, files/s (peer: --jobs 1)\t%s\t%s\t%s\t-\n' "$sh1" "$j1" "$(ratio "$sh1" "$j1")"
printf 'ROW\tl of 10,000 members, s (peer: lhasa l)\t%s\t%s\t%s\t-\n' "$ls_ours" "$ls_peer" "$(ratio "$ls_ours" "$ls_peer")"
if [ -n "$shm" ]; then
    python3 "$here/make_sized.py" "$shm/big" 10000 81000
    python3 "$here/make_sized.py" "$shm/tiny" 25000 0
    uptime >&2
    shm_rows big "10,000 of 81 KB" ">= 3.0x" ">= 5.0x" "-"
    shm_rows tiny "25,000 tiny" ">= 1.0x" ">= 1.0x" ">= 1.0x"
    uptime >&2
fi
printf 'ROW\tdisk limit: copy + fsync + link, %s at a time, files/s (peer: --jobs %s)\t%s\t%s\t%s\t-\n' "$cores" "$cores" "$dk" "$jc" "$(ratio "$dk" "$jc")"
