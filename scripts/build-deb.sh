#!/usr/bin/env bash
# Builds the Debian packages vellumbox and unlha into OUT, from a copy of the tree in OUT:
# dpkg-buildpackage writes its results into the parent of the tree it builds, so that parent is
# OUT, never the checkout's own parent. DEB_BUILD_OPTIONS=nocheck skips the tests and the test
# programs, and the packages only the tests need.
#   scripts/build-deb.sh OUT [JOBS]
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
out=$1
jobs=${2:-$(nproc)}
version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
mkdir -p "$out"
out=$(cd "$out" && pwd)
tree="$out/vellumbox-$version"
# Only this build's own files: OUT may hold others.
rm -rf "$tree" "$out"/vellumbox[-_]* "$out"/unlha[-_]* "$out/build.log"
mkdir -p "$tree"

# The files git knows (committed or not, less those it ignores), else the tree less its builds.
if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$src" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [[ -e $f || -L $f ]] && printf '%s\0' "$f"; done |
    tar -c --null -T - -f -) | tar -x -C "$tree"
else
  (cd "$src" && tar -c --exclude='./build*' --exclude='./.git' --exclude="./${out#"$src"/}" -f - .) |
    tar -x -C "$tree"
fi

profiles=()
[[ " ${DEB_BUILD_OPTIONS:-} " == *" nocheck "* ]] && profiles=(-Pnocheck)
log="$out/build.log"
echo "Building the Debian packages in $out (log: $log)"
start=$(date +%s)
if ! (cd "$tree" && dpkg-buildpackage -us -uc -b -j"$jobs" "${profiles[@]}") >"$log" 2>&1; then
  tail -n 60 "$log"
  echo "dpkg-buildpackage failed: see $log" >&2
  exit 1
fi
rm -rf "$tree"
echo "Built in $(($(date +%s) - start)) s:"
ls -1 "$out"/*.deb
