# Sourced by the whole-process benchmarks: a work folder ($work) and a private X server of
# their own, and at exit everything they started stopped and the folder removed. A script
# adds the pid of whatever it starts to started_pids; one with more to stop first defines
# before_cleanup.
# start_private_display: starts Xvfb on a free display number (Xvfb picks it and tells it
# through a pipe), exports DISPLAY and waits until it answers. Its log goes to
# $work/xvfb.log.
work=$(mktemp -d)
started_pids=()
cleanup() {
  if declare -F before_cleanup >/dev/null; then before_cleanup; fi
  local pid
  for pid in "${started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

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
