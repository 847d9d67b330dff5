# The bar under the window managers of Linux desktops, sourced by run.sh: each manager runs
# on an X display of its own, the managers side by side, and the cases judge what a user of
# that desktop would see. Uses run.sh's helpers and bar.sh's.
#
# Managers: openbox, xfwm4 (without its compositor), fluxbox, icewm, i3, and XWayland
# inside weston's headless compositor, whose own X window manager handles the XWayland
# windows. That compositor has no seat: XWayland takes no made-up input there (it ends at
# the first), so under it only the cases without input run.

manager_names="openbox xfwm4 fluxbox icewm i3 xwayland"

# The manager's own files (configuration, a home of its own) live under $manager_dir.
manager_command() {  # NAME
  case $1 in
    openbox) echo "openbox" ;;
    xfwm4) echo "xfwm4 --compositor=off --sm-client-disable" ;;
    fluxbox) echo "fluxbox" ;;
    icewm) echo "icewm" ;;
    i3)
      # No bar and no wizard; Alt moves floating windows and Alt+F4 closes, as elsewhere.
      printf '# i3 config file (v4)\nfont pango:monospace 8\nfloating_modifier Mod1\nbindsym Mod1+F4 kill\n' \
        >"$manager_dir/i3.config"
      echo "i3 -c $manager_dir/i3.config"
      ;;
  esac
}

manager_runs() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Starts the manager on the current display and waits up to 10 s for it to take over.
start_manager() {  # NAME
  mkdir -p "$manager_dir/home"
  HOME="$manager_dir/home" $(manager_command "$1") >"$manager_dir/manager.log" 2>&1 &
  wm=$!
  for _ in $(seq 100); do manager_runs && sleep 0.5 && return 0; sleep 0.1; done
  return 1
}

# XWayland in weston's headless compositor, whose own X window manager places the X
# windows; the display it opens is in its log.
start_xwayland() {
  local runtime="$manager_dir/runtime"
  mkdir -p "$runtime"
  chmod 700 "$runtime"
  XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --xwayland --width=1280 \
    --height=1024 --socket="wayland-e2e-$$" --log="$manager_dir/manager.log" >/dev/null 2>&1 &
  wm=$!
  local number=
  for _ in $(seq 100); do
    number=$(grep -o 'xserver listening on display :[0-9]*' "$manager_dir/manager.log" 2>/dev/null | grep -o '[0-9]*$')
    [ -n "$number" ] && break
    sleep 0.1
  done
  [ -n "$number" ] || return 1
  export DISPLAY=":$number"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}

# Waits for the bar to show and settle where the manager put it; its top left corner in
# $L and $T, so that the cases click where the bar really is.
bar_settled() {
  local before=
  await eval '[ -n "$(bar_geometry)" ]'
  for _ in $(seq 20); do
    sleep 0.2
    [ "$(bar_geometry)" = "$before" ] && break
    before=$(bar_geometry)
  done
  L=$(field "$before" 1) T=$(field "$before" 2)
}

# The record of the tests below: button 0 writes its file, button 1 opens a window of
# another program.
manager_settings() {
  printf '#!/bin/sh\n: >"$(dirname "$0")/ran"\n' >"$bar_dir/mark"
  chmod +x "$bar_dir/mark"
  printf '[Options]\r\npos=0100,0200\r\nColumns=2\r\nShowRun=0\r\n[Items]\r\nNumItems=2\r\n'
  printf 'caption0=Mark\r\ncmdline0=%s\r\ncaption1=Other\r\ncmdline1=%s 30\r\n' \
    "$bar_dir/mark" "$x_window"
}

help_shown() { xdotool search --all --onlyvisible --pid "$bar_pid" --name '^Pelmora Help$' >/dev/null; }
close_help() {
  local help
  for help in $(xdotool search --all --onlyvisible --pid "$bar_pid" --name '^Pelmora Help$'); do
    "$wm_close" "$help"
  done
  await eval '! help_shown'
}
# The window of the bar's process that is not the bar: a menu or a dialog.
other_window() {
  xdotool search --all --onlyvisible --pid "$bar_pid" 2>/dev/null | grep -v "^$bar_window\$" | head -n 1
}

# Where the manager put the bar it takes clicks; after a move by the manager it takes clicks
# there, opens its context menu at the pointer and saves its real place.
manager_test_placed_and_moved() {
  bar_prepare moved
  manager_settings >"$bar_ini"
  bar_start
  bar_settled
  xdotool mousemove $((L + 22)) $((T + 33)) click 1
  check "$manager: the bar where the manager placed it ($(bar_geometry)) takes clicks" \
    "no run of its button" await test -e "$bar_dir/ran"
  rm -f "$bar_dir/ran"

  xdotool windowmove "$bar_window" 500 400
  check "$manager: the manager moves the bar" "got $(bar_geometry)" \
    await eval '[ "$(field "$(bar_geometry)" 1) $(field "$(bar_geometry)" 2)" = "500 400" ]'
  xdotool mousemove 522 433 click 1
  check "$manager: the moved bar takes clicks at its new place" "no run of its button" \
    await test -e "$bar_dir/ran"
  xdotool mousemove 530 440 click 3
  local menu=
  await eval 'menu=$(other_window); [ -n "$menu" ]'
  check "$manager: and opens its context menu at the pointer" \
    "menu ${menu:-none} at $([ -n "$menu" ] && geometry_of "$menu")" \
    eval '[ -n "$menu" ] && [ "$(field "$(geometry_of "$menu")" 1) $(field "$(geometry_of "$menu")" 2)" = "530 440" ]'
  xdotool key Escape
  await has_windows 1

  if [ "$manager" != xwayland ]; then
    # The user's own move through the manager: Alt and a drag anywhere on the window.
    xdotool mousemove 560 440 keydown alt mousedown 1
    local step
    for step in 1 2 3 4 5; do sleep 0.05; xdotool mousemove $((560 + 20 * step)) $((440 + 10 * step)); done
    xdotool mouseup 1 keyup alt
    # Some managers snap a little; the bar is near where the drag ended.
    check "$manager: Alt and a drag move the bar through the manager" "got $(bar_geometry)" \
      await eval '[ "$(field "$(bar_geometry)" 1)" -ge 590 ] && [ "$(field "$(bar_geometry)" 2)" -ge 440 ]'
  fi
  local real
  real=$(bar_geometry)
  bar_stop
  check "$manager: the bar saves where it really is" "pos=$(setting pos), the bar was at $real" \
    test "$(setting pos)" = "$(printf '%04d,%04d' "$(field "$real" 1)" "$(field "$real" 2)")"
}

# A dialog closed by the manager's Alt+F4 leaves the keyboard working: F1 opens help. The
# first click on the strip's box after a dialog opens the system menu.
manager_test_dialog_closed_by_the_manager() {
  bar_prepare dialog
  manager_settings >"$bar_ini"
  bar_start
  bar_settled
  check "$manager: the bar shows where its settings put it" "at $L $T" test "$L $T" = "100 200"
  xdotool mousemove $((L + 5)) $((T + 5)) click 1
  await has_more_windows 1
  xdotool key o
  local dialog
  dialog=$(timeout 10 xdotool search --all --sync --onlyvisible --pid "$bar_pid" --name '^Pelmora Options$' | head -n 1)
  check "$manager: a dialog is transient for the bar" "WM_TRANSIENT_FOR of ${dialog:-no dialog}" \
    eval 'xprop -id "$dialog" WM_TRANSIENT_FOR | grep -q "$(printf "0x%x" "$bar_window")"'
  sleep 0.3
  xdotool key alt+F4
  await has_windows 1
  sleep 0.3
  xdotool key F1
  check "$manager: after the manager's Alt+F4 closed a dialog, F1 opens help" \
    "windows: $(visible_windows_of "$bar_pid")" await help_shown
  close_help

  # Options... chosen with the mouse: the pointer leaves the box for the menu and comes back
  # in one jump.
  xdotool mousemove $((L + 5)) $((T + 5)) click 1
  await has_more_windows 1
  sleep 0.3
  xdotool mousemove $((L + 50)) $((T + 120)) click 1
  timeout 10 xdotool search --all --sync --onlyvisible --pid "$bar_pid" --name '^Pelmora Options$' >/dev/null
  sleep 0.3
  xdotool key Escape
  await has_windows 1
  sleep 0.3
  xdotool mousemove $((L + 5)) $((T + 5)) click 1
  check "$manager: the first click on the strip's box after a dialog opens the system menu" \
    "windows: $(visible_windows_of "$bar_pid")" await has_more_windows 1
  xdotool key Escape
  bar_stop
}

# F1 after a click on a button whose program took the keyboard, once the user is back on
# the bar; Shift+F10 and Alt+Hyphen reach the menus the manager would otherwise take.
manager_test_keyboard() {
  bar_prepare keyboard
  manager_settings >"$bar_ini"
  bar_start
  bar_settled
  xdotool mousemove $((L + 64)) $((T + 33)) click 1
  local other
  other=$(timeout 10 xdotool search --sync --onlyvisible --classname e2e_x_window | head -n 1)
  sleep 0.5
  xdotool mousemove $((L + 50)) $((T + 5)) click 1  # the strip, beside the box
  sleep 0.5
  xdotool key F1
  check "$manager: F1 after a button click, back on the bar, opens help" \
    "windows: $(visible_windows_of "$bar_pid")" await help_shown
  [ -n "$other" ] && "$wm_close" "$other"
  close_help
  xdotool mousemove $((L + 50)) $((T + 5)) click 1
  sleep 0.3
  xdotool key shift+F10
  check "$manager: Shift+F10 opens the context menu" "no menu" await has_more_windows 1
  xdotool key Escape
  await has_windows 1
  xdotool key alt+minus
  check "$manager: Alt+Hyphen opens the system menu" "no menu" await has_more_windows 1
  xdotool key Escape
  await has_windows 1

  check "$manager: the bar is a utility window out of taskbars and pagers" \
    "$(xprop -id "$bar_window" _NET_WM_WINDOW_TYPE _NET_WM_STATE | tr '\n' ' ')" \
    eval 'xprop -id "$bar_window" _NET_WM_WINDOW_TYPE | grep -q UTILITY &&
          xprop -id "$bar_window" _NET_WM_STATE | grep -q SKIP_TASKBAR &&
          xprop -id "$bar_window" _NET_WM_STATE | grep -q SKIP_PAGER'
  check "$manager: the bar keeps its own size (it floats)" "got $(bar_geometry)" \
    test "$(field "$(bar_geometry)" 3) $(field "$(bar_geometry)" 4)" = "86 55"
  bar_stop
}

# Where the compositor placed the bar, the bar knows it is and saves; it is a utility window
# out of taskbars and pagers, and keeps its size.
manager_test_placed_without_input() {
  bar_prepare placed
  manager_settings >"$bar_ini"
  bar_start
  bar_settled
  # The compositor keeps a state of its own (it has no taskbar): only the type is the bar's.
  check "$manager: the bar is a utility window" \
    "$(xprop -id "$bar_window" _NET_WM_WINDOW_TYPE)" \
    eval 'xprop -id "$bar_window" _NET_WM_WINDOW_TYPE | grep -q UTILITY'
  check "$manager: the bar keeps its own size" "got $(bar_geometry)" \
    test "$(field "$(bar_geometry)" 3) $(field "$(bar_geometry)" 4)" = "86 55"
  bar_stop
  check "$manager: the bar saves where the compositor placed it" "pos=$(setting pos), the bar was at $L $T" \
    test "$(setting pos)" = "$(printf '%04d,%04d' "$L" "$T")"
}

# One manager's cases on a display of its own; the results in $out/manager-NAME.log.
run_manager() {  # NAME
  manager=$1
  manager_dir="$out/manager-$manager"
  mkdir -p "$manager_dir"
  passed=0 failed=0 xvfb= wm= bar_pid=
  trap 'cleanup' EXIT
  if [ "$manager" = xwayland ]; then
    start_xwayland || { fail "$manager" "no XWayland display; log: $(tail -n 3 "$manager_dir/manager.log")"; return; }
  else
    start_display "$manager_dir/xvfb.log"
    start_manager "$manager" || { fail "$manager" "the manager did not start"; return; }
  fi
  bar_suite=$manager
  if [ "$manager" = xwayland ]; then
    manager_test_placed_without_input
    return
  fi
  manager_test_placed_and_moved
  manager_test_dialog_closed_by_the_manager
  manager_test_keyboard
}

# Starts every manager that is installed, each with its cases, side by side.
manager_runs_started=()
start_managers() {
  local name
  for name in $manager_names; do
    if [ "$name" = xwayland ]; then
      command -v weston >/dev/null && command -v Xwayland >/dev/null || continue
    else
      command -v "$name" >/dev/null || continue
    fi
    (run_manager "$name") >"$out/manager-$name.log" 2>&1 &
    manager_runs_started+=("$name:$!")
  done
}

# Waits for the managers' runs; their logs, then their counts, join run.sh's.
collect_managers() {
  local entry name
  for entry in "${manager_runs_started[@]}"; do
    wait "${entry#*:}"
    name=${entry%%:*}
    echo "e2e: the bar under $name"
    cat "$out/manager-$name.log"
    passed=$((passed + $(grep -c '^  ok' "$out/manager-$name.log")))
    failed=$((failed + $(grep -c '^  FAIL' "$out/manager-$name.log")))
  done
}
