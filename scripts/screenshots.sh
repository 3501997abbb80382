#!/usr/bin/env bash
# Makes the user guide's screenshots from the offscreen program, into docs/screenshots/ (or
# OUT_DIR): the main window, each dialog, the font dialog, the help viewer and the main window
# after a run.
#   scripts/screenshots.sh [BUILD_DIR [OUT_DIR]]        (default: build)
# The program does the grabbing itself when VELLUM_SCREENSHOT_DIR is set (see docs/USER_GUIDE.md).
# It runs on a temporary home, settings folder and drive table; nothing of yours is touched.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
exe=$build/bin/vellumbox
out=${2:-$root/docs/screenshots}
shots=(frmMain frmOption frmDefault frmMkdir frmAbout cdlFont help frmMain-run)

if [[ ! -x $exe ]]; then
  echo "screenshots: $exe is missing; build first (make build)" >&2
  exit 1
fi

if ! grep -qa VELLUM_SCREENSHOT_DIR "$exe"; then
  echo "screenshots: $exe has no VELLUM_SCREENSHOT_DIR hook yet; nothing was made" >&2
  exit 1
fi

# One fixed folder, so that the drive shown in the pictures reads the same every time; runs
# at the same time take turns.
work=/tmp/vellumbox-guide
exec 9>"$work.lock"
flock 9
rm -rf "$work"
mkdir -m 700 "$work"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/config/vellumbox" "$work/runtime" "$work/shots" \
  "$work/c/ARC" "$work/c/OUT"
chmod 700 "$work/runtime"

# A drive table with one drive and a few small archives to show and convert.
printf '[Drives]\nC=%s\n' "$work/c" >"$work/config/vellumbox/drives.ini"
printf '[Vellumbox Win16]\nDir_In=C:\\ARC\\\nDir_Out=C:\\OUT\\\n' >"$work/config/vellumbox/VELLUM.INI"
(
  cd "$work/c/ARC"
  for name in DATA1 DATA2 TOOLS MANUAL; do
    printf 'Vellumbox sample %s\r\n' "$name" >"$name.TXT"
    jlha c1yo5q "$name.LZH" "$name.TXT" >/dev/null 2>&1 || cp "$name.TXT" "$name.LZH"
    rm -f "$name.TXT"
  done
)

cd "$work/c"
env -u VELLUM_SYSTEM_DIR -u VELLUM_HELP_DIR -u DISPLAY -u WAYLAND_DISPLAY \
  HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
  QT_QPA_PLATFORM=offscreen VELLUM_SCREENSHOT_DIR="$work/shots" \
  timeout -k 5 120 "$exe" 'C:\ARC\DATA1.LZH' 'C:\ARC\DATA2.LZH' 'C:\ARC\TOOLS.LZH' \
  >"$work/stdout.txt" 2>"$work/stderr.txt" || true

made=0
mkdir -p "$out"
for shot in "${shots[@]}"; do
  if [[ -s $work/shots/$shot.png ]]; then
    cp "$work/shots/$shot.png" "$out/$shot.png"
    made=$((made + 1))
  else
    echo "screenshots: the program made no $shot.png" >&2
  fi
done
if [[ $made -eq 0 ]]; then
  echo "screenshots: the program has no VELLUM_SCREENSHOT_DIR hook yet; nothing was made" >&2
  exit 1
fi
echo "screenshots: $made pictures in $out"
