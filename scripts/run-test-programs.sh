#!/usr/bin/env bash
# Runs each GoogleTest program of a build once as a whole, in one process, as ctest does
# not (it runs every case alone): a test that leaves state behind for the next one fails
# here. The programs are those of the build's test list.
#   scripts/run-test-programs.sh [build directory, default build]
set -euo pipefail
build=${1:-build}

mapfile -t programs < <(ctest --test-dir "$build" --show-only=json-v1 |
  jq -r '.tests[] | select(any(.command[]; startswith("--gtest_filter"))) | .command[0]' |
  sort -u)
[ ${#programs[@]} -gt 0 ] || { echo "no test programs in $build" >&2; exit 1; }

failed=()
for program in "${programs[@]}"; do
  echo "== $(basename "$program")"
  (cd "$(dirname "$program")" && W16_DISPLAY=headless "$program" --gtest_brief=1) ||
    failed+=("$(basename "$program")")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed as a whole: ${failed[*]}" >&2
  exit 1
fi
echo "all ${#programs[@]} test programs pass as a whole"
