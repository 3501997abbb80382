#!/bin/sh
# Decoding speed of `unlha t` against `bsdtar -xOf A >/dev/null` and `lhasa t`, on 50 MB of
# mixed text and binaries compressed by jlha as -lh5- and -lh7-, and unlha's peak memory.
# Prints figures only; it asserts nothing.
# usage: bench/lzh/bench.sh [BUILD_DIR]   (default: build)
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
unlha=$build/bin/unlha
[ -x "$unlha" ] || { echo "no $unlha: build the unlha target first" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/lzhbench.XXXXXX")
trap 'rm -rf "$work"' EXIT

python3 "$here/make_data.py" "$work/data" 50
(cd "$work/data" && jlha c1yo5q "$work/b5.lzh" . >/dev/null 2>&1 && jlha c1yo7q "$work/b7.lzh" . >/dev/null 2>&1)
python3 "$here/measure.py" "$unlha" "$work/data" "$work/b5.lzh" "$work/b7.lzh"
