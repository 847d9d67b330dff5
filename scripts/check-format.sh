#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from the project's .clang-format style, naming
# the places; `clang-format -i FILE` puts a file right.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 -P "$(nproc)" -n 50 clang-format --dry-run -Werror
echo "every C++ file is in the project's format"
