#!/bin/sh
# Configures and builds a second tree with ASan/UBSan for the unlha tests only, then runs them.
# usage: run-sanitized.sh SOURCE_DIR BUILD_DIR
set -e
src=$1 build=$2
cmake -S "$src" -B "$build" -DVB_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" --target unlha_core_tests unlha_tests -j6 >/dev/null
export VB_BUILD_DIR="$build" VB_SOURCE_DIR="$src" QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1
"$build/tests/unlha_core_tests"
"$build/tests/unlha_tests"
