#!/usr/bin/env bash
# Unpacks Debian's source of libpng, patches applied, into DIR, for the fuzz build to compile
# with the fuzzer's instrumentation (the installed library has none, so the PNG target
# would see only our wrapper). The machine's apt configuration is left alone: the source
# list and package lists live in a directory of their own. Does nothing when DIR is there.
set -euo pipefail
dir=${1:?target directory}
[ -f "$dir/png.h" ] && exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:?}")
mkdir -p "$work/lists/partial" "$work/download"
echo "deb-src http://deb.debian.org/debian $codename main" >"$work/sources.list"
apt=(-o "Dir::Etc::SourceList=$work/sources.list" -o "Dir::Etc::SourceParts=$work/none"
  -o "Dir::State::Lists=$work/lists" -o "APT::Sandbox::User=root" -qq)
apt-get "${apt[@]}" update
(cd "$work/download" && apt-get "${apt[@]}" source --download-only libpng1.6 2>/dev/null)
# apt checked the files against the archive's signed index; the maintainer's key that
# dpkg-source would check them with is not on the machine.
dpkg-source -x "$work"/download/libpng1.6_*.dsc "$work/libpng" >/dev/null 2>&1
mkdir -p "$(dirname "$dir")"
rm -rf "$dir"
mv "$work/libpng" "$dir"
