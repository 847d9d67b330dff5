# End-to-end tests of the bar on a 4K screen at 192 dpi, in the user's icon theme, naming its
# buttons on hover; sourced by run.sh, run on an X server of 3840 x 2160 of their own.

# Two buttons for programs whose desktop entries name the icon e2e-calc.
themed_bar() {
  local data="$bar_dir/data"
  mkdir -p "$data/applications" "$bar_dir/bin"
  printf '#!/bin/sh\nexit 0\n' >"$bar_dir/bin/pelmora-e2e-calc"
  chmod +x "$bar_dir/bin/pelmora-e2e-calc"
  printf '[Desktop Entry]\nType=Application\nName=Calc\nExec=pelmora-e2e-calc\nIcon=e2e-calc\n' \
    >"$data/applications/pelmora-e2e-calc.desktop"
  printf '[Options]\r\npos=0100,0200\r\nColumns=2\r\nShowRun=0\r\n[Items]\r\nNumItems=2\r\n' >"$bar_ini"
  printf 'caption0=Calculator\r\ncmdline0=pelmora-e2e-calc\r\ncaption1=Other\r\ncmdline1=pelmora-e2e-none\r\n' \
    >>"$bar_ini"
}

# An icon theme of one 64-pixel icon e2e-calc of one colour.
icon_theme() {  # NAME COLOUR
  local dir="$bar_dir/data/icons/$1"
  mkdir -p "$dir/64x64/apps"
  printf '[Icon Theme]\nName=%s\nInherits=hicolor\nDirectories=64x64/apps\n[64x64/apps]\nSize=64\nType=Threshold\n' \
    "$1" >"$dir/index.theme"
  convert -size 64x64 "xc:$2" "$dir/64x64/apps/e2e-calc.png"
}

themed_start() {
  PATH="$bar_dir/bin:$PATH" XDG_DATA_HOME="$bar_dir/data" XDG_DATA_DIRS="/usr/share" bar_start
}

scale_test_twice_the_size() {
  bar_prepare scale
  themed_bar
  xrdb -remove
  bar_start
  check "scale: at 96 dpi the bar is 86 x 55" "got $(bar_geometry)" await bar_is_at "100 200 86 55"
  xdotool mousemove 122 233 click 3
  await has_more_windows 1
  xdotool key r
  local run one two
  run=$(timeout 10 xdotool search --sync --onlyvisible --pid "$bar_pid" --name '^Run$' | head -n 1)
  one=$(geometry_of "$run" | cut -d' ' -f3-4)
  xdotool key Escape
  bar_stop

  echo 'Xft.dpi: 192' | xrdb -merge
  bar_start
  check "scale: at 192 dpi the bar is twice its size, at twice its place" "got $(bar_geometry)" \
    await bar_is_at "200 400 172 110"
  xwd -root -silent | convert xwd:- -crop 200x130+190+390 "$out/scale-bar.png"
  xdotool mousemove 244 466 click 3
  await has_more_windows 1
  xdotool key r
  run=$(timeout 10 xdotool search --sync --onlyvisible --pid "$bar_pid" --name '^Run$' | head -n 1)
  two=$(geometry_of "$run" | cut -d' ' -f3-4)
  xwd -root -silent | convert xwd:- "$out/scale-run-dialog.png"
  check "scale: and so is its Run dialog" "$one at 96 dpi, $two at 192" \
    test "$(echo "$one" | awk '{print $1 * 2, $2 * 2}')" = "$two"
  xdotool key Escape
  check "scale: the saved position stays in logical pixels" "pos=$(bar_stop; setting pos)" \
    test "$(setting pos)" = "0100,0200"
  xrdb -remove
}

scale_test_icon_themes() {
  bar_prepare themes
  themed_bar
  icon_theme E2eRed '#c00000'
  icon_theme E2eBlue '#0000c0'
  mkdir -p "$bar_dir/config/gtk-3.0"
  printf '[Settings]\ngtk-icon-theme-name=E2eRed\n' >"$bar_dir/config/gtk-3.0/settings.ini"
  themed_start
  await bar_is_at "100 200 86 55"
  check "themes: a button takes its icon from the theme in GTK's settings" \
    "pixel 122,233 is $(pixel 122 233)" await is_colour 122 233 "192,0,0"
  bar_stop

  printf 'Net/IconThemeName "E2eBlue"\n' >"$bar_dir/xsettingsd.conf"
  xsettingsd -c "$bar_dir/xsettingsd.conf" >"$bar_dir/xsettingsd.log" 2>&1 &
  local daemon=$!
  sleep 0.5
  themed_start
  await bar_is_at "100 200 86 55"
  check "themes: the theme the desktop announces over XSETTINGS comes first" \
    "pixel 122,233 is $(pixel 122 233)" await is_colour 122 233 "0,0,192"
  printf 'Net/IconThemeName "E2eRed"\n' >"$bar_dir/xsettingsd.conf"
  kill -HUP "$daemon"
  check "themes: a change of theme announced while the bar runs reaches its buttons" \
    "pixel 122,233 is $(pixel 122 233)" await is_colour 122 233 "192,0,0"
  bar_stop
  kill "$daemon" 2>/dev/null
  wait "$daemon" 2>/dev/null
}

scale_test_tips() {
  bar_prepare tips
  themed_bar
  bar_start
  await bar_is_at "100 200 86 55"
  xdotool mousemove 122 233
  check "tips: resting on a button shows its description" "no tip window" await has_more_windows 1
  xwd -root -silent | convert xwd:- -crop 200x100+90+190 "$out/tip.png"
  xdotool mousemove 600 600
  check "tips: and it goes when the pointer leaves" "the tip stayed" await has_windows 1
  xdotool mousemove 122 233
  await has_more_windows 1
  xdotool mousedown 1
  check "tips: a press takes it away" "the tip stayed" await has_windows 1
  xdotool mouseup 1
  bar_stop
}

run_scale_suite() {
  bar_suite=4k
  scale_test_twice_the_size
  scale_test_icon_themes
  scale_test_tips
}
