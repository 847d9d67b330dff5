#!/usr/bin/env bash
# Renders the README's pictures of the bar and the dialogs into docs/images, on the
# headless display, with fresh settings: the user's own bar is never touched.
#
# Usage: scripts/screenshots.sh [BUILD_DIR]     (default: build)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}

cmake --build "$build" --target bar_screenshots dialog_demo
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config" "$home/runtime" "$top/docs/images"
chmod 700 "$home/runtime"
XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" W16_DISPLAY=headless \
  "$build/tools/bar_screenshots" "$top/docs/images"
# The dialog controls, plain and with the 3-D look.
W16_DISPLAY=headless "$build/tools/dialog_demo" --png "$top/docs/images/dialog-demo.png"
W16_DISPLAY=headless "$build/tools/dialog_demo" --3d --png "$top/docs/images/dialog-demo-3d.png"
