#!/usr/bin/env bash
# Runs every fuzz target in DIR for SECONDS each, starting from its seed corpus.
set -euo pipefail
dir=${1:?fuzz binary directory}
seconds=${2:-20}
top=$(cd "$(dirname "$0")/.." && pwd)
status=0
for target in "$dir"/*_fuzz; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  work=$(mktemp -d)
  corpora=("$work")
  [ -d "$top/fuzz/corpus/$name" ] && corpora+=("$top/fuzz/corpus/$name")
  echo "== $name (${seconds}s)"
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 "${corpora[@]}" 2>"$work.log"; then
    grep -E 'stat::number_of_executed_units' "$work.log" || true
  else
    tail -50 "$work.log"
    status=1
  fi
  rm -rf "$work" "$work.log"
done
exit $status
