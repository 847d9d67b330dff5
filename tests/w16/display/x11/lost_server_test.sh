#!/bin/bash
# The X server goes away under a running bar: the bar saves its settings as at the end of
# a session and ends at once with a failure status, instead of hanging or spinning.
# Usage: lost_server_test.sh PROGRAM WAIT-FOR-WINDOW
set -u
program=$1
wait_window=$2
source "$(dirname "$0")/xvfb.sh"
start_xvfb

dir=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$dir"' EXIT
mkdir -p "$dir/config/pelmora" "$dir/runtime"
chmod 700 "$dir/runtime"
ini="$dir/config/pelmora/PELMORA.INI"
# Only the position: everything else in the file after the test was written by the bar.
printf '[Options]\r\npos=0100,0200\r\n' >"$ini"

XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/runtime" W16_DISPLAY=x11 "$program" >"$dir/log" 2>&1 &
bar=$!
if ! "$wait_window" --pid "$bar" 10000; then
  echo "FAIL: the bar did not show; log: $(cat "$dir/log")"
  kill "$bar"
  exit 1
fi

kill -KILL "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=
ended=
for _ in $(seq 10); do
  kill -0 "$bar" 2>/dev/null || { ended=1; break; }
  sleep 0.1
done
failed=0
if [ -z "$ended" ]; then
  echo "FAIL: the bar still runs a second after the server went away"
  kill -KILL "$bar"
  failed=1
fi
status=0
wait "$bar" || status=$?
[ "$status" -ne 0 ] && [ "$status" -lt 128 ] || { echo "FAIL: exit status $status, not a failure of its own"; failed=1; }
grep -q '^NumItems=0' "$ini" && grep -q '^Columns=' "$ini" && grep -q '^pos=0100,0200' "$ini" ||
  { echo "FAIL: the settings were not saved:"; cat "$ini"; failed=1; }
[ "$failed" -eq 0 ] && echo "ok: settings saved, exit status $status"
exit "$failed"
