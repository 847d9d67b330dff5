#!/usr/bin/env bash
# Private memory of the bar before its first dialog and after that dialog has closed, from
# smaps_rollup, on a private X server (Xvfb) without a window manager, so that only the
# bar's own cost counts. The dialog is the configure dialog, opened from the context menu
# (a right click on the first button, then B) and closed with Esc.
#
#   bench/dialog_memory.sh [BUILD_DIR...]      (default: build; not run in CI)
#   RUNS=3 by default; each build named is measured in turn, RUNS times.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=("$top/build")
runs=${RUNS:-3}
for tool in Xvfb xdotool xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh)" >&2; exit 2; }
done

source "$(dirname "$0")/private_session.sh"
start_private_display

private_of() { awk '/^Private_(Clean|Dirty):/ { sum += $2 } END { print sum + 0 }' "/proc/$1/smaps_rollup"; }

one_run() {  # BUILD_DIR: prints "before-kB after-kB"
  local home="$work/home"
  rm -rf "$home"
  mkdir -p "$home/config/pelmora" "$home/runtime"
  chmod 700 "$home/runtime"
  {
    printf '[Options]\r\npos=0100,0100\r\nColumns=4\r\nShowRun=1\r\n[Items]\r\nNumItems=8\r\n'
    for i in 0 1 2 3 4 5 6 7; do printf 'caption%s=B%s\r\ncmdline%s=sleep 600\r\n' $i $i $i; done
  } >"$home/config/pelmora/PELMORA.INI"
  HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" \
    env -u W16_DISPLAY "$1/pelmora" >/dev/null 2>&1 &
  local bar=$!
  started_pids+=("$bar")
  sleep 2
  local before after
  before=$(private_of "$bar")
  xdotool mousemove 120 130 click 3
  sleep 0.5
  xdotool key b
  sleep 1.5
  [ "$(xdotool search --pid "$bar" --onlyvisible | wc -l)" -ge 2 ] ||
    { echo "the dialog did not open" >&2; kill "$bar"; return 1; }
  xdotool key Escape
  sleep 1
  after=$(private_of "$bar")
  kill "$bar"
  wait "$bar" 2>/dev/null || true
  echo "$before $after"
}

echo "display $DISPLAY without a window manager, load average: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-40s %12s %12s %10s\n' build "before kB" "after kB" "growth kB"
for run in $(seq "$runs"); do
  for build in "${builds[@]}"; do
    read -r before after <<<"$(one_run "$(cd "$build" && pwd)")"
    printf '%-40s %12s %12s %10s\n' "$build" "$before" "$after" "$((after - before))"
  done
done
