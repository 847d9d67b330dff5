#!/usr/bin/env bash
# How long the bar's big dialogs take to show and to be wholly drawn, from the key press that
# opens them, seen by the X server's events (build/bench/dialog_latency_probe), on a private
# X server (Xvfb) without a window manager, so that only the bar's own cost counts, and the
# copy dialog under openbox as well:
#   copy     the copy dialog over a group of 2,000 programs (Configure, then Alt+O)
#   browse   the Open dialog on a folder of 10,000 programs (Run, then Alt+B)
#   scripts  the same on 10,000 scripts without extension, known by their first line
#   seticon  the change icon dialog on a library of 5,000 icons (Properties, then Set Icon)
#
#   bench/dialog_latency.sh [BUILD_DIR...]      (default: build; not run in CI)
#   RUNS=5 by default: each build named opens each dialog RUNS times in one bar, in turn
#   with the other builds. The first opening of a bar is reported apart from the others:
#   it is the one that reads the menu, the folder or the library first.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
builds=()
for build in "${@:-$top/build}"; do builds+=("$(cd "$build" && pwd)"); done
runs=${RUNS:-5}
probe="${builds[0]}/bench/dialog_latency_probe"
icon_library="${builds[0]}/bench/icon_library_file"
for tool in "$probe" "$icon_library"; do
  [ -x "$tool" ] || { echo "build the benchmarks first: $tool is missing" >&2; exit 2; }
done
for tool in Xvfb openbox xdotool xdpyinfo xprop; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh)" >&2; exit 2; }
done

source "$(dirname "$0")/private_session.sh"
start_private_display

# The fixtures, as the headless benchmarks make them.
make_fixtures() {
  local i
  mkdir -p "$work/menu/applications" "$work/menu/icons" "$work/programs" "$work/scripts"
  printf '/* XPM */\nstatic const char* icon[] = {"2 2 2 1", "a c #FF0000", "b c #0000FF", "ab", "ba"};\n' \
    >"$work/menu/icons/game.xpm"
  for i in $(seq 0 1999); do
    cp "$work/menu/icons/game.xpm" "$work/menu/icons/game$i.xpm"
    printf '[Desktop Entry]\nType=Application\nName=Game %s\nExec=game%s\nIcon=%s\nCategories=Game;\n' \
      "$i" "$i" "$work/menu/icons/game$i.xpm" >"$work/menu/applications/game$i.desktop"
  done
  rm "$work/menu/icons/game.xpm"
  local extensions=(.exe .com .bat .pif)
  for i in $(seq 0 9999); do
    : >"$work/programs/File$((i * 7919 % 10000))${extensions[$((i % 4))]}"
    echo '#!/bin/sh' >"$work/scripts/File$((i * 7919 % 10000))"
  done
  "$icon_library" "$work/icons.dll" 5000
}

# Starts a bar of BUILD_DIR in a fresh configuration, HOME being the folder the Open dialog
# starts in; sets bar and bar_window. Its first button's icon file is the library of icons;
# the second's is another, read after it, so that the change icon dialog's first opening
# reads the library anew.
start_bar() {  # BUILD_DIR HOME
  local config="$work/config" runtime="$work/runtime"
  rm -rf "$config" "$runtime"
  mkdir -p "$config/pelmora" "$runtime"
  chmod 700 "$runtime"
  printf '[Options]\r\npos=0100,0100\r\nColumns=1\r\nShowRun=0\r\n[Items]\r\nNumItems=2\r\n' \
    >"$config/pelmora/PELMORA.INI"
  printf 'caption%s=Sleeper\r\ncmdline%s=sleep 600\r\niconfile%s=%s\r\niconidx%s=0\r\n' \
    0 0 0 "$work/icons.dll" 0 1 1 1 PROGMAN.EXE 1 >>"$config/pelmora/PELMORA.INI"
  HOME="$2" XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$runtime" XDG_DATA_HOME="$work/menu" \
    XDG_DATA_DIRS="$work/none" env -u W16_DISPLAY "$1/pelmora" >>"$work/bar.log" 2>&1 &
  bar=$!
  started_pids+=("$bar")
  bar_window=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$bar" --name '^Pelmora$' | head -n 1)
}

stop_bar() {
  local _
  kill "$bar" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$bar" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$bar" 2>/dev/null && echo "the bar did not end on SIGTERM" >&2 && kill -KILL "$bar"
  wait "$bar" 2>/dev/null || true
}

# Waits until the bar shows a window of the title, or, with "gone", shows none.
await_window() {  # TITLE [gone]
  local _
  for _ in $(seq 200); do
    if xdotool search --all --onlyvisible --pid "$bar" --name "^$1\$" >/dev/null 2>&1; then
      [ "${2:-}" = gone ] || return 0
    else
      [ "${2:-}" = gone ] && return 0
    fi
    sleep 0.05
  done
  echo "the window \"$1\" did not $([ "${2:-}" = gone ] && echo close || echo show)" >&2
  return 1
}

# The context menu of the button, then one of its items by its mnemonic.
open_from_menu() {  # KEY TITLE
  xdotool mousemove --window "$bar_window" 22 33 click 3
  sleep 0.3
  xdotool key "$1"
  await_window "$2"
}

# Opens the dialog TITLE RUNS times by INPUT from the dialog open before, closing it with
# Esc each time; appends "shown drawn" lines to $work/CASE.BUILD-INDEX.
measure() {  # CASE BUILD-INDEX TITLE INPUT
  local _
  for _ in $(seq "$runs"); do
    sleep 0.5  # the machine quiet again after the last dialog
    "$probe" "$bar" "$3" "$4" | awk '{ print $2, $4 }' >>"$work/$1.$2"
    xdotool key Escape
    await_window "$3" gone
  done
}

run_case() {  # CASE BUILD-INDEX
  local build=${builds[$2]}
  case $1 in
    copy | copy-openbox)
      start_bar "$build" "$work/programs"
      open_from_menu b "Configure Pelmora Buttons"
      measure "$1" "$2" "Copy item from Program Manager" key:alt+o
      ;;
    browse | scripts)
      start_bar "$build" "$work/$([ "$1" = browse ] && echo programs || echo scripts)"
      open_from_menu r Run
      measure "$1" "$2" Browse key:alt+b
      ;;
    seticon)
      start_bar "$build" "$work/programs"
      open_from_menu p "Pelmora Button Properties"
      xdotool key shift+Tab  # from the description back to Set Icon, the last of the order
      measure "$1" "$2" "Change Icon" key:space
      ;;
  esac
  stop_bar
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

make_fixtures
echo "display $DISPLAY, load average: $(cut -d' ' -f1-3 /proc/loadavg)"
cases=(copy browse scripts seticon copy-openbox)
for case in "${cases[@]}"; do
  wm=
  if [ "$case" = copy-openbox ]; then
    openbox >"$work/openbox.log" 2>&1 &
    wm=$!
    started_pids+=("$wm")
    for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
  fi
  for i in "${!builds[@]}"; do run_case "$case" "$i"; done
  [ -z "$wm" ] || { kill "$wm"; wait "$wm" 2>/dev/null || true; }
done

printf '%-14s %-32s %15s %15s\n' "dialog" build "first ms" "later ms"
printf '%-14s %-32s %15s %15s\n' "" "" "shown / drawn" "shown / drawn"
for case in "${cases[@]}"; do
  for i in "${!builds[@]}"; do
    file="$work/$case.$i"
    first=$(head -n 1 "$file" | awk '{ printf "%s / %s", $1, $2 }')
    shown=$(tail -n +2 "$file" | awk '{ print $1 }' | median)
    drawn=$(tail -n +2 "$file" | awk '{ print $2 }' | median)
    printf '%-14s %-32s %15s %15s\n' "$case" "$(tail -c 33 <<<"${builds[$i]}")" "$first" "$shown / $drawn"
  done
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
