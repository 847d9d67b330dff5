#!/usr/bin/env bash
# What the idle bar costs while it shows running programs: processor time and wake-ups over
# IDLE_SECONDS, from /proc/PID/task/*/schedstat, on a private X server (Xvfb) without a
# window manager, so that only the bar's own cost counts.
#
#   bench/idle_cost.sh [BUILD_DIR...]      (default: build; not run in CI)
#   RUNS=3 IDLE_SECONDS=30 CHURN=0 by default.
#
# CHURN=N starts N processes a second while the bars are measured, each living half a
# second, as a build does: a machine where programs start and end all the time.
#
# The bars of all the builds named run at the same time, each in a fresh home of its own
# (so each is a first instance), and are measured over the same seconds: the processes that
# other programs start meanwhile, which the running indicator has to look at, fall on all of
# them alike. The script says how many processes the machine started in each window. Each
# bar has four buttons, one of whose programs runs.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=("$top/build")
runs=${RUNS:-3}
idle_seconds=${IDLE_SECONDS:-30}
churn=${CHURN:-0}
for tool in Xvfb xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh)" >&2; exit 2; }
done
for build in "${builds[@]}"; do
  [ -x "$build/pelmora" ] || { echo "build Pelmora first: $build/pelmora is missing" >&2; exit 2; }
done

source "$(dirname "$0")/private_session.sh"
start_private_display
# The program that each bar's first button shows running.
sleep 100000 &
started_pids+=($!)

# Nanoseconds on the processor and times scheduled in (each sleep that ends is one), summed
# over the process's threads.
cpu_ns_of() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%d\n", sum }'; }
wakeups_of() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $3 } END { print sum + 0 }'; }
last_pid() { cut -d' ' -f5 /proc/loadavg; }
pid_max=$(cat /proc/sys/kernel/pid_max)

fresh_home() {  # INDEX
  local home="$work/home.$1"
  rm -rf "$home"
  mkdir -p "$home/config/pelmora" "$home/runtime"
  chmod 700 "$home/runtime"
  {
    printf '[Options]\r\npos=0100,%04d\r\nColumns=4\r\nShowRun=1\r\n[Items]\r\nNumItems=4\r\n' $((100 + 80 * $1))
    printf 'caption0=Sleeper\r\ncmdline0=sleep 100000\r\ncaption1=Terminal\r\ncmdline1=x-terminal-emulator\r\n'
    printf 'caption2=Editor\r\ncmdline2=editor\r\ncaption3=Files\r\ncmdline3=xdg-open /home\r\n'
  } >"$home/config/pelmora/PELMORA.INI"
  echo "$home"
}

echo "display $DISPLAY without a window manager, $churn processes a second started here," \
  "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-4s %-40s %12s %10s %12s\n' run build "CPU ms" wake-ups "new processes"
for run in $(seq "$runs"); do
  bars=()
  for i in "${!builds[@]}"; do
    home=$(fresh_home "$i")
    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" \
      env -u W16_DISPLAY "$(cd "${builds[$i]}" && pwd)/pelmora" >/dev/null 2>&1 &
    bars+=($!)
    started_pids+=($!)
  done
  sleep 3  # start-up and the reading ahead are done
  cpu_before=() woken_before=()
  for bar in "${bars[@]}"; do
    cpu_before+=("$(cpu_ns_of "$bar")") woken_before+=("$(wakeups_of "$bar")")
  done
  pid_before=$(last_pid)
  churner=
  if [ "$churn" -gt 0 ]; then
    (while :; do
      for _ in $(seq "$churn"); do sleep 0.5 & done
      sleep 1
      wait
    done) &
    churner=$!
    started_pids+=("$churner")
  fi
  sleep "$idle_seconds"
  created=$((($(last_pid) - pid_before + pid_max) % pid_max))
  if [ -n "$churner" ]; then
    kill "$churner" 2>/dev/null || true
    wait "$churner" 2>/dev/null || true
  fi
  for i in "${!bars[@]}"; do
    cpu=$((($(cpu_ns_of "${bars[$i]}") - cpu_before[i]) / 1000000))
    woken=$(($(wakeups_of "${bars[$i]}") - woken_before[i]))
    printf '%-4s %-40s %12s %10s %12s\n' "$run" "${builds[$i]}" "$cpu" "$woken" "$created"
  done
  for bar in "${bars[@]}"; do
    kill "$bar" 2>/dev/null || true
    wait "$bar" 2>/dev/null || true
  done
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
