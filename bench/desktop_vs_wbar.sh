#!/usr/bin/env bash
# Pelmora beside wbar, another launcher bar, on a private X server (Xvfb): start-up to a
# visible window, peak resident memory, and processor time used while idle.
#
#   bench/desktop_vs_wbar.sh [BUILD_DIR]      (default: build; not run in CI)
#
# Pelmora runs on the real display backend with the running indicator on and four buttons,
# one of whose programs runs; wbar runs with its default configuration. Each program starts
# in a fresh home of its own. Start-up is the time from the start of the process until
# xdotool finds its window mapped (polled every 10 ms, median of RUNS starts); peak memory is
# VmHWM and idle processor time is utime + stime over IDLE_SECONDS, both from /proc, taken
# from one more start after the window has shown and settled for a second.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
runs=${RUNS:-5}
idle_seconds=${IDLE_SECONDS:-10}
pelmora="$build/pelmora"

[ -x "$pelmora" ] || { echo "build Pelmora first: $pelmora is missing" >&2; exit 2; }
for tool in Xvfb xdotool xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh)" >&2; exit 2; }
done
if ! command -v wbar >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends wbar >/dev/null
  else
    echo "wbar is missing: sudo apt-get install -y wbar" >&2
    exit 2
  fi
fi

work=$(mktemp -d)
xvfb=
program=
sleeper=
cleanup() {
  for pid in $program $sleeper $xvfb; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A private display: Xvfb picks a free number and tells it through a pipe.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 10 -u "$fd" number || { echo "Xvfb did not start" >&2; exit 2; }
exec {fd}<&-
export DISPLAY=":$number"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

now_ms() { echo $(($(date +%s%N) / 1000000)); }
ticks_of() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }  # utime + stime, after the comm field
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
clock_ticks=$(getconf CLK_TCK)

# A fresh home for one start: Pelmora's settings, a private runtime directory.
fresh_home() {
  local home="$work/home.$1"
  rm -rf "$home"
  mkdir -p "$home/config/pelmora" "$home/runtime"
  chmod 700 "$home/runtime"
  cat >"$home/config/pelmora/PELMORA.INI" <<EOF
[Options]
pos=0100,0100
Columns=2
ShowRun=1
[Items]
NumItems=4
caption0=Sleeper
cmdline0=sleep 600
caption1=Terminal
cmdline1=x-terminal-emulator
iconfile1=PROGMAN.EXE
iconidx1=3
caption2=Editor
cmdline2=editor
iconfile2=PROGMAN.EXE
iconidx2=0
caption3=Files
cmdline3=xdg-open /home
iconfile3=PROGMAN.EXE
iconidx3=1
EOF
  echo "$home"
}

# Starts a program in a fresh home; sets $program and prints the ms until its window maps.
start() {  # NAME WINDOW-NAME COMMAND...
  local name=$1 window=$2
  shift 2
  local home
  home=$(fresh_home "$name")
  local begin
  begin=$(now_ms)
  HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" "$@" \
    >"$work/$name.log" 2>&1 &
  program=$!
  for _ in $(seq 2000); do
    if xdotool search --onlyvisible --name "$window" >/dev/null 2>&1; then
      echo $(($(now_ms) - begin))
      return 0
    fi
    kill -0 "$program" 2>/dev/null || { echo "$name ended at once: $(cat "$work/$name.log")" >&2; return 1; }
    sleep 0.01
  done
  echo "$name showed no window within 20 s" >&2
  return 1
}

stop() {
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  program=
  sleep 0.5
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

measure() {  # NAME WINDOW-NAME COMMAND...
  local name=$1
  local times=()
  for _ in $(seq "$runs"); do
    times+=("$(start "$@")")
    stop
  done
  start "$@" >/dev/null
  sleep 1
  local before after
  before=$(ticks_of "$program")
  sleep "$idle_seconds"
  after=$(ticks_of "$program")
  local peak
  peak=$(peak_kb "$program")
  stop
  local cpu_ms=$(((after - before) * 1000 / clock_ticks))
  printf '%-8s start-up median %5s ms (runs: %s)   peak RSS %6s kB   idle CPU %5s ms in %s s\n' \
    "$name" "$(printf '%s\n' "${times[@]}" | median)" "${times[*]}" "$peak" "$cpu_ms" "$idle_seconds"
}

# The program that Pelmora's first button shows running.
sleep 600 &
sleeper=$!

echo "display $DISPLAY, load average: $(cut -d' ' -f1-3 /proc/loadavg)"
measure pelmora '^Pelmora$' env -u W16_DISPLAY "$pelmora"
measure wbar '^wbar$' wbar
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
