#!/usr/bin/env bash
# Runs every fuzz target in DIR for SECONDS each, starting from its seed corpus and the
# corpus that earlier runs grew, which stays in DIR/corpus/<target> so that runs add up.
set -euo pipefail
dir=${1:?fuzz binary directory}
seconds=${2:-20}
top=$(cd "$(dirname "$0")/.." && pwd)
status=0
# libpng built with the instrumentation (see fuzz/CMakeLists.txt) replaces the installed one.
if [ -e "$dir/../instrumented-libpng/libpng16.so.16" ]; then
  export LD_LIBRARY_PATH="$(cd "$dir/../instrumented-libpng" && pwd)${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
fi
for target in "$dir"/*_fuzz; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  grown="$dir/corpus/$name"
  mkdir -p "$grown"
  log=$(mktemp)
  corpora=("$grown")
  [ -d "$top/fuzz/corpus/$name" ] && corpora+=("$top/fuzz/corpus/$name")
  echo "== $name (${seconds}s, $(find "$grown" -type f | wc -l) inputs kept)"
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 "${corpora[@]}" 2>"$log"; then
    grep -E 'stat::number_of_executed_units' "$log" || true
  else
    tail -50 "$log"
    status=1
  fi
  rm -f "$log"
done
exit $status
