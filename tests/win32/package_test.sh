#!/usr/bin/env bash
# Usage: package_test.sh ZIP RUNNER PROBE FIXTURES VERSION
# Unpacks the Windows package into a folder with a Japanese name and runs both of its
# programs from there under RUNNER (Wine): a cleaning by lotmend-clean.exe, and the window
# started with a file given to it as a dropped file gives it, found by its title, its
# footer's version and its input box read, and the window closed. README.txt must open in
# any Notepad: UTF-8 with a byte-order mark, CR LF line ends only.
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

readme="$programs/README.txt"
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
    { echo "README.txt does not start with the UTF-8 byte-order mark"; exit 1; }
iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null || { echo "README.txt is not UTF-8"; exit 1; }
line_feeds=$(tr -cd '\n' <"$readme" | wc -c)
returns=$(tr -cd '\r' <"$readme" | wc -c)
crlf=$(grep -c $'\r$' "$readme" || true)
if [ "$line_feeds" -eq 0 ] || [ "$returns" -ne "$crlf" ] || [ "$line_feeds" -ne "$crlf" ] ||
    [ -n "$(tail -c 1 "$readme" | tr -d '\n')" ]; then
    echo "README.txt has line ends other than CR LF ($line_feeds LF, $returns CR, $crlf CR LF)"
    exit 1
fi

cp "$fixtures/survey.sim" "$folder/画地.sim"
"$runner" "$programs/lotmend-clean.exe" "$folder/画地.sim" "$folder/整理済み.sim" >/dev/null ||
    { echo "lotmend-clean.exe failed with status $?"; exit 1; }
cmp "$fixtures/survey.cleaned.sim" "$folder/整理済み.sim" || { echo "wrong output"; exit 1; }

# A name with Hangul, which code page 932 cannot spell, given relative to the current folder,
# and a second argument, which the window ignores.
given="画地 측량.sim"
cp "$fixtures/survey.sim" "$folder/$given"
(cd "$folder" && exec "$runner" "$programs/lotmend.exe" "$given" second.sim) &
window=$!
shown=$("$runner" "$probe" | tr -d '\r') || { echo "the probe failed"; kill $window; exit 1; }
wait $window || { echo "lotmend.exe ended with status $?"; exit 1; }
footer=$(sed -n 1p <<<"$shown")
input=$(sed -n 2p <<<"$shown")
if [ "$footer" != "Version: $version" ]; then
    echo "the window's footer shows '$footer', not 'Version: $version'"
    exit 1
fi
expected=$("$runner" winepath -w "$folder/$given" | tr -d '\r')  # the file's Windows path
if [ "$input" != "$expected" ]; then
    echo "the window's input box shows '$input', not '$expected'"
    exit 1
fi
echo "package ok: cleaned a file and opened the window from $programs"
