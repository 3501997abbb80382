#!/bin/sh
# Starts PROGRAM RUNS times on an Xvfb of its own under openbox and ends it each time with
# Alt+X, as a user would. After each run it prints the run number with the window keys of the
# settings file ("2 Main_Top=100"). With SHOTS, a picture of the screen per run goes there.
#   openbox-restarts.sh PROGRAM RUNS [SHOTS]
set -u
program=$1 runs=$2 shots=${3:-}
ini=$XDG_CONFIG_HOME/vellumbox/VELLUM.INI
work=$(mktemp -d)
trap 'kill $wm $xvfb 2>/dev/null; rm -rf "$work"' EXIT
wm=
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb=$!
for i in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 90; }
DISPLAY=:$(cat "$work/display")
export DISPLAY
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
# The window manager is up once it answers for the desktops.
for i in $(seq 1 100); do xdotool get_desktop >/dev/null 2>&1 && break; sleep 0.1; done
xdotool get_desktop >/dev/null 2>&1 || { echo "openbox did not start"; exit 91; }

run=1
while [ "$run" -le "$runs" ]; do
  QT_QPA_PLATFORM=xcb "$program" >"$work/out.txt" 2>&1 &
  pid=$!
  w=
  for i in $(seq 1 150); do
    w=$(xdotool search --onlyvisible --name '^Vellumbox for Win16$' 2>/dev/null | head -1)
    [ -n "$w" ] && break
    sleep 0.1
  done
  [ -n "$w" ] || { kill $pid; echo "no window in run $run"; exit 92; }
  sleep 1 # the window manager frames the window and the program settles its geometry
  [ -n "$shots" ] && import -window root "$shots/openbox-run$run.png"
  xdotool windowactivate --sync "$w" key alt+x >/dev/null 2>&1
  wait $pid || { echo "run $run ended with $?"; cat "$work/out.txt"; exit 93; }
  grep '^Main_' "$ini" | sed "s/^/$run /"
  run=$((run + 1))
done
