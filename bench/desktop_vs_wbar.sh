#!/usr/bin/env bash
# Pelmora beside wbar, another launcher bar, on one private X server (Xvfb) under openbox:
# start-up to the first map of the window, processor time before it, memory three seconds
# after (RSS, PSS, private), libraries mapped, and processor time and wake-ups while idle.
#
#   bench/desktop_vs_wbar.sh [BUILD_DIR]      (default: build; not run in CI)
#   RUNS=5 IDLE_SECONDS=10 by default.
#
# Pelmora runs on the real display backend with the running indicator on and four buttons,
# one of whose programs runs; wbar runs with its default configuration. Each start is in a
# fresh home of its own, and the two programs take turns (A, B, A, B, ...) so that a change
# in the machine's load falls on both. The first map is seen through the X server's events
# by test-helpers/x11_first_map, which also reads the program's processor time at that
# moment. Every program the script starts is stopped before it ends.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
runs=${RUNS:-5}
idle_seconds=${IDLE_SECONDS:-10}
pelmora="$build/pelmora"
first_map="$build/test-helpers/x11_first_map"

[ -x "$pelmora" ] || { echo "build Pelmora first: $pelmora is missing" >&2; exit 2; }
[ -x "$first_map" ] || { echo "build the test helpers first: $first_map is missing" >&2; exit 2; }
for tool in Xvfb openbox xdpyinfo; do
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

program=
before_cleanup() { if [ -n "$program" ]; then stop_program; fi; }
source "$(dirname "$0")/private_session.sh"
start_private_display
openbox >"$work/openbox.log" 2>&1 &
started_pids+=($!)
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
# The program that Pelmora's first button shows running.
sleep 600 &
started_pids+=($!)

ticks_of() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }  # utime + stime, after the comm field
clock_ticks=$(getconf CLK_TCK)
kb_of() { awk -v key="$2:" '$1 == key { sum += $2 } END { print sum + 0 }' "/proc/$1/smaps_rollup"; }
# Times any thread of the process was scheduled in: each sleep that ends is one.
wakeups_of() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $3 } END { print sum + 0 }'; }
libraries_of() { awk '$6 ~ /\.so(\.|$)/ { print $6 }' "/proc/$1/maps" | sort -u | wc -l; }

# A fresh home for one start: Pelmora's settings, a private runtime directory.
fresh_home() {
  local home="$work/home.$1"
  rm -rf "$home"
  mkdir -p "$home/config/pelmora" "$home/runtime"
  chmod 700 "$home/runtime"
  printf '[Options]\r\npos=0100,0100\r\nColumns=2\r\nShowRun=1\r\n[Items]\r\nNumItems=4\r\n' \
    >"$home/config/pelmora/PELMORA.INI"
  printf 'caption0=Sleeper\r\ncmdline0=sleep 600\r\ncaption1=Terminal\r\ncmdline1=x-terminal-emulator\r\n' \
    >>"$home/config/pelmora/PELMORA.INI"
  printf 'caption2=Editor\r\ncmdline2=editor\r\ncaption3=Files\r\ncmdline3=xdg-open /home\r\n' \
    >>"$home/config/pelmora/PELMORA.INI"
  echo "$home"
}

command_of() {  # NAME
  case $1 in
    pelmora) echo "env -u W16_DISPLAY $pelmora" ;;
    wbar) echo wbar ;;
  esac
}

stop_program() {
  kill "$program" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$program" 2>/dev/null || true
  program=
}

# One start of NAME: prints "startup-ms cpu-before-map-ms rss-kB pss-kB private-kB libraries
# idle-cpu-ms idle-wakeups-per-10s".
one_run() {  # NAME
  local name=$1 home line
  home=$(fresh_home "$name")
  # shellcheck disable=SC2046
  line=$(HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" \
    "$first_map" --run 20000 $(command_of "$name") 2>>"$work/$name.log") ||
    { echo "$name showed no window within 20 s: $(tail -n 3 "$work/$name.log")" >&2; return 1; }
  local startup cpu
  read -r _ startup cpu program <<<"$line"
  sleep 3
  local rss pss private libraries before after woken_before woken_after
  rss=$(kb_of "$program" Rss) pss=$(kb_of "$program" Pss)
  private=$(($(kb_of "$program" Private_Clean) + $(kb_of "$program" Private_Dirty)))
  libraries=$(libraries_of "$program")
  before=$(ticks_of "$program") woken_before=$(wakeups_of "$program")
  sleep "$idle_seconds"
  after=$(ticks_of "$program") woken_after=$(wakeups_of "$program")
  stop_program
  echo "$startup $cpu $rss $pss $private $libraries $(((after - before) * 1000 / clock_ticks))" \
    "$(((woken_after - woken_before) * 10 / idle_seconds))"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
column() { awk -v c="$1" '{ print $c }' "$work/$2.runs" | median; }

echo "display $DISPLAY under openbox, load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "raw runs: startup-ms cpu-before-map-ms rss-kB pss-kB private-kB libraries idle-cpu-ms-in-${idle_seconds}s idle-wakeups-per-10s"
for run in $(seq "$runs"); do
  for name in pelmora wbar; do
    result=$(one_run "$name")
    echo "$result" >>"$work/$name.runs"
    echo "  $name run $run: $result"
  done
done

labels=("start-up ms" "CPU before map ms" "RSS kB" "PSS kB" "private kB" "libraries" "idle CPU ms"
  "wake-ups per 10 s")
printf '%-20s %10s %10s %8s\n' "median" pelmora wbar ratio
for i in 1 2 3 4 5 6 7 8; do
  a=$(column "$i" pelmora) b=$(column "$i" wbar)
  printf '%-20s %10s %10s %8s\n' "${labels[$((i - 1))]}" "$a" "$b" \
    "$(awk -v a="$a" -v b="$b" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')"
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
