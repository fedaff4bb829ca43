#!/bin/sh
# Installs the Debian packages that building and testing Lotmend need; does nothing (and
# says nothing) when they are all there.
set -eu

packages="
  cmake ninja-build g++ make pkg-config clang-format gettext python3 man-db
  libacl1-dev libattr1-dev acl attr
  libgtest-dev googletest
  libbenchmark-dev time bc
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n fonts-ipafont-gothic
  g++-mingw-w64-x86-64-posix wine wine64 locales fonts-wine icoutils librsvg2-bin
  clang libclang-rt-14-dev
"

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing:$missing"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null
