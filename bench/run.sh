#!/bin/sh
# Runs every benchmark and prints their figures as one table. Each benchmark prints a figure
# as a line "ROW<TAB>figure<TAB>ours<TAB>peer<TAB>ratio<TAB>target"; its other output goes to
# stderr. A benchmark that fails is named, and the whole run then exits 1.
# usage: bench/run.sh [BUILD_DIR]   (default: build)
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd) || exit 2
# The figures are of the build that ships: the build type `make install` configures
# (RelWithDebInfo), without sanitizers.
cache="$build/CMakeCache.txt"
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$cache" 2>/dev/null)
if [ "$type" != RelWithDebInfo ] || grep -q '^VB_SANITIZE:BOOL=ON' "$cache"; then
    echo "bench: $build is not the build that ships (build type '${type:-unknown}'; make install" \
        "configures RelWithDebInfo without VB_SANITIZE)" >&2
    exit 2
fi
echo "bench: $build, $type: $(sed -n 's/^CMAKE_CXX_FLAGS_RELWITHDEBINFO:STRING=//p' "$cache")" \
    "$(sed -n 's/^CMAKE_CXX_FLAGS:STRING=//p' "$cache")" >&2
rows=$(mktemp)
status=$(mktemp)
trap 'rm -f "$rows" "$status"' EXIT
failed=""

bench() { # name command...
    name=$1
    shift
    echo "== $name" >&2
    { "$@"; echo $? >"$status"; } | while IFS= read -r line; do
        case $line in
        ROW"	"*) printf '%s\n' "$line" >>"$rows" ;;
        *) printf '%s\n' "$line" >&2 ;;
        esac
    done
    [ "$(cat "$status")" = 0 ]
}

if [ -x "$build/bin/app_bench" ]; then
    bench app env QT_QPA_PLATFORM=offscreen "$build/bin/app_bench" || failed="$failed app"
fi
if [ -x "$here/cli/bench.sh" ]; then
    bench cli "$here/cli/bench.sh" "$build" || failed="$failed cli"
fi
if [ -x "$here/cli/test_jobs.sh" ]; then
    bench cli-t "$here/cli/test_jobs.sh" "$build" || failed="$failed cli-t"
fi
bench lzh "$here/lzh/bench.sh" "$build" || failed="$failed lzh"
bench other-methods "$here/lzh/other_methods.sh" "$build" || failed="$failed other-methods"

awk -F'\t' '
    { for (i = 2; i <= 6; ++i) { cell[NR, i] = $i; if (length($i) > w[i]) w[i] = length($i) } }
    END {
        split("figure ours peer ratio target", head, " ")
        for (i = 2; i <= 6; ++i) if (length(head[i - 1]) > w[i]) w[i] = length(head[i - 1])
        for (i = 2; i <= 6; ++i) printf "%-" w[i] "s%s", head[i - 1], i < 6 ? "  " : "\n"
        for (i = 2; i <= 6; ++i) { s = ""; for (k = 0; k < w[i]; ++k) s = s "-"; printf "%s%s", s, i < 6 ? "  " : "\n" }
        for (r = 1; r <= NR; ++r)
            for (i = 2; i <= 6; ++i) printf "%-" w[i] "s%s", cell[r, i], i < 6 ? "  " : "\n"
    }' "$rows"
if [ -n "$failed" ]; then
    echo "bench: FAILED:$failed" >&2
    exit 1
fi
