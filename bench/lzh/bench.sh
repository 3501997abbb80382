#!/bin/sh
# unlha's decoding speed and memory against bsdtar and libdeflate-gunzip, on 50 MB of mixed
# text and binaries (jlha -lh0-, -lh5-, -lh6-, -lh7-; tar + gzip -6), 20,000 files of 1-4 KB
# and an archive of 100,000 members; and one archive of 16 members of 16 MB on 1, 4 and 8
# cores. Prints one ROW line per figure (measure.py); asserts nothing about speed, but fails
# when a command fails or unlha x differs from the sources.
# usage: bench/lzh/bench.sh [BUILD_DIR]   (default: build)
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
unlha=$build/bin/unlha
[ -x "$unlha" ] || { echo "no $unlha: build the unlha target first" >&2; exit 2; }
for tool in jlha bsdtar gzip tar /usr/bin/time; do
    command -v $tool >/dev/null || { echo "bench: $tool is missing" >&2; exit 2; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/lzhbench.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "bench: making the data in $work" >&2
# The core's optimisation flags (unlha/CMakeLists.txt).
c++ -std=c++20 -O3 -I"$root" "$here/CrcBench.cpp" "$root/unlha/core/Crc16.cpp" -o "$work/crcbench"
python3 "$here/make_data.py" "$work/mixed" 50
python3 "$here/make_small.py" "$work/small" 20000
python3 "$here/make_listing.py" "$work/many.lzh" 100000
python3 "$here/make_large.py" "$work/large" 16 16
(cd "$work/mixed" && jlha c1yzq "$work/b0.lzh" * && jlha c1yo5q "$work/b5.lzh" * &&
    jlha c1yo6q "$work/b6.lzh" * && jlha c1yo7q "$work/b7.lzh" * &&
    tar -cf - * | gzip -6 >"$work/mixed.tar.gz") >/dev/null
(cd "$work/small" && jlha c1yo5q "$work/small.lzh" *) >/dev/null
(cd "$work/large" && jlha c1yo5q "$work/large.lzh" *) >/dev/null
python3 "$here/measure.py" "$unlha" "$work/crcbench" "$work"
