# Sourced by the whole-process benchmarks: a private X server of their own.
# start_private_display: starts Xvfb on a free display number (Xvfb picks it and tells it
# through a pipe), adds its pid to started_pids, exports DISPLAY and waits until it answers.
# Its log goes to $work/xvfb.log.
start_private_display() {
  local fd number
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  started_pids+=($!)
  read -r -t 10 -u "$fd" number || { echo "Xvfb did not start" >&2; exit 2; }
  exec {fd}<&-
  export DISPLAY=":$number"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}
