#!/usr/bin/env bash
# Starts Pelmora from the build tree.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ -x "$top/build/pelmora" ]; then
  exec "$top/build/pelmora"
fi
echo "The bar itself is not built yet: 'make run' builds the platform layer and stops here." >&2
echo "Run 'make test' to build and run every test." >&2
