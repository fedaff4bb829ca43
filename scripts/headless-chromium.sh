#!/bin/sh
# Usage: scripts/headless-chromium.sh PROFILE_DIR CHROMIUM_ARGUMENTS...
# Debian's Chromium without a display, as the tests and `make screenshot` run it: a fresh
# profile in PROFILE_DIR (made anew), nothing fetched or synced; without the sandbox only when
# run as root, which the sandbox refuses.
set -eu
profile=$1
shift
rm -rf "$profile"
mkdir -p "$profile"
set -- --headless --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$profile" "$@"
[ "$(id -u)" -eq 0 ] && set -- --no-sandbox "$@"
exec chromium "$@"
