#!/usr/bin/env bash
# The installed layout: `cmake --install` into a staging directory (DESTDIR) puts the
# program, its help file, the desktop entry and the icon where the desktop and the program
# look for them, with the manual page, the AppStream metadata, the autostart entry and the
# licence; the installed program starts and ends cleanly; the uninstall removes it all.
#
# Usage: check_install.sh BUILD_DIR HELP_LOCATOR
set -euo pipefail
build=$1
locator=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

stage=$(mktemp -d)
program=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  rm -rf "$stage"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=/usr
DESTDIR="$stage/root" cmake --install "$build" --prefix "$prefix" >/dev/null
root="$stage/root$prefix"

[ -x "$root/bin/pelmora" ] || fail "bin/pelmora is missing or not executable"
cmp -s "$root/share/pelmora/PELMORA.HLP" "$source_dir/program/res/PELMORA.HLP" ||
  fail "share/pelmora/PELMORA.HLP is missing or differs from program/res/PELMORA.HLP"

entry="$root/share/applications/pelmora.desktop"
[ -f "$entry" ] || fail "share/applications/pelmora.desktop is missing"
for line in Type=Application Name=Pelmora Exec=pelmora Icon=pelmora; do
  grep -qx "$line" "$entry" || fail "the desktop entry lacks $line"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects the desktop entry"
else
  echo "desktop-file-validate is not installed: the entry is not validated"
fi

[ -f "$root/share/man/man1/pelmora.1" ] || fail "share/man/man1/pelmora.1 is missing"
cmp -s "$root/share/doc/pelmora/LICENSE" "$source_dir/LICENSE" || fail "the licence is not installed"
autostart="$root/share/pelmora/autostart/pelmora.desktop"
[ -f "$autostart" ] || fail "share/pelmora/autostart/pelmora.desktop is missing"
grep -qx "Exec=pelmora" "$autostart" || fail "the autostart entry does not start pelmora"
metainfo="$root/share/metainfo/org.pelmora.pelmora.metainfo.xml"
[ -f "$metainfo" ] || fail "the AppStream metadata is missing"
grep -q '<launchable type="desktop-id">pelmora.desktop</launchable>' "$metainfo" ||
  fail "the AppStream metadata does not name the desktop entry"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >/dev/null || fail "appstreamcli rejects the metadata"
else
  echo "appstreamcli is not installed: the AppStream metadata is not validated"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$autostart" || fail "desktop-file-validate rejects the autostart entry"
fi

# A 32 x 32 PNG: the signature, then the IHDR chunk's width and height.
icon="$root/share/icons/hicolor/32x32/apps/pelmora.png"
[ -f "$icon" ] || fail "share/icons/hicolor/32x32/apps/pelmora.png is missing"
header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
[ "${header:0:16}" = 89504e470d0a1a0a ] || fail "the icon is not a PNG"
[ "${header:32:16}" = 0000002000000020 ] || fail "the icon is not 32 x 32"

# The help file is found from the program's installed place: the platform's own lookup,
# run from PREFIX/bin/pelmora of a copy of the layout.
mkdir -p "$stage/copy/bin"
cp "$locator" "$stage/copy/bin/pelmora"
ln -s "$root/share" "$stage/copy/share"
found=$("$stage/copy/bin/pelmora" PELMORA.HLP) || fail "the installed program does not find PELMORA.HLP"
[ "$found" = "$stage/copy/share/pelmora/PELMORA.HLP" ] || fail "PELMORA.HLP found at $found"

# The installed program runs: it starts, and the end of the session (SIGTERM) closes it
# with its settings saved.
mkdir -p "$stage/config/pelmora" "$stage/runtime"
chmod 700 "$stage/runtime"
printf '[Options]\nShowRun=0\n' >"$stage/config/pelmora/PELMORA.INI"
export XDG_CONFIG_HOME="$stage/config" XDG_RUNTIME_DIR="$stage/runtime" W16_DISPLAY=headless
"$root/bin/pelmora" &
program=$!
for _ in $(seq 100); do
  [ -S "$stage/runtime/w16/PELMORA@headless.sock" ] && break
  kill -0 "$program" 2>/dev/null || fail "the installed program ended at once"
  sleep 0.05
done
# The socket comes a moment before the session's signals are taken over.
sleep 0.2
kill -TERM "$program"
status=0
wait "$program" || status=$?
program=
[ "$status" -eq 0 ] || fail "the installed program ended with status $status"
grep -q '^\[Items\]' "$stage/config/pelmora/PELMORA.INI" || fail "the settings were not saved at the end"

# The uninstall (make uninstall) removes every installed file and Pelmora's own folders.
DESTDIR="$stage/root" "$source_dir/scripts/uninstall.sh" "$build/install_manifest.txt" >/dev/null
left=$(find "$stage/root" -type f -o -type d -name '*pelmora*')
[ -z "$left" ] || fail "the uninstall left $left"
echo "installed layout ok"
