# Sourced by the tests that need an X server of their own: start_xvfb starts a private
# Xvfb on a free display number (Xvfb picks it and tells it through a pipe), exports
# DISPLAY and stops the server when the test's shell exits. Without Xvfb the test is
# skipped (status 77, which ctest counts as skipped). The server must not reset when its
# last client leaves (-noreset): while it resets it refuses connections, and the tests open
# and close theirs one after another.
xvfb_pid=

start_xvfb() {
  command -v Xvfb >/dev/null || { echo "Xvfb is missing: skipped"; exit 77; }
  local fd number
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'stop_xvfb' EXIT
  read -r -t 10 -u "$fd" number || { echo "Xvfb did not start"; exit 1; }
  exec {fd}<&-
  export DISPLAY=":$number"
}

stop_xvfb() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
}
