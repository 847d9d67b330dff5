#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# As root it runs apt-get; otherwise it prints the command to run.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache clang libclang-rt-14-dev jq
  clang-format clang-tidy
  libgtest-dev libgmock-dev libbenchmark-dev
  libfreetype-dev libpng-dev libx11-dev libxext-dev libxrender-dev libxrandr-dev librsvg2-2
  fonts-dejavu-core xfonts-75dpi xfonts-100dpi
  xvfb xdotool xclip openbox x11-utils x11-apps imagemagick desktop-file-utils
  xfwm4 fluxbox icewm i3-wm weston xwayland
  dpkg-dev debhelper lintian appstream
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
