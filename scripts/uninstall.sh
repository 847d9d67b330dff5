#!/usr/bin/env bash
# Removes what `make install` installed, as its install manifest lists it, under DESTDIR
# when that is set; then the folders of Pelmora's own that are left empty.
#
# Usage: [DESTDIR=...] scripts/uninstall.sh build-program/install_manifest.txt
set -euo pipefail
manifest=$1
if [ ! -f "$manifest" ]; then
  echo "uninstall: $manifest does not exist: nothing was installed from this tree" >&2
  exit 1
fi
destdir=${DESTDIR:-}
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  rm -f "$destdir$file"
  echo "-- Removed: $destdir$file"
  dir=$(dirname "$destdir$file")
  while [[ "$dir" == */pelmora || "$dir" == */pelmora/* ]] && rmdir "$dir" 2>/dev/null; do
    dir=$(dirname "$dir")
  done
done <"$manifest"
