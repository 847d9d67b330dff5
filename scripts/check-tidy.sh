#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over every source of a configured build
# (its compile_commands.json), in parallel; any finding fails.
#   scripts/check-tidy.sh [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
run-clang-tidy -p "$build" -j "$(nproc)" -quiet "$PWD/(w16|framework|program|tools|tests|bench|fuzz)/"
