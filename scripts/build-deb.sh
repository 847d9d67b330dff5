#!/usr/bin/env bash
# Builds the Debian binary package from the working tree and checks it with lintian.
# The tree is copied into build-deb/ first, so that the build leaves nothing in the
# checkout and nothing beside it; the package lands in build-deb/.
#
# Usage: scripts/build-deb.sh
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(dpkg-parsechangelog -S Version)
out=build-deb
tree=$out/pelmora-$version
rm -rf "$out"
mkdir -p "$tree"
tar --exclude=./.git --exclude='./build*' --exclude=./obj-* -cf - . | tar -C "$tree" -xf -

(cd "$tree" && dpkg-buildpackage -b -us -uc)
deb=$(ls "$out"/pelmora_"$version"_*.deb)
changes=$(ls "$out"/pelmora_"$version"_*.changes)
lintian --fail-on error --info "$changes"
echo "built $deb"
