#!/usr/bin/env bash
# Starts Pelmora from the build tree.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
exec "$top/build/pelmora"
