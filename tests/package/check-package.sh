#!/bin/sh
# Checks the built packages vellumbox and unlha: what each holds and needs, lintian's verdict,
# and both programs run from a throw-away root that the packages were unpacked into (dpkg -x;
# the machine's own packages are not touched): `unlha --version`, and the window on an Xvfb of
# its own, which finds its library and help file there and names its launcher's WM class.
#   check-package.sh DEB_DIR      (exit 77: no package built there yet)
set -u
debs=$1
fail() { echo "FAIL: $*"; exit 1; }
pick() { ls "$debs"/"$1"_*.deb 2>/dev/null | grep -v -- -dbgsym_ | head -1; }
app=$(pick vellumbox)
cli=$(pick unlha)
[ -n "$app" ] && [ -n "$cli" ] || { echo "no packages in $debs: run make deb"; exit 77; }
work=$(mktemp -d)
xvfb= wm= pid=
trap 'kill $pid $wm $xvfb 2>/dev/null; rm -rf "$work"' EXIT

# What each package holds, and that the window's package needs the command's, same version.
version=$(dpkg-deb -f "$app" Version)
case "$(dpkg-deb -f "$app" Depends)" in
  *"unlha (= $version)"*) ;;
  *) fail "vellumbox does not depend on unlha (= $version)" ;;
esac
id=org.vellumbox.Vellumbox
dpkg-deb -c "$app" >"$work/app.txt" && dpkg-deb -c "$cli" >"$work/cli.txt" || fail "dpkg-deb -c"
for f in usr/bin/vellumbox usr/share/vellumbox/VELLUM.HLP usr/share/applications/$id.desktop \
    usr/share/metainfo/$id.metainfo.xml usr/share/icons/hicolor/scalable/apps/$id.svg \
    usr/share/man/man1/vellumbox.1.gz usr/share/doc/vellumbox/copyright; do
  grep -q " \./$f\$" "$work/app.txt" || fail "vellumbox lacks $f"
done
for size in 16 22 24 32 48 64 128 256; do
  f=usr/share/icons/hicolor/${size}x$size/apps/$id.png
  grep -q " \./$f\$" "$work/app.txt" || fail "vellumbox lacks $f"
done
for f in usr/bin/unlha usr/lib/vellumbox/UNLHA.DLL usr/share/man/man1/unlha.1.gz \
    usr/share/doc/unlha/copyright; do
  grep -q " \./$f\$" "$work/cli.txt" || fail "unlha lacks $f"
done
grep -q "UNLHA.DLL\|bin/unlha" "$work/app.txt" && fail "vellumbox holds the command's files"

# lintian: no error. Its other tags are printed for the record.
changes=$(ls "$debs"/*.changes | head -1)
lintian --fail-on error --display-info "$changes" >"$work/lintian.txt" 2>&1 ||
  { cat "$work/lintian.txt"; fail "lintian found errors"; }
sed 's/^/lintian: /' "$work/lintian.txt"

root=$work/root
dpkg -x "$cli" "$root" && dpkg -x "$app" "$root" || fail "dpkg -x failed"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo does not validate"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "the desktop entry"

# The commands.
out=$("$root/usr/bin/unlha" --version) || fail "unlha --version exited $?"
echo "unlha --version: $out"
case $out in *"${version%%-*}"*) ;; *) fail "unlha --version does not say $version" ;; esac

out=$(env -u DISPLAY "$root/usr/bin/vellumbox" --version) || fail "vellumbox --version exited $?"
[ "$out" = "Vellumbox ${version%%-*}" ] || fail "vellumbox --version says: $out"

# The window, with a home of its own and no folder given in the environment.
mkdir -p "$work/home" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb=$!
for i in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
DISPLAY=:$(cat "$work/display")
export DISPLAY
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
for i in $(seq 1 100); do xdotool get_desktop >/dev/null 2>&1 && break; sleep 0.1; done
cd "$work/home" || exit 1
set -- env -u VELLUM_SYSTEM_DIR -u VELLUM_HELP_DIR -u WAYLAND_DISPLAY HOME="$work/home" \
  XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
# The self-test: the library found, and F1 opens the installed help file.
"$@" VELLUM_SELFTEST=1 timeout -k 5 60 "$root/usr/bin/vellumbox" >"$work/selftest.txt" \
  2>"$work/stderr.txt" ||
  { rc=$?; cat "$work/stderr.txt"; fail "the window's self-test exited $rc"; }
sed 's/^/window: /' "$work/selftest.txt"
grep -qx "LzhAvailable=1" "$work/selftest.txt" || fail "the window did not find UNLHA.DLL"
grep -qx "HelpFile=$root/usr/share/vellumbox/VELLUM.HLP" "$work/selftest.txt" ||
  fail "the window did not open the installed help file"

# The window's WM_CLASS class is the desktop entry's StartupWMClass; Alt+X ends it.
"$@" "$root/usr/bin/vellumbox" >"$work/out.txt" 2>&1 &
pid=$!
w=
for i in $(seq 1 150); do
  w=$(xdotool search --onlyvisible --name '^Vellumbox for Win16$' 2>/dev/null | head -1)
  [ -n "$w" ] && break
  sleep 0.1
done
[ -n "$w" ] || fail "no window"
class=$(xprop -id "$w" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p')
wanted=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$id.desktop")
echo "WM_CLASS class: $class, StartupWMClass: $wanted"
[ -n "$class" ] && [ "$class" = "$wanted" ] || fail "WM_CLASS does not match StartupWMClass"
sleep 1
xdotool windowactivate --sync "$w" key alt+x >/dev/null 2>&1
wait $pid || { rc=$?; cat "$work/out.txt"; fail "the window ended with $rc"; }
pid=
# Nothing was written outside the temporary home and settings folder.
[ -e "$work/home/.config" ] && fail "the window wrote into ~/.config"
echo "packages $version: checked"
