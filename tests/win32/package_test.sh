#!/usr/bin/env bash
# Usage: package_test.sh ZIP RUNNER PROBE FIXTURES VERSION
# Unpacks the Windows package into a folder with a Japanese name and runs both of its
# programs from there under RUNNER (Wine): a cleaning by lotmend-clean.exe, and the window
# started, found by its title, its footer's version read and the window closed.
set -euo pipefail
zip=$1 runner=$2 probe=$3 fixtures=$4 version=$5
[ -f "$zip" ] || { echo "no package at $zip: make package-windows builds it"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

folder="$work/ロットメンド 試験"
mkdir "$folder"
(cd "$folder" && cmake -E tar xf "$zip")
programs="$folder/Lotmend-$version-win64"
for file in lotmend.exe lotmend-clean.exe README.txt; do
    [ -f "$programs/$file" ] || { echo "the package has no $file"; exit 1; }
done

cp "$fixtures/survey.sim" "$folder/画地.sim"
"$runner" "$programs/lotmend-clean.exe" "$folder/画地.sim" "$folder/整理済み.sim" >/dev/null ||
    { echo "lotmend-clean.exe failed with status $?"; exit 1; }
cmp "$fixtures/survey.cleaned.sim" "$folder/整理済み.sim" || { echo "wrong output"; exit 1; }

"$runner" "$programs/lotmend.exe" &
window=$!
shown=$("$runner" "$probe" | tr -d '\r') || { echo "the probe failed"; kill $window; exit 1; }
wait $window || { echo "lotmend.exe ended with status $?"; exit 1; }
if [ "$shown" != "Version: $version" ]; then
    echo "the window's footer shows '$shown', not 'Version: $version'"
    exit 1
fi
echo "package ok: cleaned a file and opened the window from $programs"
