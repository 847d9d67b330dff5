#!/bin/bash
# End-to-end tests on a real X display. Starts a private Xvfb, runs the test programs on it,
# drives them with xdotool and judges them as a user would: window geometry (xwininfo),
# screenshot pixels and what the programs report on stdout. Every test runs twice: on the
# bare server, then under a window manager (openbox) when one is installed.
#
# The launcher bar's own tests are in bar.sh beside this script; its cases under each
# window manager of the desktops (managers.sh) run meanwhile, each on a display of its own.
#
# Usage: e2e/run.sh [BUILD_DIR]     (default: build). Screenshots and logs are left in
# BUILD_DIR/e2e. Exits non-zero when a test fails.
set -u

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd) || exit 2
app="$build/test-helpers/e2e_window"
dropper="$build/test-helpers/e2e_xdnd_drop"
out="$build/e2e"
passed=0
failed=0
xvfb=
wm=
pid=

for tool in Xvfb xdpyinfo xdotool xwininfo xwd convert; do
  command -v "$tool" >/dev/null || { echo "e2e: $tool is missing"; exit 2; }
done
[ -x "$app" ] || { echo "e2e: build the test helpers first ($app is missing)"; exit 2; }
[ -x "$build/pelmora" ] || { echo "e2e: build the program first ($build/pelmora is missing)"; exit 2; }
rm -rf "$out" && mkdir -p "$out"
# With a sanitizer build, leaks count, except the system libraries' own.
export LSAN_OPTIONS="suppressions=$root/e2e/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

source "$root/e2e/bar.sh"
source "$root/e2e/managers.sh"

cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$bar_pid" ] && kill "$bar_pid" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

pass() { passed=$((passed + 1)); echo "  ok    $1"; }
fail() { failed=$((failed + 1)); echo "  FAIL  $1: $2"; }
check() {  # NAME CONDITION-TEXT: passes when the condition command succeeds
  local name=$1 detail=$2
  shift 2
  if "$@"; then pass "$name"; else fail "$name" "$detail"; fi
}

# The display: Xvfb picks a free number itself and tells it through a pipe.
start_display() {  # [LOG]
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp -noreset >"${1:-$out/xvfb.log}" 2>&1 &
  xvfb=$!
  local number
  read -r -t 10 -u "$fd" number || { echo "e2e: Xvfb did not start"; exit 2; }
  exec {fd}<&-
  export DISPLAY=":$number"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return; sleep 0.1; done
  echo "e2e: display $DISPLAY does not answer"
  exit 2
}

# Waits up to 5 s for a line of the program's log that matches a pattern; prints the last.
wait_line() {
  for _ in $(seq 50); do
    grep -E "$1" "$log" | tail -n 1 | grep . && return 0
    sleep 0.1
  done
  return 1
}

has_line() { wait_line "$1" >/dev/null; }

field() { echo "$1" | cut -d' ' -f"$2"; }

# The colour of a screen pixel as "R,G,B".
pixel() {
  xwd -root -silent | convert xwd:- "$out/last.png"
  convert "$out/last.png" -format "%[fx:round(255*p{$1,$2}.r)],%[fx:round(255*p{$1,$2}.g)],%[fx:round(255*p{$1,$2}.b)]" info:
}

# A window's position and size on the server as "X Y W H".
geometry_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                           /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# The geometry of the program's first window.
geometry() {
  local id
  id=$(xdotool search --onlyvisible --class e2e_window | head -n 1)
  [ -n "$id" ] && geometry_of "$id"
}

# The shown window of the program with the geometry "X Y W H".
window_at() {
  local id
  for id in $(xdotool search --onlyvisible --class e2e_window); do
    [ "$(geometry_of "$id")" = "$1" ] && echo "$id" && return 0
  done
  return 1
}

is_override_redirect() { xwininfo -all -id "$1" | grep -q 'Override Redirect State: yes'; }
# The window manager sets the state a moment after the request: wait up to 3 s for it.
is_above() {
  for _ in $(seq 30); do
    xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE && return 0
    sleep 0.1
  done
  return 1
}
is_colour() { [ "$(pixel "$1" "$2")" = "$3" ]; }

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

start_app() {
  log="$out/$1.log"
  local started
  started=$(date +%s%N)
  "$app" >"$log" 2>"$out/$1.err" &
  pid=$!
  for _ in $(seq 1000); do grep -q '^ready' "$log" && break; sleep 0.01; done
  echo "  (start-up to the first frame shown: $((($(date +%s%N) - started) / 1000000)) ms)"
  timeout 10 xdotool search --sync --onlyvisible --class e2e_window >/dev/null
}

stop_app() {
  kill -TERM "$pid" 2>/dev/null
  local status=0
  wait "$pid" || status=$?
  pid=
  return $status
}

run_suite() {  # SUITE-NAME
  local suite=$1
  start_app "$suite"
  local ready client patch
  ready=$(wait_line '^ready') client=$(wait_line '^client') patch=$(wait_line '^patch')
  local left top right bottom
  left=$(field "$ready" 2) top=$(field "$ready" 3) right=$(field "$ready" 4) bottom=$(field "$ready" 5)
  local px=$((($(field "$patch" 2) + $(field "$patch" 4)) / 2)) py=$((($(field "$patch" 3) + $(field "$patch" 5)) / 2))

  check "the window appears at its rectangle" "expected $left $top $((right - left)) $((bottom - top)), got $(geometry)" \
    test "$(geometry)" = "$left $top $((right - left)) $((bottom - top))"
  local colour
  colour=$(pixel "$px" "$py")
  cp "$out/last.png" "$out/$suite-first.png"
  check "the first frame shows the child in red" "pixel $px,$py is $colour" test "$colour" = "220,0,0"

  xdotool mousemove "$px" "$py" click 1
  check "a click reaches the child" "no press in the log" has_line '^down'
  sleep 0.3
  colour=$(pixel "$px" "$py")
  check "the clicked child repaints in green" "pixel $px,$py is $colour" test "$colour" = "0,200,0"

  xdotool key a
  check "a typed key reaches the focus window" "no character in the log" has_line '^char a'

  # Drag the caption by (+60, +40) in steps.
  local cx=$(((left + right) / 2)) cy=$(((top + $(field "$client" 3)) / 2))
  xdotool mousemove "$cx" "$cy" mousedown 1
  for step in 1 2 3 4; do
    sleep 0.1
    xdotool mousemove $((cx + 15 * step)) $((cy + 10 * step))
  done
  sleep 0.1
  xdotool mouseup 1
  local moved="$((left + 60)) $((top + 40)) $((right + 60)) $((bottom + 40))"
  check "dragging the caption moves the window" "w16 reports $(wait_line '^rect')" has_line "^rect $moved\$"
  sleep 0.3
  check "the moved window is where w16 has it" "expected $((left + 60)) $((top + 40)), got $(geometry)" \
    test "$(geometry)" = "$((left + 60)) $((top + 40)) $((right - left)) $((bottom - top))"

  # Press in the child, leave the window, release far outside it.
  px=$((px + 60)) py=$((py + 40))
  local before
  before=$(wc -l <"$log")
  xdotool mousemove "$px" "$py" mousedown 1
  sleep 0.1
  xdotool mousemove 1100 900
  sleep 0.1
  xdotool mousemove 1150 950
  sleep 0.1
  xdotool mouseup 1
  wait_line '^up' >/dev/null
  local after
  after=$(tail -n +$((before + 1)) "$log")
  local patchLeft=$(($(field "$patch" 2) + 60)) patchTop=$(($(field "$patch" 3) + 40))
  check "a captured drag gets the moves outside the window" "log: $(echo $after)" \
    grep -q "^move $((1150 - patchLeft)) $((950 - patchTop))\$" <<<"$after"
  check "a captured drag gets the release outside the window" "log: $(echo $after)" \
    grep -q "^up $((1150 - patchLeft)) $((950 - patchTop))\$" <<<"$after"

  # A second window over the first; clicks activate and raise; topmost stays above.
  local L=$((left + 60)) T=$((top + 40))
  local ox=$((L + 200)) oy=$((T + 120)) yellow="255,255,0" blue="0,0,160"
  xdotool key n
  has_line '^other'
  sleep 0.3
  check "a new window shows above the others" "pixel $ox,$oy is $(pixel $ox $oy)" is_colour $ox $oy $yellow
  xdotool key x
  check "the keyboard follows the new active window" "no character in the log" has_line '^other-char x'
  xdotool mousemove $((L + 10)) $((T + 230)) click 1
  sleep 0.3
  check "a click raises the window below" "pixel $ox,$oy is $(pixel $ox $oy)" is_colour $ox $oy $blue
  xdotool key y
  check "and gives it the keyboard" "no character in the log" has_line '^char y'
  xdotool mousemove $((L + 335)) $((T + 190)) click 1
  sleep 0.3
  xdotool key t
  has_line '^topmost 1'
  sleep 0.3
  check "a topmost window stays above the active one" "pixel $ox,$oy is $(pixel $ox $oy)" is_colour $ox $oy $blue
  xdotool key q
  check "making another window topmost leaves the keyboard alone" "no character in the log" has_line '^other-char q'
  local frameId
  frameId=$(window_at "$L $T $((right - left)) $((bottom - top))")
  if [ -n "$wm" ]; then
    check "the window manager keeps the topmost window above" "no _NET_WM_STATE_ABOVE" is_above "$frameId"
    xdotool key t
    has_line '^topmost 0'
    sleep 0.3
    check "and lets it go again" "_NET_WM_STATE_ABOVE still set" eval '! is_above "$frameId"'
  else
    xdotool key t
    has_line '^topmost 0'
  fi

  # A menu-like popup: exact place, override-redirect, the keyboard stays with its opener.
  xdotool mousemove $((L + 10)) $((T + 230)) click 1
  sleep 0.2
  xdotool key m
  has_line '^popup [0-9]'
  sleep 0.3
  local popupId
  popupId=$(window_at "$((L + 40)) $((T + 150)) 120 60")
  check "a popup appears at its rectangle" "no window at $((L + 40)) $((T + 150)) 120x60" test -n "$popupId"
  check "a popup is placed by the program, not the window manager" "not override-redirect" \
    is_override_redirect "$popupId"
  check "a popup shows above its opener" "pixel $(pixel $((L + 100)) $((T + 180)))" \
    is_colour $((L + 100)) $((T + 180)) "200,0,200"
  xdotool key z
  check "the keyboard stays with the popup's opener" "no character in the log" has_line '^char z'
  xdotool key Escape
  has_line '^popup closed'
  sleep 0.2
  xdotool key w
  check "the keyboard is still there after the popup closed" "no character in the log" has_line '^char w'

  # Files dropped from another program arrive where the pointer is, decoded; a URI that is
  # not a local file is left out.
  local dx=$((L + 60)) dy=$((T + 200))
  local cx0=$(($(field "$client" 2) + 60)) cy0=$(($(field "$client" 3) + 40))
  xdotool mousemove $dx $dy
  "$dropper" "$frameId" $dx $dy "file:///tmp/My%20Notes.txt" "http://example.org/x" "file:///usr/bin/xterm"
  local at="^drop $((dx - cx0)) $((dy - cy0))"
  check "dropped files reach the window at the pointer" "log: $(grep '^drop' "$log" | tr '\n' ';')" \
    eval 'has_line "$at /tmp/My Notes.txt\$" && has_line "$at /usr/bin/xterm\$"'
  check "a dropped URI that is no local file is left out" "log: $(grep '^drop' "$log" | tr '\n' ';')" \
    eval '! grep -q "example.org" "$log"'

  # Idle: only the one-second timer runs.
  xdotool mousemove 5 5
  sleep 0.5
  local t0 t1
  t0=$(cpu_ticks "$pid")
  sleep 3
  t1=$(cpu_ticks "$pid")
  echo "  (idle for 3 s: $((t1 - t0)) clock ticks of CPU)"
  check "an idle program sleeps" "$((t1 - t0)) ticks in 3 s" test $((t1 - t0)) -lt 50
  check "timers run while idle" "no timer in the log" has_line '^timer [2-9]'

  xwd -root -silent | convert xwd:- "$out/$suite-last.png"
  check "SIGTERM ends the program with status 0" "it ended otherwise" stop_app
}

start_managers
echo "e2e: display"
start_display
echo "  (server $DISPLAY)"
status=0
env -u DISPLAY -u W16_DISPLAY "$app" >/dev/null 2>"$out/nodisplay.err" || status=$?
check "without a display the program stops and says why" "status $status, said: $(cat "$out/nodisplay.err")" \
  eval '[ $status -ne 0 ] && grep -q "W16_DISPLAY=headless" "$out/nodisplay.err"'

echo "e2e: bare X server"
run_suite bare
echo "e2e: the bar on a bare X server"
run_bar_suite bare

if command -v openbox >/dev/null; then
  echo "e2e: under a window manager"
  openbox >"$out/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  run_suite wm
  echo "e2e: the bar under a window manager"
  run_bar_suite wm
fi

collect_managers
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
