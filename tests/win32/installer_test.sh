#!/usr/bin/env bash
# Usage: installer_test.sh WORK RUNNER SETUP VERSION NEXT_SETUP NEXT_VERSION PUBLISHER ZIP ICON
#                          WINDOW_PROBE BOX_PROBE EXPLORER_RUN FIXTURES
# The per-user installer in a fresh Wine prefix of its own, made in WORK (with WORK/home as
# the home folder, which the prefix's Desktop and Documents link to): installed silently, its
# files, shortcuts and registry keys looked at where Windows finds them, both programs used as
# installed, upgraded in place by NEXT_SETUP, the older SETUP refused over it, and uninstalled
# with nothing left; then once more with another program as the default for .sim files and a
# survey saved in the program's folder, and once with another program the machine's default.
set -u
work=$1 runner=$2 setup=$3 version=$4 next_setup=$5 next_version=$6 publisher=$7 zip=$8
program_icon=$9 window_probe=${10} box_probe=${11} explorer_run=${12} fixtures=${13}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../cli/checks.sh"
for file in "$setup" "$next_setup" "$zip"; do
    [ -f "$file" ] || { echo "no $file: make package-windows builds it"; exit 1; }
done

rm -rf "$work"
mkdir -p "$work/home" "$work/zip"
export LOTMEND_WINEPREFIX="$work/prefix" HOME="$work/home"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
trap '"$runner" --stop; rm -rf "$work"' EXIT
"$runner" --start || { echo "cannot make the Wine prefix"; exit 1; }

# Every program is ended after a minute, so that an installer showing a page where the
# test expected none cannot hold the test.
run() { timeout -k 5 60 "$runner" "$@" </dev/null; }
crlf_to_lf() { tr -d '\r'; }
expand() { run cmd /c echo "$1" | crlf_to_lf; }  # a Windows path with %VARIABLES%
unix_path() { run winepath -u "$1" | crlf_to_lf; }
# A registry value's data, or "absent": reg_value KEY NAME (NAME "" is the default value,
# which reg shows as "(値の設定なし)", value not set, in a key without it).
reg_value() {
    local shown
    if [ -z "$2" ]; then shown=$(run reg query "$1" /ve 2>/dev/null); else
        shown=$(run reg query "$1" /v "$2" 2>/dev/null); fi || { echo absent; return; }
    iconv -f CP932 -t UTF-8 <<<"$shown" | crlf_to_lf |
        sed -n 's/^    .*    REG_[A-Z_]*    \(.*\)$/\1/p; s/^    .*    REG_[A-Z_]*$//p' |
        sed 's/^(値の設定なし)$/absent/'
}
reg_key() { run reg query "$1" >/dev/null 2>&1 && echo present || echo absent; }
reg_has() { [ "$(reg_value "$1" "$2")" = absent ] && echo absent || echo present; }  # KEY NAME
# Everything of the user's the installer may touch: the registry (but Wine's own passing
# settings, and its copy of the locale, which follows the language each program is started
# in) and the files (but the Temp folder, where an uninstaller runs a copy of itself).
snapshot() {
    run reg export HKCU "$work/user.reg" /y >/dev/null 2>&1 || echo "cannot export HKCU"
    iconv -f UTF-16 -t UTF-8 "$work/user.reg" | crlf_to_lf |
        awk '/^\[/ { skip = index($0, "\\Software\\Wine\\Temporary System Parameters") ||
                         index($0, "_USER\\Control Panel\\International") ||
                         index($0, "_USER\\Keyboard Layout") }
             !skip'
    (cd "$work/prefix/drive_c/users" &&
        find . -path ./*/Temp -prune -o -type f -printf '%p %s %T@\n' -o -print | sort)
}

classes='HKCU\Software\Classes'
progid=Lotmend.sim
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lotmend'
folder_win="$(expand '%LOCALAPPDATA%')\\Programs\\Lotmend"
folder=$(unix_path "$folder_win")
start_menu=$(unix_path "$(expand '%APPDATA%')\\Microsoft\\Windows\\Start Menu\\Programs")
send_to=$(unix_path "$(expand '%APPDATA%')\\Microsoft\\Windows\\SendTo")
# The shortcuts land in the prefix itself, not behind one of its links to the home folder.
prefix_real=$(realpath "$work/prefix")
for place in "$folder" "$start_menu" "$send_to"; do
    case "$(realpath -m "$place")" in
    "$prefix_real"/drive_c/users/*) ;;
    *) echo "$place is outside the prefix: the test would write there"; exit 1 ;;
    esac
done

# It asks for no administrator, and shows the programs' icon.
manifest=$(wrestool -x --raw -t 24 "$setup")
[[ $manifest == *'<requestedExecutionLevel level="asInvoker"'* ]]
check "the installer's manifest asks for no elevation" 0 $?
icon="$work/setup.ico"
wrestool -x -t 14 "$setup" >"$icon"
# The resource holds the programs' icon file whole, padded.
check "the installer shows the programs' icon" "" \
    "$(cmp -n "$(stat -c %s "$program_icon")" "$icon" "$program_icon" 2>&1)"

# The ZIP's files: what the installer must put into the folder, byte for byte.
(cd "$work/zip" && cmake -E tar xf "$zip")
zipped="$work/zip/$(basename "$zip" .zip)"
installed_files() { (cd "$folder" 2>/dev/null && ls -A | tr '\n' ' '); }
check_installed() {  # check_installed WHEN VERSION
    local file
    check "$1: the folder holds the programs, README.txt and the uninstaller" \
        "README.txt lotmend-clean.exe lotmend.exe uninstall.exe " "$(installed_files)"
    for file in lotmend.exe lotmend-clean.exe README.txt; do
        check "$1: $file as in the ZIP" "" "$(cmp "$zipped/$file" "$folder/$file" 2>&1)"
    done
    check "$1: one folder in Programs" "Lotmend " "$(ls -A "$folder/.." | tr '\n' ' ')"
    check "$1: one entry in Apps & features" "Lotmend" "$(run reg query \
        'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s | crlf_to_lf |
        sed -n 's/^    DisplayName    REG_SZ    //p')"
    check "$1: its version" "$2" "$(reg_value "$uninstall_key" DisplayVersion)"
    check "$1: one shortcut in the Start menu" "Lotmend.lnk" "$(ls "$start_menu" | grep -i lotmend)"
    check "$1: one shortcut in Send to" "Lotmend.lnk" "$(ls "$send_to" | grep -i lotmend)"
}
# lnkinfo's field: link_field LINK NAME
link_field() { lnkinfo "$1" | sed -n "s/^\t$2[[:space:]]*: //p"; }
check_link() {  # check_link WHERE LINK
    check "$1: the shortcut starts the window" "$folder_win\\lotmend.exe" \
        "$(link_field "$2" 'Local path')"
    check "$1: the shortcut gives no argument of its own" "" \
        "$(link_field "$2" 'Command line arguments')"
}

surveys="$work/prefix/drive_c/測量 2024"
mkdir -p "$surveys"
cp "$fixtures/survey.sim" "$surveys/画地 一.sim"
cp "$fixtures/survey.sim" "$surveys/画地 二.sim"
surveys_win='C:\測量 2024'
# Another program offers to open .sim files too; it must keep its place.
run reg add "$classes\\.sim\\OpenWithProgids" /v Other.sim /t REG_NONE /f >/dev/null 2>&1
before=$(snapshot)

# --- A silent install on a Japanese desktop.
run "$setup" /S
check "install: status" 0 $?
check_installed install "$version"
check_link "Start menu" "$start_menu/Lotmend.lnk"
check_link "Send to" "$send_to/Lotmend.lnk"
check "install: its name" Lotmend "$(reg_value "$uninstall_key" DisplayName)"
check "install: its publisher" "$publisher" "$(reg_value "$uninstall_key" Publisher)"
check "install: its icon" "$folder_win\\lotmend.exe,0" "$(reg_value "$uninstall_key" DisplayIcon)"
kib=$((($(stat -c %s "$folder"/* | paste -sd+)) / 1024))
size=$(reg_value "$uninstall_key" EstimatedSize)  # 0x... (or absent)
[[ $size == 0x* ]] && [ $((size)) -ge $((kib - 4)) ] && [ $((size)) -le "$kib" ]  # each file rounded down
check "install: its size ($size KiB of $kib)" 0 $?
check "install: its uninstaller" "\"$folder_win\\uninstall.exe\"" \
    "$(reg_value "$uninstall_key" UninstallString)"
check "install: the .sim type's name" "SIMA ファイル" "$(reg_value "$classes\\$progid" "")"
check "install: the .sim type's icon" "$folder_win\\lotmend.exe,0" \
    "$(reg_value "$classes\\$progid\\DefaultIcon" "")"
check "install: its open command" "\"$folder_win\\lotmend.exe\" \"%1\"" \
    "$(reg_value "$classes\\$progid\\shell\\open\\command" "")"
check "install: Lotmend in Open with" present "$(reg_has "$classes\\.sim\\OpenWithProgids" $progid)"
check "install: the other program still in Open with" present \
    "$(reg_has "$classes\\.sim\\OpenWithProgids" Other.sim)"
check "install: Lotmend the default for .sim, which had none" $progid \
    "$(reg_value "$classes\\.sim" "")"
for key in 'HKLM\Software\Classes\.sim' "HKLM\\Software\\Classes\\$progid" \
    'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lotmend'; do
    check "install: nothing for the machine ($key)" absent "$(reg_key "$key")"
done

# The installed programs at work: lotmend-clean.exe cleans a file.
run "$folder/lotmend-clean.exe" "$surveys_win\\画地 一.sim" "$surveys_win\\整理済み.sim" >/dev/null
check "installed lotmend-clean.exe: status" 0 $?
check "installed lotmend-clean.exe: the cleaned file" "" \
    "$(cmp "$fixtures/survey.cleaned.sim" "$surveys/整理済み.sim" 2>&1)"
rm -f "$surveys/整理済み.sim"

# The window as Explorer starts it: the probe reads its footer and input box, and closes it.
window_shows() {  # window_shows WHAT EXPECTED_INPUT_BOX
    local shown
    shown=$(run "$window_probe" | crlf_to_lf) || { check "$1: the window opens" 0 1; return; }
    check "$1: the window's footer" "Version: $version" "$(sed -n 1p <<<"$shown")"
    check "$1: the window's input box" "$2" "$(sed -n 2p <<<"$shown")"
}
# Open with > Lotmend, or a double click: the shell runs the type's open command.
run "$explorer_run" open $progid "$surveys_win\\画地 一.sim"
check "open: started" 0 $?
window_shows open "$surveys_win\\画地 一.sim"
# Send to > Lotmend: Explorer starts the shortcut's program, in its folder, with the files.
target=$(link_field "$send_to/Lotmend.lnk" 'Local path')
(cd "$(unix_path "$(link_field "$send_to/Lotmend.lnk" 'Working directory')")" &&
    run "$target" "$surveys_win\\画地 一.sim" "$surveys_win\\画地 二.sim") &
sent=$!
window_shows "send to" "\"$surveys_win\\画地 一.sim\" \"$surveys_win\\画地 二.sim\""
wait $sent

# Refusals: changes_nothing WHAT STATUS COMMAND... runs COMMAND, which must end with STATUS
# and leave everything as it was.
changes_nothing() {
    local what=$1 expected=$2 earlier
    shift 2
    earlier=$(snapshot)
    "$@"
    check "$what: refused" "$expected" $?
    check "$what: nothing changed" "" "$(diff <(echo "$earlier") <(snapshot))"
}
# with_lotmend_open COMMAND...: runs COMMAND while the installed window is open.
with_lotmend_open() {
    local window status
    run "$folder/lotmend.exe" &
    window=$!
    run "$window_probe" --leave-open >/dev/null || echo "the installed window did not open"
    "$@"
    status=$?
    run "$window_probe" >/dev/null
    wait $window
    return $status
}
# with_box CAPTION TEXT PROGRAM...: runs PROGRAM, which must show that message box.
with_box() {
    local caption=$1 text=$2 program
    shift 2
    run "$@" &
    program=$!
    check "the message of $(basename "$1")" "$caption"$'\n'"$text" \
        "$(run "$box_probe" | crlf_to_lf)"
    wait $program
}
uninstall() { run "$explorer_run" wait "$(reg_value "$uninstall_key" QuietUninstallString)"; }

# A running program can be neither replaced nor removed.
changes_nothing "upgrade while Lotmend runs" 4 with_lotmend_open run "$next_setup" /S

# --- The next version over it: in place.
run "$next_setup" /S
check "upgrade: status" 0 $?
check_installed upgrade "$next_version"
check "upgrade: Lotmend still the default for .sim" $progid "$(reg_value "$classes\\.sim" "")"

# --- The older one over it: refused with a message in the user's language.
changes_nothing "older, Japanese" 3 with_box "Lotmend セットアップ" "このバージョン ($version) \
より新しい Lotmend $next_version がインストールされています。何も変更していません。

$version に戻すには、先に [設定] の [アプリ] で Lotmend $next_version をアンインストールしてください。" \
    "$setup"
LOTMEND_DISPLAY_LOCALE=C changes_nothing "older, English" 3 with_box "Lotmend Setup" \
    "Lotmend $next_version is installed, which is newer than this Lotmend $version. Nothing \
has been changed.

To go back to $version, first uninstall Lotmend $next_version in Settings > Apps." "$setup"
changes_nothing "older, silent" 3 run "$setup" /S

# --- Uninstalled silently, as Apps & features runs it: nothing left.
uninstall
check "uninstall: status" 0 $?
check "uninstall: everything as before the install" "" "$(diff <(echo "$before") <(snapshot))"

# --- Another program is the default for .sim files: it stays so. A survey saved in the
# program's folder stays too, and the folder with it.
run reg add "$classes\\.sim" /ve /d Other.sim /f >/dev/null 2>&1
before=$(snapshot)
run "$setup" /S
check "install beside a default: status" 0 $?
check "install beside a default: the other program stays the default" Other.sim \
    "$(reg_value "$classes\\.sim" "")"
check "install beside a default: Lotmend in Open with" present \
    "$(reg_has "$classes\\.sim\\OpenWithProgids" $progid)"
cp "$fixtures/survey.sim" "$folder/測量.sim"
changes_nothing "uninstall while Lotmend runs" 4 with_lotmend_open uninstall
uninstall
check "uninstall beside a default: status" 0 $?
check "uninstall: the survey in the program's folder kept" "" \
    "$(cmp "$fixtures/survey.sim" "$folder/測量.sim" 2>&1)"
# With the folders that hold it, it is all that is left.
rm "$folder/測量.sim"
rmdir "$folder" "$(dirname "$folder")"
check "uninstall beside a default: everything else as before" "" \
    "$(diff <(echo "$before") <(snapshot))"
# --- A program is the default for .sim files for the whole machine, none for the user: Lotmend
# does not take the user's default either.
run reg delete "$classes\\.sim" /ve /f >/dev/null 2>&1
run reg add 'HKLM\Software\Classes\.sim' /ve /d Other.sim /f >/dev/null 2>&1
before=$(snapshot)
run "$setup" /S
check "install beside the machine's default: status" 0 $?
check "install beside the machine's default: none for the user" absent \
    "$(reg_value "$classes\\.sim" "")"
check "install beside the machine's default: Lotmend in Open with" present \
    "$(reg_has "$classes\\.sim\\OpenWithProgids" $progid)"
uninstall
check "uninstall beside the machine's default: status" 0 $?
check "uninstall beside the machine's default: everything as before" "" \
    "$(diff <(echo "$before") <(snapshot))"

for name in 一 二; do
    check "the surveys opened are unchanged ($name)" "" \
        "$(cmp "$fixtures/survey.sim" "$surveys/画地 $name.sim" 2>&1)"
done
check "nothing in the home folder" "" "$(ls -A "$HOME")"
finish
