#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# As root it runs apt-get; otherwise it prints the command to run.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache clang libclang-rt-14-dev jq
  clang-format clang-tidy
  libgtest-dev libgmock-dev libbenchmark-dev
  libfreetype-dev libfontconfig-dev libpng-dev libx11-dev libxdamage-dev libxtst-dev libxext-dev libxrender-dev libxrandr-dev zlib1g-dev librsvg2-2
  fonts-dejavu-core fonts-noto-cjk fonts-urw-base35 xfonts-75dpi xfonts-100dpi locales
  xvfb xdotool xclip openbox x11-utils x11-xserver-utils x11-apps xsettingsd imagemagick
  desktop-file-utils xfwm4 fluxbox icewm i3-wm weston xwayland
  dpkg-dev debhelper lintian appstream
)

# The locales the end-to-end tests start the bar in (language_COUNTRY, all UTF-8).
locales=(de_DE ru_RU)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
missing_locales=()
for l in "${locales[@]}"; do
  locale -a 2>/dev/null | grep -qx "$l.utf8" || missing_locales+=("$l")
done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages or locales. Install them with:" >&2
  [ ${#missing[@]} -eq 0 ] || echo "  sudo apt-get install -y ${missing[*]}" >&2
  for l in "${missing_locales[@]}"; do echo "  sudo localedef -i $l -f UTF-8 $l.UTF-8" >&2; done
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
for l in "${missing_locales[@]}"; do localedef -i "$l" -f UTF-8 "$l.UTF-8"; done
