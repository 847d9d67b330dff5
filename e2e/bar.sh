# End-to-end tests of the launcher bar itself, sourced by run.sh, whose helpers and counters
# they use. Every test starts the real program with a settings file of its own, in fresh
# configuration and runtime directories, drives it with real X input and judges it by the
# settings file, window geometry, screenshot pixels and files the started programs write.
#
# The layout the tests rely on: a bar at (L, T) has a one-pixel border, an 11-pixel caption
# strip with the system menu box at its left end, then 42 x 42 buttons row by row from
# (L + 1, T + 12).

bar_program="$build/pelmora"
x_window="$build/test-helpers/e2e_x_window"
wm_close="$build/test-helpers/e2e_wm_close"
bar_pid=
bar_window=
bar_dir=
bar_ini=

# Waits up to 20 s for a condition command to succeed.
await() {
  for _ in $(seq 200); do "$@" && return 0; sleep 0.1; done
  return 1
}

# A fresh test directory with its own configuration and runtime directories; the test
# writes its settings to $bar_ini.
bar_prepare() {  # NAME
  bar_dir="$out/bar-$bar_suite-$1"
  bar_ini="$bar_dir/config/pelmora/PELMORA.INI"
  mkdir -p "$bar_dir/config/pelmora" "$bar_dir/runtime"
  chmod 700 "$bar_dir/runtime"
}

bar_run() {  # starts one more instance in the test's directories; its pid in $!
  XDG_CONFIG_HOME="$bar_dir/config" XDG_RUNTIME_DIR="$bar_dir/runtime" \
    "$bar_program" >>"$bar_dir/log" 2>&1 &
}

# Starts the bar and waits for its window to show.
bar_start() {
  bar_run
  bar_pid=$!
  bar_window=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$bar_pid" --name '^Pelmora$' | head -n 1)
  [ -n "$bar_window" ] || echo "  (the bar did not show; log: $(tail -n 3 "$bar_dir/log"))"
}

# Waits up to 20 s for the bar to end; its exit status, or 124 when it had to be killed.
bar_wait_exit() {
  local status=0
  if ! await eval '! kill -0 "$bar_pid" 2>/dev/null'; then
    kill -KILL "$bar_pid" 2>/dev/null
    wait "$bar_pid" 2>/dev/null
    bar_pid=
    return 124
  fi
  wait "$bar_pid" || status=$?
  bar_pid=
  return $status
}

bar_stop() {  # SIGTERM, as the desktop session ending would
  kill -TERM "$bar_pid" 2>/dev/null
  bar_wait_exit
}

# A key of the settings file, without the line end a DOS-style file may carry.
setting() {
  grep -i "^$1=" "$bar_ini" | head -n 1 | cut -d= -f2- | tr -d '\r'
}

# The captions of the saved records, in order, blank-separated.
saved_captions() {
  local count i captions=
  count=$(setting NumItems)
  for ((i = 0; i < ${count:-0}; i++)); do captions="$captions $(setting "caption$i")"; done
  echo "${captions# }"
}

bar_geometry() { geometry_of "$bar_window"; }
bar_is_at() { [ "$(bar_geometry)" = "$1" ]; }

# A signature of the screen's pixels in a rectangle, from a fresh screenshot.
area_signature() {  # X Y W H
  xwd -root -silent | convert xwd:- -crop "$3x$4+$1+$2" +repage -format '%#' info:
}
area_is() { [ "$(area_signature "$1" "$2" "$3" "$4")" = "$5" ]; }
area_is_not() { [ "$(area_signature "$1" "$2" "$3" "$4")" != "$5" ]; }
# Whether the 42 x 42 buttons at two places show the same pixels, in one screenshot.
buttons_alike() {  # X0 Y0 X1 Y1
  xwd -root -silent | convert xwd:- "$out/alike.png"
  [ "$(convert "$out/alike.png" -crop "42x42+$1+$2" +repage -format '%#' info:)" = \
    "$(convert "$out/alike.png" -crop "42x42+$3+$4" +repage -format '%#' info:)" ]
}

# Presses at one point and lets go at another, moving there in steps as a hand would.
drag() {  # X0 Y0 X1 Y1
  local step
  xdotool mousemove "$1" "$2" mousedown 1
  for step in 1 2 3 4 5; do
    sleep 0.1
    xdotool mousemove $(($1 + ($3 - $1) * step / 5)) $(($2 + ($4 - $2) * step / 5))
  done
  sleep 0.2
  xdotool mouseup 1
}

visible_windows_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l; }
has_more_windows() { [ "$(visible_windows_of "$bar_pid")" -gt "$1" ]; }
has_windows() { [ "$(visible_windows_of "$bar_pid")" -eq "$1" ]; }

dos_path() { echo "C:${1//\//\\}"; }

# Five buttons that write their working directory to ran0 ... ran4 in the test directory;
# button 2 has a working directory of its own, given in DOS form.
five_buttons() {  # COLUMNS CONFIRM
  printf '#!/bin/sh\npwd >"$(dirname "$0")/ran$1"\n' >"$bar_dir/where"
  chmod +x "$bar_dir/where"
  mkdir -p "$bar_dir/work"
  printf '[Options]\r\npos=0100,0200\r\nColumns=%s\r\nConfirm=%s\r\nShowRun=0\r\n[Items]\r\nNumItems=5\r\n' "$1" "$2"
  local i
  for i in 0 1 2 3 4; do printf 'caption%s=B%s\r\ncmdline%s=%s %s\r\n' $i $i $i "$bar_dir/where" $i; done
  printf 'workdir2=%s\r\n' "$(dos_path "$bar_dir/work")"
}

bar_test_layout_launch_and_move() {
  bar_prepare layout
  five_buttons 2 1 >"$bar_ini"
  bar_start
  check "bar: 5 buttons in 2 columns at pos=0100,0200 make an 86 x 139 bar there" \
    "got $(bar_geometry)" await bar_is_at "100 200 86 139"

  xdotool mousemove 122 275 click 1  # button 2: column 0, row 1
  check "bar: a click starts the button's program in its working directory" \
    "it wrote '$(cat "$bar_dir/ran2" 2>/dev/null)'" await grep -qsx "$bar_dir/work" "$bar_dir/ran2"
  xdotool mousemove 122 233 click 1  # button 0, without a working directory
  check "bar: a button without a working directory starts its program in the home directory" \
    "it wrote '$(cat "$bar_dir/ran0" 2>/dev/null)'" await grep -qsx "$HOME" "$bar_dir/ran0"

  drag 150 206 210 246
  check "bar: dragging the caption strip moves the bar" "got $(bar_geometry)" \
    await bar_is_at "160 240 86 139"
  check "bar: SIGTERM ends the bar with status 0" "it ended otherwise" bar_stop
  check "bar: and the new position is saved" "pos=$(setting pos)" test "$(setting pos)" = "0160,0240"
}

bar_test_rearrange_and_close() {
  bar_prepare rearrange
  five_buttons 2 0 >"$bar_ini"
  bar_start
  await bar_is_at "100 200 86 139"
  drag 122 233 164 275  # button 0 onto button 3
  sleep 0.3
  drag 122 317 400 600  # button 4 off the bar
  check "bar: a button dragged off the bar goes at once with Confirm=0" "got $(bar_geometry)" \
    await bar_is_at "100 200 86 97"
  check "bar: dragging a button onto another starts nothing" "ran: $(ls "$bar_dir" | grep ran)" \
    eval '! ls "$bar_dir"/ran* >/dev/null 2>&1'

  # The question before E&xit Windows: closing it is its Cancel, and the bar goes on.
  xdotool mousemove 122 233 click 3
  await has_more_windows 1
  xdotool key x
  local question
  question=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$bar_pid" --name '^Exit Windows$' | head -n 1)
  [ -n "$question" ] && "$wm_close" "$question"
  check "bar: a window manager's close of a message box closes only the message box" \
    "message box ${question:-not found}; the bar's windows: $(visible_windows_of "$bar_pid")" \
    eval '[ -n "$question" ] && await has_windows 1 && sleep 0.5 && kill -0 "$bar_pid"'

  "$wm_close" "$bar_window"
  check "bar: a window manager's close of the bar ends it with status 0" "it ended otherwise" bar_wait_exit
  check "bar: and saves the new order: 1, 2, 3, 0 with 4 deleted" "captions: $(saved_captions)" \
    test "$(saved_captions)" = "B1 B2 B3 B0"
}

bar_test_menus() {
  bar_prepare menus
  five_buttons 2 1 >"$bar_ini"
  bar_start
  await bar_is_at "100 200 86 139"
  local outside
  outside=$(area_signature 130 325 60 20)  # right of button 4, off the bar
  xdotool mousemove 122 317 click 3
  check "bar: a right click opens the context menu" "no new window" await has_more_windows 1
  check "bar: and the menu shows beside the bar" "the screen there did not change" \
    await area_is_not 130 325 60 20 "$outside"
  xdotool key Escape
  check "bar: Esc closes the context menu" "the menu window stayed" await has_windows 1
  check "bar: and the screen beside the bar is as before" "it still differs" \
    await area_is 130 325 60 20 "$outside"

  local cell covered=
  if [ -n "$wm" ]; then
    # Another window over the bar covers it while the bar is in the normal group.
    cell=$(area_signature 150 260 20 20)
    "$x_window" 120 &
    local other=$!
    local otherWindow
    otherWindow=$(timeout 20 xdotool search --sync --onlyvisible --pid "$other" | head -n 1)
    xdotool windowmove "$otherWindow" 120 220 windowactivate "$otherWindow"
    await area_is_not 150 260 20 20 "$cell" && covered=1
  fi
  xdotool mousemove 105 205 click 1  # the system menu box
  await has_more_windows 1
  xdotool key t  # Always on &top
  check "bar: the system menu closes after Always on top" "the menu window stayed" await has_windows 1
  if [ -n "$wm" ]; then
    check "bar: Always on top asks the window manager to keep the bar above" \
      "no _NET_WM_STATE_ABOVE" is_above "$bar_window"
    xdotool windowactivate "$otherWindow"
    sleep 0.3
    check "bar: an activated window no longer covers the topmost bar" \
      "covered before: ${covered:-no}; the bar's cell is hidden" \
      eval '[ -n "$covered" ] && await area_is 150 260 20 20 "$cell" && kill -0 "$other"'
    kill "$other"
    wait "$other" 2>/dev/null
  fi
  bar_stop
  check "bar: the topmost setting is saved" "OnTop=$(setting OnTop)" test "$(setting OnTop)" = 1
}

bar_test_running_face_and_minimized_start() {
  bar_prepare programs
  cp /bin/sleep "$bar_dir/napper"
  printf '[Options]\r\npos=0100,0200\r\nColumns=2\r\nShowRun=1\r\n[Items]\r\nNumItems=2\r\n' \
    >"$bar_ini"
  printf 'caption0=Nap\r\ncmdline0=%s 60\r\ncaption1=Win\r\ncmdline1=%s 20\r\nrunmin1=1\r\n' \
    "$bar_dir/napper" "$x_window" >>"$bar_ini"
  bar_start
  await bar_is_at "100 200 86 55"
  # The indicator asks whether the program runs at all, so one started here counts too.
  local face napper
  sleep 1.5  # a tick of the indicator has passed
  face=$(area_signature 101 212 42 42)
  "$bar_dir/napper" 60 &
  napper=$!
  check "bar: a running program's button shows the running face" "the face did not change" \
    await area_is_not 101 212 42 42 "$face"
  kill "$napper"
  wait "$napper" 2>/dev/null
  check "bar: and the plain face once it has ended" "the face stayed" \
    await area_is 101 212 42 42 "$face"

  xdotool mousemove 164 233 click 1
  local started
  started=$(timeout 20 xdotool search --sync --classname e2e_x_window | head -n 1)
  if [ -n "$wm" ]; then
    check "bar: a button with runmin=1 starts its program iconified" \
      "WM_STATE: $(xprop -id "$started" WM_STATE 2>&1 | tr '\n' ' ')" \
      await eval 'xprop -id "$started" WM_STATE | grep -q Iconic'
  fi
  [ -n "$started" ] && "$wm_close" "$started"
  bar_stop
}

bar_test_drop() {
  bar_prepare drop
  printf '[Options]\r\npos=0100,0200\r\nColumns=2\r\n[Items]\r\nNumItems=2\r\ncaption0=A\r\ncmdline0=/bin/true\r\ncaption1=B\r\ncmdline1=/bin/true\r\n' \
    >"$bar_ini"
  printf '#!/bin/sh\n' >"$bar_dir/tool.bat"
  chmod +x "$bar_dir/tool.bat"
  bar_start
  await bar_is_at "100 200 86 55"
  xdotool mousemove 150 230
  "$dropper" "$bar_window" 150 230 "file://$bar_dir/tool.bat"
  check "bar: a dropped program file becomes a new button" "got $(bar_geometry)" \
    await bar_is_at "100 200 86 97"
  bar_stop
  local expected
  expected=$(dos_path "$bar_dir/tool.bat")  # the file name keeps its case
  check "bar: and is saved as a record that starts it" \
    "caption2=$(setting caption2) cmdline2=$(setting cmdline2)" \
    eval '[ "$(setting caption2)" = Tool ] && [ "$(setting cmdline2)" = "$expected" ]'
}

bar_test_second_start() {
  bar_prepare second
  printf '[Options]\r\npos=0100,0200\r\n' >"$bar_ini"
  bar_start
  await bar_is_at "100 200 44 55"
  local cell
  cell=$(area_signature 105 215 30 30)
  "$x_window" 120 &
  local other=$!
  local otherWindow
  otherWindow=$(timeout 20 xdotool search --sync --onlyvisible --pid "$other" | head -n 1)
  xdotool windowmove "$otherWindow" 80 180
  [ -n "$wm" ] && xdotool windowactivate "$otherWindow"
  await area_is_not 105 215 30 30 "$cell"
  bar_run
  local second=$! status=0
  timeout 20 tail --pid="$second" -f /dev/null
  wait "$second" || status=$?
  check "bar: a second start exits with status 1" "status $status" test "$status" = 1
  check "bar: and says so on standard error" "log: $(tail -n 1 "$bar_dir/log")" \
    grep -q "^Pelmora: a bar is already running" "$bar_dir/log"
  check "bar: and raises the first bar" "the bar stays covered" \
    eval 'await area_is 105 215 30 30 "$cell" && kill -0 "$other"'
  kill "$other"
  wait "$other" 2>/dev/null
  bar_stop
}

# "&Properties..." of a button, chosen from its context menu and filled in by keyboard alone:
# OK stores the new command line, the button runs it, and the end of the session saves it.
bar_test_properties() {
  bar_prepare properties
  five_buttons 2 0 >"$bar_ini"
  bar_start
  await bar_is_at "100 200 86 139"
  xdotool mousemove 164 233 click 3  # button 1
  await has_more_windows 1
  xdotool key p
  local dialog
  dialog=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$bar_pid" --name '^Pelmora Button Properties$' | head -n 1)
  check "bar: the context menu's Properties opens the button's properties" "no dialog" test -n "$dialog"
  xdotool key Tab  # from the description to the command line
  xdotool type --delay 20 "$bar_dir/where changed"
  xdotool key Return
  check "bar: OK closes the properties dialog" "the dialog stayed" await has_windows 1
  xdotool mousemove 164 233 click 1
  check "bar: the button runs its new command line" "no $bar_dir/ranchanged" \
    await test -e "$bar_dir/ranchanged"
  bar_stop
  check "bar: the new command line is in the settings file" "cmdline1=$(setting cmdline1)" \
    test "$(setting cmdline1)" = "$bar_dir/where changed"
}

# The list of buttons, by keyboard from the context menu on: a button added there is on the
# bar at once and in the settings after the session ends.
bar_test_configure_add() {
  bar_prepare configure
  printf '[Options]\r\npos=0100,0200\r\nColumns=2\r\nShowRun=0\r\n[Items]\r\nNumItems=2\r\ncaption0=A\r\ncmdline0=/bin/true\r\ncaption1=B\r\ncmdline1=/bin/true\r\n' \
    >"$bar_ini"
  bar_start
  await bar_is_at "100 200 86 55"
  xdotool mousemove 122 233 click 3
  await has_more_windows 1
  xdotool key b  # &Buttons...
  local dialog
  dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^Configure Pelmora Buttons$' | head -n 1)
  check "bar: Buttons... on the context menu opens the list of buttons" "no such window" test -n "$dialog"
  xdotool key alt+a  # &Add...
  local properties
  properties=$(timeout 20 xdotool search --sync --onlyvisible --name '^Pelmora New Button Properties$' | head -n 1)
  check "bar: Add... opens the properties of a new button" "no such window" test -n "$properties"
  xdotool type --delay 20 'Added'
  xdotool key Tab
  xdotool type --delay 20 '/bin/true added'
  xdotool key Return  # OK
  await eval '! xdotool search --onlyvisible --name "^Pelmora New Button Properties\$" >/dev/null'
  xdotool key alt+c  # &Close
  check "bar: the added button is on the bar when the list closes" "got $(bar_geometry)" \
    await bar_is_at "100 200 86 97"
  bar_stop
  check "bar: and saved as the third record" \
    "caption2=$(setting caption2) cmdline2=$(setting cmdline2)" \
    eval '[ "$(setting caption2)" = Added ] && [ "$(setting cmdline2)" = "/bin/true added" ]'
}

# The Run dialog from the context menu: a typed command line starts a script the test made,
# with its arguments in the case they were typed.
bar_test_run_dialog() {
  bar_prepare run
  printf '[Options]\r\npos=0100,0200\r\n' >"$bar_ini"
  printf '#!/bin/sh\necho "$@" >"$(dirname "$0")/made"\n' >"$bar_dir/MakeIt"
  chmod +x "$bar_dir/MakeIt"
  bar_start
  await bar_is_at "100 200 44 55"
  xdotool mousemove 122 233 click 3
  await has_more_windows 1
  xdotool key r  # &Run...
  local dialog
  dialog=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$bar_pid" --name '^Run$' | head -n 1)
  check "bar: Run... in the context menu opens the Run dialog" "no window named Run" test -n "$dialog"
  xdotool type --delay 20 "$bar_dir/MakeIt Case Kept"
  xdotool key Return
  check "bar: Enter in the Run dialog starts the typed command line" "no file $bar_dir/made" \
    await test -f "$bar_dir/made"
  check "bar: with its arguments as typed" "made: $(cat "$bar_dir/made" 2>&1)" \
    await eval '[ "$(cat "$bar_dir/made" 2>/dev/null)" = "Case Kept" ]'
  check "bar: and the dialog closes" "$(visible_windows_of "$bar_pid") windows" await has_windows 1
  bar_stop
}

# A window of the bar's process named like the bar that is not the bar: its message box.
message_box_shown() {
  xdotool search --all --onlyvisible --pid "$bar_pid" --name '^Pelmora$' | grep -qv "^$bar_window\$"
}

# From a bar of one button at (100, 200): the list of buttons, C&opy..., and &Add of the
# first item of the first group.
add_first_copy_item() {
  await bar_is_at "100 200 44 55"
  xdotool mousemove 122 233 click 3
  await has_more_windows 1
  xdotool key b  # &Buttons...
  timeout 20 xdotool search --sync --onlyvisible --name '^Configure Pelmora Buttons$' >/dev/null
  xdotool key alt+o  # C&opy...
  local copy
  copy=$(timeout 20 xdotool search --sync --onlyvisible --name '^Copy item from Program Manager$' | head -n 1)
  check "bar: Copy... in the list of buttons opens the copy item dialog" "no such window" test -n "$copy"
  sleep 0.5
  xdotool key Tab Down  # the first item of the first group
  xdotool key alt+a  # &Add
}

# Copying a program item of Program Manager into a button: the bar's private application
# menu of one entry is the one group's one item.
bar_test_copy_item() {
  bar_prepare copy
  mkdir -p "$bar_dir/data/applications" "$bar_dir/system-data"
  # The entry's program lives where no blank is in its path, whatever the checkout's path.
  local pad_dir
  pad_dir=$(mktemp -d)
  printf '#!/bin/sh\necho "$@" >"$(dirname "$0")/padded"\n' >"$pad_dir/pad"
  chmod +x "$pad_dir/pad"
  printf '[Desktop Entry]\nType=Application\nName=Writer Pad\nExec=%s notes\nCategories=Utility;\n' \
    "$pad_dir/pad" >"$bar_dir/data/applications/writerpad.desktop"
  printf '[Options]\r\npos=0100,0200\r\nColumns=2\r\nShowRun=0\r\n[Items]\r\nNumItems=1\r\ncaption0=A\r\ncmdline0=/bin/true\r\n' \
    >"$bar_ini"
  XDG_DATA_HOME="$bar_dir/data" XDG_DATA_DIRS="$bar_dir/system-data" bar_start
  add_first_copy_item
  check "bar: Add in the copy dialog tells of the button added" "no box" await message_box_shown
  xdotool key Return
  sleep 0.3
  xdotool key alt+d  # &Done
  await eval '! xdotool search --onlyvisible --name "^Copy item from Program Manager\$" >/dev/null'
  xdotool key alt+c  # &Close
  check "bar: the copied button is on the bar when the list closes" "got $(bar_geometry)" \
    await bar_is_at "100 200 86 55"
  xdotool mousemove 164 233 click 1
  check "bar: a click on it starts the entry's program with its arguments" "no $pad_dir/padded" \
    await eval '[ "$(cat "$pad_dir/padded" 2>/dev/null)" = notes ]'
  bar_stop
  check "bar: and saved as the second record" \
    "caption1=$(setting caption1) cmdline1=$(setting cmdline1)" \
    eval '[ "$(setting caption1)" = "Writer Pad" ] && [ "$(setting cmdline1)" = "$(dos_path "$bar_dir/data/applications/writerpad.desktop")" ]'
  rm -rf "$pad_dir"
}

# "&Options..." from the system menu, by keyboard: one more column lays the bar out anew
# at once, and the end of the session saves it.
bar_test_options_columns() {
  bar_prepare options
  five_buttons 2 1 >"$bar_ini"
  bar_start
  await bar_is_at "100 200 86 139"
  xdotool mousemove 105 205 click 1  # the system menu box
  await has_more_windows 1
  xdotool key o  # &Options...
  local dialog
  dialog=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$bar_pid" --name '^Pelmora Options$' | head -n 1)
  check "bar: Options... in the system menu opens the options" "no such window" test -n "$dialog"
  xdotool key Down Return  # the next column count, then OK
  check "bar: three columns lay the five buttons out in two rows" "got $(bar_geometry)" \
    await bar_is_at "100 200 128 97"
  bar_stop
  check "bar: and the columns are saved" "Columns=$(setting Columns)" test "$(setting Columns)" = 3
}

# A program in a folder whose name has a blank: quoted by hand in the settings file, and
# quoted by the bar when the file is dropped on it. Both buttons start it, the saved
# command lines keep their quotes, and a hand-quoted line comes back as it was written.
bar_test_blank_in_path() {
  bar_prepare blank
  mkdir -p "$bar_dir/My Apps"
  local tool="$bar_dir/My Apps/tool.sh"
  printf '#!/bin/sh\n: >"$(dirname "$0")/ran-${1:-bare}"\n' >"$tool"
  chmod +x "$tool"
  printf '[Options]\r\npos=0100,0200\r\nColumns=2\r\nShowRun=0\r\n[Items]\r\nNumItems=2\r\n' >"$bar_ini"
  printf 'caption0=Tool\r\ncmdline0="%s" hand\r\ncaption1=Quoted\r\ncmdline1="/opt/my app/run" "x"\r\n' \
    "$tool" >>"$bar_ini"
  bar_start
  await bar_is_at "100 200 86 55"
  xdotool mousemove 122 233 click 1
  check "bar: a quoted program path with a blank starts that program with its argument" \
    "no '$bar_dir/My Apps/ran-hand'" await test -e "$bar_dir/My Apps/ran-hand"

  xdotool mousemove 150 230
  "$dropper" "$bar_window" 150 230 "file://${tool// /%20}"
  check "bar: a dropped program in a folder with a blank becomes a button" "got $(bar_geometry)" \
    await bar_is_at "100 200 86 97"
  xdotool mousemove 122 275 click 1
  check "bar: and that button starts it" "no '$bar_dir/My Apps/ran-bare'" \
    await test -e "$bar_dir/My Apps/ran-bare"
  bar_stop
  local dropped
  dropped=$(dos_path "$tool")
  check "bar: the saved command lines keep their quotes" \
    "cmdline0=$(setting cmdline0) cmdline2=$(setting cmdline2)" \
    eval '[ "$(setting cmdline0)" = "\"$tool\" hand" ] && [[ "$(setting cmdline2)" == *"\"$dropped\""* ]]'
  check "bar: a hand-quoted command line is saved exactly as it was written" \
    "cmdline1=$(setting cmdline1)" test "$(setting cmdline1)" = '"/opt/my app/run" "x"'

  # What was saved starts the program again in the next session.
  rm "$bar_dir/My Apps/ran-bare"
  bar_start
  await bar_is_at "100 200 86 97"
  xdotool mousemove 122 275 click 1
  check "bar: the saved dropped button starts the program in the next session" \
    "no '$bar_dir/My Apps/ran-bare'" await test -e "$bar_dir/My Apps/ran-bare"
  bar_stop
}

# A desktop entry dropped on the bar: a button named by the entry's Name with the entry's
# icon, which starts the entry's command rather than opening the file.
bar_test_drop_desktop_entry() {
  bar_prepare entry
  printf '[Options]\r\npos=0100,0200\r\nColumns=2\r\nShowRun=0\r\n[Items]\r\nNumItems=2\r\ncaption0=A\r\ncmdline0=/bin/true\r\ncaption1=B\r\ncmdline1=/bin/true\r\n' \
    >"$bar_ini"
  # The entry's program lives where no blank is in its path, whatever the checkout's path.
  local entry_dir
  entry_dir=$(mktemp -d)
  printf '#!/bin/sh\necho "$@" >"$(dirname "$0")/marked"\n' >"$entry_dir/mark"
  chmod +x "$entry_dir/mark"
  convert -size 32x32 xc:'#0000c0' "$entry_dir/mark.png"
  printf '[Desktop Entry]\nType=Application\nName=Marker Pen\nExec=%s from-entry\nIcon=%s\n' \
    "$entry_dir/mark" "$entry_dir/mark.png" >"$entry_dir/marker.desktop"
  bar_start
  await bar_is_at "100 200 86 55"
  xdotool mousemove 150 230
  "$dropper" "$bar_window" 150 230 "file://$entry_dir/marker.desktop"
  check "bar: a dropped desktop entry becomes a new button" "got $(bar_geometry)" \
    await bar_is_at "100 200 86 97"
  check "bar: which shows the entry's icon" "pixel 122,275 is $(pixel 122 275)" \
    await is_colour 122 275 "0,0,192"
  xdotool mousemove 122 275 click 1
  check "bar: a click on it runs the entry's command with its argument" \
    "marked: $(cat "$entry_dir/marked" 2>&1)" \
    await eval '[ "$(cat "$entry_dir/marked" 2>/dev/null)" = from-entry ]'
  bar_stop
  check "bar: and it is saved with the entry's Name as its description" \
    "caption2=$(setting caption2) cmdline2=$(setting cmdline2)" \
    eval '[ "$(setting caption2)" = "Marker Pen" ] && [ "$(setting cmdline2)" = "$(dos_path "$entry_dir/marker.desktop")" ]'
  rm -rf "$entry_dir"
}

# A script started from the bar is its interpreter's process: the button shows the running
# face while the script runs and the plain face once it has ended. Button 1 runs another
# copy of the script and is never clicked, so its face is the plain one to compare with.
bar_test_script_running_face() {
  bar_prepare script
  printf '#!/bin/sh\n: >"$(dirname "$0")/started"\nwhile [ -e "$(dirname "$0")/keep" ]; do sleep 0.1; done\n' \
    >"$bar_dir/waiter"
  cp "$bar_dir/waiter" "$bar_dir/idler"
  chmod +x "$bar_dir/waiter" "$bar_dir/idler"
  : >"$bar_dir/keep"
  printf '[Options]\r\npos=0100,0200\r\nColumns=2\r\nShowRun=1\r\n[Items]\r\nNumItems=2\r\n' >"$bar_ini"
  printf 'caption0=Waiter\r\ncmdline0=%s\r\ncaption1=Idler\r\ncmdline1=%s\r\n' \
    "$bar_dir/waiter" "$bar_dir/idler" >>"$bar_ini"
  bar_start
  await bar_is_at "100 200 86 55"
  await buttons_alike 101 212 143 212
  xdotool mousemove 122 233 click 1
  await test -e "$bar_dir/started"
  xdotool mousemove 300 500
  check "bar: a running script's button shows the running face" "the face did not change" \
    await eval '! buttons_alike 101 212 143 212'
  rm "$bar_dir/keep"
  check "bar: and the plain face once the script has ended" "the face stayed" \
    await buttons_alike 101 212 143 212
  bar_stop
}

# An icon that exists only as SVG in the icon theme of a private data directory: a bare
# program name on $PATH shows the picture its desktop entry names, drawn from the SVG.
# Without the SVG the same button shows the stock icon, as button 1, with no entry, does.
bar_test_svg_icon() {
  bar_prepare svg
  local data="$bar_dir/data" apps="$bar_dir/data/icons/hicolor/scalable/apps"
  mkdir -p "$data/applications" "$apps" "$bar_dir/system-data" "$bar_dir/bin"
  printf '#!/bin/sh\nexit 0\n' >"$bar_dir/bin/pelmora-e2e-paint"
  cp "$bar_dir/bin/pelmora-e2e-paint" "$bar_dir/bin/pelmora-e2e-plain"
  chmod +x "$bar_dir/bin/pelmora-e2e-paint" "$bar_dir/bin/pelmora-e2e-plain"
  printf '[Desktop Entry]\nType=Application\nName=Paint\nExec=pelmora-e2e-paint\nIcon=pelmora-e2e-paint\n' \
    >"$data/applications/pelmora-e2e-paint.desktop"
  printf '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48"><rect width="48" height="48" fill="#00a000"/></svg>\n' \
    >"$apps/pelmora-e2e-paint.svg"
  printf '[Options]\r\npos=0100,0200\r\nColumns=2\r\nShowRun=0\r\n[Items]\r\nNumItems=2\r\n' >"$bar_ini"
  printf 'caption0=Paint\r\ncmdline0=pelmora-e2e-paint\r\ncaption1=Plain\r\ncmdline1=pelmora-e2e-plain\r\n' \
    >>"$bar_ini"
  PATH="$bar_dir/bin:$PATH" XDG_DATA_HOME="$data" XDG_DATA_DIRS="$bar_dir/system-data" bar_start
  await bar_is_at "100 200 86 55"
  check "bar: a program whose icon is only an SVG shows the SVG's picture" \
    "pixel 122,233 is $(pixel 122 233)" await is_colour 122 233 "0,160,0"
  local drawn stock
  drawn=$(area_signature 101 212 42 42)
  stock=$(area_signature 143 212 42 42)
  bar_stop

  rm "$apps/pelmora-e2e-paint.svg"
  PATH="$bar_dir/bin:$PATH" XDG_DATA_HOME="$data" XDG_DATA_DIRS="$bar_dir/system-data" bar_start
  await bar_is_at "100 200 86 55"
  check "bar: without the SVG the same button shows the stock icon" \
    "it looks otherwise" await area_is 101 212 42 42 "$stock"
  check "bar: so the picture came from the SVG" "the button looks the same with and without it" \
    test "$drawn" != "$stock"
  bar_stop
}

# Types text outside ASCII as a user's layout would: every such character gets a spare key
# of its own for the while, so that xdotool presses that key instead of remapping one key
# for each character in turn, which races with the program reading the changed mapping.
type_text() {  # TEXT
  local LC_ALL=C.UTF-8 spec= unmap= character i=0
  local -a free
  mapfile -t free < <(xmodmap -pke | awk 'NF == 3 {print $2}')
  while IFS= read -r character; do
    [ -n "$character" ] && [ "$i" -lt "${#free[@]}" ] || continue
    spec+="keycode ${free[i]} = $(printf 'U%04X' "'$character")"$'\n'
    unmap+="keycode ${free[i]} ="$'\n'
    i=$((i + 1))
  done < <(grep -o '[^ -~]' <<<"$1" | sort -u)
  [ -z "$spec" ] || xmodmap - <<<"$spec"
  xdotool type --delay 20 "$1"
  [ -z "$unmap" ] || xmodmap - <<<"$unmap"
}

# Names in every script, under a Russian session: a settings file from before in
# Windows-1252 is read and saved in UTF-8; a program in a Cyrillic folder typed into the
# properties dialog starts with a Cyrillic argument; an accented path typed into Run starts;
# the copy dialog takes a desktop entry's Russian name and a CJK name as they are written.
bar_test_names_in_every_script() {
  bar_prepare names
  mkdir -p "$bar_dir/data/applications" "$bar_dir/system-data"
  # The programs live where no blank is in the path, whatever the checkout's path.
  local names_dir
  names_dir=$(mktemp -d)
  mkdir -p "$names_dir/Дом" "$names_dir/Café"
  printf '#!/bin/sh\necho "$@" >"$(dirname "$0")/args"\n' >"$names_dir/Дом/иду"
  printf '#!/bin/sh\n: >"$(dirname "$0")/ran"\n' >"$names_dir/Café/menü.sh"
  chmod +x "$names_dir/Дом/иду" "$names_dir/Café/menü.sh"
  printf '[Desktop Entry]\nType=Application\nName=Calculator\nName[ru]=Калькулятор\nName[de]=Rechner\nExec=/bin/true\nCategories=Utility;\n' \
    >"$bar_dir/data/applications/calc.desktop"
  printf '[Desktop Entry]\nType=Application\nName=计算器\nExec=/bin/true zh\nCategories=Utility;\n' \
    >"$bar_dir/data/applications/zh.desktop"
  printf '[Options]\r\npos=0100,0200\r\nColumns=2\r\nShowRun=0\r\n[Items]\r\nNumItems=2\r\ncaption0=Men\xfc\r\ncmdline0=/bin/true\r\ncaption1=B\r\ncmdline1=/bin/true\r\n' \
    >"$bar_ini"
  LANG=ru_RU.UTF-8 XDG_DATA_HOME="$bar_dir/data" XDG_DATA_DIRS="$bar_dir/system-data" bar_start
  await bar_is_at "100 200 86 55"

  xdotool mousemove 164 233 click 3  # button 1
  await has_more_windows 1
  xdotool key p
  timeout 20 xdotool search --sync --onlyvisible --name '^Pelmora Button Properties$' >/dev/null
  xdotool key Tab  # from the description to the command line
  type_text "$names_dir/Дом/иду Да 桌"
  xdotool key Return
  await has_windows 1
  sleep 0.5  # under a window manager the first click right after the dialog closes may be lost
  xdotool mousemove 164 233 click 1
  check "bar: a program in a Cyrillic folder typed into the properties starts with its Cyrillic argument" \
    "args: $(cat "$names_dir/Дом/args" 2>&1)" \
    await eval '[ "$(cat "$names_dir/Дом/args" 2>/dev/null)" = "Да 桌" ]'

  xdotool mousemove 122 233 click 3
  await has_more_windows 1
  xdotool key r  # &Run...
  timeout 20 xdotool search --all --sync --onlyvisible --pid "$bar_pid" --name '^Run$' >/dev/null
  type_text "$names_dir/Café/menü.sh"
  xdotool key Return
  check "bar: an accented path typed into Run starts" "no $names_dir/Café/ran" \
    await test -e "$names_dir/Café/ran"
  await has_windows 1

  xdotool mousemove 122 233 click 3
  await has_more_windows 1
  xdotool key b  # &Buttons...
  timeout 20 xdotool search --sync --onlyvisible --name '^Configure Pelmora Buttons$' >/dev/null
  xdotool key alt+o  # C&opy...
  timeout 20 xdotool search --sync --onlyvisible --name '^Copy item from Program Manager$' >/dev/null
  sleep 0.5
  local item
  xdotool key Tab  # to the group's items
  for item in 1 2; do
    xdotool key Down alt+a  # the next item, added
    await message_box_shown
    xdotool key Return
    sleep 0.3
  done
  xdotool key alt+d  # &Done
  await eval '! xdotool search --onlyvisible --name "^Copy item from Program Manager\$" >/dev/null'
  xdotool key alt+c  # &Close
  check "bar: both copied buttons are on the bar" "got $(bar_geometry)" \
    await bar_is_at "100 200 86 97"
  bar_stop
  check "bar: the desktop entry's Russian name is the saved description" \
    "captions: $(saved_captions)" eval '[[ " $(saved_captions) " == *" Калькулятор "* ]]'
  check "bar: the CJK name is saved as written" "captions: $(saved_captions)" \
    eval '[[ " $(saved_captions) " == *" 计算器 "* ]]'
  check "bar: the typed command line is saved as typed" "cmdline1=$(setting cmdline1)" \
    test "$(setting cmdline1)" = "$names_dir/Дом/иду Да 桌"
  check "bar: a caption of a settings file from before is saved in UTF-8" \
    "caption0=$(setting caption0)" test "$(setting caption0)" = "Menü"
  check "bar: the settings file is valid UTF-8" "iconv refuses it" \
    eval 'iconv -f UTF-8 -t UTF-8 "$bar_ini" >/dev/null 2>&1'
  rm -rf "$names_dir"
}

# A button added through Copy is saved when the box says it was added: a crash while the
# box shows loses nothing.
bar_test_copy_item_saved_at_once() {
  bar_prepare copy-kill
  mkdir -p "$bar_dir/data/applications" "$bar_dir/system-data"
  printf '[Desktop Entry]\nType=Application\nName=Kept Pad\nExec=/bin/true\nCategories=Utility;\n' \
    >"$bar_dir/data/applications/keptpad.desktop"
  printf '[Options]\r\npos=0100,0200\r\nColumns=2\r\nShowRun=0\r\n[Items]\r\nNumItems=1\r\ncaption0=A\r\ncmdline0=/bin/true\r\n' \
    >"$bar_ini"
  XDG_DATA_HOME="$bar_dir/data" XDG_DATA_DIRS="$bar_dir/system-data" bar_start
  add_first_copy_item
  await message_box_shown
  kill -KILL "$bar_pid"
  bar_wait_exit
  check "bar: a button added through Copy is saved when the box tells of it" \
    "NumItems=$(setting NumItems) caption1=$(setting caption1)" \
    eval '[ "$(setting NumItems)" = 2 ] && [ "$(setting caption1)" = "Kept Pad" ]'
}

# A button whose program does not exist: the click shows a message box over the bar, which
# Enter closes; the bar runs on.
bar_test_launch_failure() {
  bar_prepare failure
  printf '[Options]\r\npos=0100,0200\r\nShowRun=0\r\n[Items]\r\nNumItems=1\r\n' >"$bar_ini"
  printf 'caption0=Gone\r\ncmdline0=pelmora-e2e-no-such-program --x\r\n' >>"$bar_ini"
  bar_start
  await bar_is_at "100 200 44 55"
  xdotool mousemove 122 233 click 1
  check "bar: a program that does not start is shown in a message box" "no box came" \
    await has_more_windows 1
  xwd -root -silent | convert xwd:- "$out/launch-failure-$bar_suite.png"
  local box
  box=$(xdotool search --onlyvisible --pid "$bar_pid" --name '^Pelmora$' | grep -v "^$bar_window$" | head -n 1)
  [ -n "$box" ] && xdotool windowactivate "$box" 2>/dev/null
  xdotool key Return
  check "bar: Enter closes the box and the bar runs on" "windows: $(visible_windows_of "$bar_pid")" \
    await has_windows 1
  bar_stop
}

run_bar_suite() {  # SUITE-NAME
  bar_suite=$1
  bar_test_layout_launch_and_move
  bar_test_rearrange_and_close
  bar_test_menus
  bar_test_running_face_and_minimized_start
  bar_test_drop
  bar_test_second_start
  bar_test_launch_failure
  bar_test_properties
  bar_test_configure_add
  bar_test_copy_item
  bar_test_copy_item_saved_at_once
  bar_test_run_dialog
  bar_test_options_columns
  bar_test_blank_in_path
  bar_test_drop_desktop_entry
  bar_test_script_running_face
  bar_test_svg_icon
  bar_test_names_in_every_script
}
