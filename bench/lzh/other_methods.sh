#!/bin/sh
# Decoding speed of the methods of other tools: PMarc's -pm1- and -pm2- against lhasa, and
# LHARK's stream against our own -lh7- decoder on the same data (no other tool reads it), side
# by side with farm-bench on members of 16 MB (OTHER_MB) made by the test-only encoders. Prints one
# ROW line per figure (median seconds of `t`, and the median of the paired ratios).
# usage: bench/lzh/other_methods.sh [BUILD_DIR]   (default: build)
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
unlha=$build/bin/unlha
[ -x "$unlha" ] || { echo "no $unlha: build the unlha target first" >&2; exit 2; }
for tool in farm-bench lhasa jlha; do
    command -v $tool >/dev/null || { echo "bench: $tool is missing" >&2; exit 2; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/otherbench.XXXXXX")
trap 'rm -rf "$work"' EXIT
kit=$root/tests/unlha_core/kit
c++ -std=c++20 -O2 -I"$root" -I"$kit" "$here/MakeOtherArchives.cpp" "$kit/LzhBuilder.cpp" \
    "$kit/PmEncoders.cpp" "$kit/Lk7Encoder.cpp" "$kit/MatchFinder.cpp" "$kit/CodeLengths.cpp" \
    "$root/unlha/core/Crc16.cpp" -o "$work/make_other_archives"
mb=${OTHER_MB:-16}
python3 "$here/make_data.py" "$work/mixed" "$mb"
find "$work/mixed" -type f | sort | xargs cat | head -c $((mb * 1048576)) >"$work/DATA.BIN"
"$work/make_other_archives" "$work/DATA.BIN" "$work"
(cd "$work" && jlha c1yo7q lh7.lzh DATA.BIN) >/dev/null
for a in pm1.pma pm2.pma lk7.lzh lh7.lzh; do
    "$unlha" t "$work/$a" >/dev/null || { echo "bench: unlha t $a failed" >&2; exit 1; }
done
for a in pm1.pma pm2.pma; do
    lhasa t "$work/$a" >/dev/null || { echo "bench: lhasa t $a failed" >&2; exit 1; }
done

# farm-bench's median cpu seconds of A and B and the median ratio A/B, as "a b ratio".
measure() {
    farm-bench -n 9 --timeout 600 --vs "$2" -- $1 >"$work/fb.txt" 2>&1 || {
        cat "$work/fb.txt" >&2
        return 1
    }
    cat "$work/fb.txt" >&2
    awk '
        /^A cpu s/ { a = $5 }
        /^B cpu s/ { b = $5 }
        /^A\/B cpu/ { r = $4 "x" }
        END { print a, b, r }' "$work/fb.txt"
}
row() { # figure command-A command-B target
    set -- "$1" "$2" "$3" "$4" $(measure "$2" "$3")
    printf 'ROW\t%s\t%s s\t%s s\t%s\t%s\n' "$1" "$5" "$6" "$7" "$4"
}
row "t -pm1- $mb MB vs lhasa t" "$unlha t $work/pm1.pma" "lhasa t $work/pm1.pma" "< 1.0x"
row "t -pm2- $mb MB vs lhasa t" "$unlha t $work/pm2.pma" "lhasa t $work/pm2.pma" "< 1.0x"
row "t -lk7- $mb MB vs our t -lh7-" "$unlha t $work/lk7.lzh" "$unlha t $work/lh7.lzh" "<= 1.2x"
