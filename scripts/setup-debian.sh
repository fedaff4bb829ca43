#!/bin/sh
# Installs the Debian packages that building and testing Lotmend need; does nothing (and
# says nothing) when they are all there.
set -eu

# help2man makes the manual pages from --help; locales holds the sources of the Japanese
# locale the build makes for them and for the tests; libc-l10n the C library's own texts in
# Japanese (a file's error). nsis makes the Windows installer, whose test reads its shortcuts
# with liblnk-utils. Google Benchmark is for make bench only.
packages="
  cmake ninja-build g++ make pkg-config clang-format gettext python3 man-db help2man
  libacl1-dev libattr1-dev acl attr
  libgtest-dev googletest
  libbenchmark-dev time bc
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n fonts-ipafont-gothic
  g++-mingw-w64-x86-64-posix wine wine64 locales libc-l10n fonts-wine icoutils librsvg2-bin
  nsis liblnk-utils
  clang
  chromium
"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
updated=""

# Installs those of the packages named that are missing.
install_missing() {
    missing=""
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $package"
        fi
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    [ -n "$updated" ] || { $sudo apt-get update -qq && updated=yes; }
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null
}

# shellcheck disable=SC2086 # one package a word
install_missing $packages
# The sanitizers' runtime of the clang installed: Debian names it by clang's major version.
clang_version=$(clang -dumpversion)
install_missing "libclang-rt-${clang_version%%.*}-dev"
