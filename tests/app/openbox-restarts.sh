#!/bin/sh
# Starts PROGRAM RUNS times on an Xvfb of its own under openbox and ends it each time with
# Alt+X, as a user would. After each run it prints the run number with the window keys of the
# settings file ("2 Main_Top=100") and how long the program took to end after Alt+X
# ("2 @ended_ms=130"). With SHOTS, a picture of the screen per run goes there.
#   openbox-restarts.sh PROGRAM RUNS [SHOTS]
# From the environment: VB_ARGS, the program's arguments (split at blanks); VB_ACTIONS, shell
# commands run once the window has settled, before Alt+X ($w is the window; await_window REGEX
# waits for a window of that name and prints it; shot NAME saves a picture of the screen);
# VB_KEYS, the keys printed (a grep pattern, default '^Main_'); VB_MINIMIZED=1, the window
# starts minimized (it is found without being visible).
set -u
program=$1 runs=$2 shots=${3:-}
ini=$XDG_CONFIG_HOME/vellumbox/VELLUM.INI
keys=${VB_KEYS:-^Main_}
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

await_window() {
  for i in $(seq 1 150); do
    found=$(xdotool search ${2:---onlyvisible} --name "$1" 2>/dev/null | head -1)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  echo "no window $1 in run $run" >&2
  return 1
}
shot() {
  [ -n "$shots" ] && import -window root "$shots/$1.png"
  return 0
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }

run=1
while [ "$run" -le "$runs" ]; do
  # shellcheck disable=SC2086
  QT_QPA_PLATFORM=xcb "$program" ${VB_ARGS:-} >"$work/out.txt" 2>&1 &
  pid=$!
  visible=--onlyvisible
  [ "${VB_MINIMIZED:-0}" = 1 ] && visible=--all
  w=$(await_window '^Vellumbox for Win16$' $visible) || { kill -9 $pid; exit 92; }
  sleep 1 # the window manager frames the window and the program settles its geometry
  shot "openbox-run$run"
  eval "${VB_ACTIONS:-}"
  xdotool windowactivate --sync "$w" key alt+x >/dev/null 2>&1
  asked=$(now_ms)
  for i in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
  if kill -0 $pid 2>/dev/null; then
    shot "openbox-run$run-hung"
    kill -9 $pid
    echo "run $run did not end after Alt+X"
    exit 94
  fi
  echo "$run @ended_ms=$(($(now_ms) - asked))"
  wait $pid || { echo "run $run ended with $?"; cat "$work/out.txt"; exit 93; }
  grep "$keys" "$ini" | sed "s/^/$run /"
  run=$((run + 1))
done
