#!/usr/bin/env bash
# Usage: cli_others_files.sh LOTMEND_CLEAN FIXTURES
# Files that other users share or reach: links planted in shared folders, access control
# lists and extended attributes, hard links, the same file named twice, devices. Run as root
# (as the tests are), the cases that need another user run as nobody (65534) with setpriv.
set -u
clean=$(realpath "$1") fixtures=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
source "$(dirname "$0")/checks.sh"
dup="$fixtures/duplicates.sim" cleaned="$fixtures/duplicates.cleaned.sim"

as_user() {  # as_user UID COMMAND...: root, or another user with no groups
    if [ "$1" = 0 ]; then "${@:2}"; else setpriv --reuid="$1" --regid="$1" --clear-groups "${@:2}"; fi
}
listing() { (cd "$1" && ls -A | tr '\n' ' ' | sed 's/ $//'); }

# A link in a sticky folder that everyone may write to is followed only when it belongs to the
# one running the program or to the folder's owner, whatever fs.protected_symlinks says here;
# another user's link is refused before anything is written. Outside such a folder, any link
# is followed. Fields: name | folder mode | folder owner | link owner | runner | form | followed
planted_links="
root, nobody's link in a shared folder|1777|0|65534|0|pair|no
root, nobody's link in a shared folder, -o|1777|0|65534|0|folder|no
root, nobody's link in a shared folder, -i|1777|0|65534|0|in-place|no
nobody, another user's link in root's shared folder|1777|0|4242|65534|pair|no
nobody, root's link in root's shared folder|1777|0|0|65534|pair|yes
nobody, its own link|1777|0|65534|65534|pair|yes
root, nobody's link in nobody's shared folder|1777|65534|65534|0|pair|yes
root, nobody's link in a folder without the sticky bit|0777|0|65534|0|pair|yes
root, nobody's link in a sticky folder only its group may write|1770|0|65534|0|pair|yes"
while IFS='|' read -r name mode folder_owner link_owner runner form followed; do
    [ -n "$name" ] || continue
    case_dir="$work/links" && rm -rf "$case_dir" && mkdir -p "$case_dir/private"
    mkdir "$case_dir/shared" && chmod "$mode" "$case_dir/shared"
    chown "$folder_owner" "$case_dir/shared"
    chmod 777 "$case_dir" "$case_dir/private"
    cp "$dup" "$case_dir/private/precious.sim" && chmod 666 "$case_dir/private/precious.sim"
    cp "$dup" "$case_dir/out.sim" && chmod 644 "$case_dir/out.sim"
    ln -s ../private/precious.sim "$case_dir/shared/out.sim"
    chown -h "$link_owner" "$case_dir/shared/out.sim"
    case $form in
        pair) args=("$case_dir/out.sim" "$case_dir/shared/out.sim") ;;
        folder) args=(-o "$case_dir/shared" "$case_dir/out.sim") ;;
        in-place) args=(-i "$case_dir/shared/out.sim") ;;
    esac
    err=$(cd "$case_dir" && LANG=C as_user "$runner" "$clean" -q "${args[@]}" 2>&1 >/dev/null)
    status=$?
    if [ "$followed" = yes ]; then
        check "$name: status" 0 "$status"
        check "$name: the link's target cleaned" "" "$(cmp "$cleaned" "$case_dir/private/precious.sim" 2>&1)"
    else
        check "$name: status" 1 "$status"
        [[ $err == *"shared/out.sim: ファイル \"$case_dir/shared/out.sim\" は、だれでも書き込めるフォルダーにある他のユーザーのシンボリックリンクです。"* ]]
        check "$name: the refusal names the link ($err)" 0 $?
        check "$name: the link's target kept" "" "$(cmp "$dup" "$case_dir/private/precious.sim" 2>&1)"
    fi
    [ -L "$case_dir/shared/out.sim" ]; check "$name: the link stays a link" 0 $?
    check "$name: nothing else left" "precious.sim" "$(listing "$case_dir/private")"
    check "$name: nothing left in the shared folder" "out.sim" "$(listing "$case_dir/shared")"
done <<< "$planted_links"

# The new file keeps the old one's access control list and extended attributes: no one gains
# access, no one loses it.
mkdir "$work/acl" && cp "$dup" "$work/acl/f.sim" && chmod 640 "$work/acl/f.sim"
if setfacl -m u:65534:rw,g::r,m::rw "$work/acl/f.sim" 2>/dev/null; then
    before=$(getfacl -cp "$work/acl/f.sim")
    "$clean" -q -i "$work/acl/f.sim"; status=$?
    check "ACL: status" 0 "$status"
    check "ACL: cleaned" "" "$(cmp "$cleaned" "$work/acl/f.sim" 2>&1)"
    check "ACL: kept" "$before" "$(getfacl -cp "$work/acl/f.sim")"
    check "ACL: mode" 660 "$(stat -c %a "$work/acl/f.sim")"
    chmod 755 "$work/acl"
    as_user 65534 test -w "$work/acl/f.sim"; check "ACL: the user it names may still write it" 0 $?
else
    echo "SKIP ACL: the file system of $work has no access control lists"
fi
cp "$dup" "$work/acl/x.sim"
if setfattr -n user.survey -v "area 7" "$work/acl/x.sim" 2>/dev/null; then
    setfattr -n user.empty "$work/acl/x.sim"
    before=$(getfattr -d "$work/acl/x.sim" 2>&1)
    "$clean" -q -i "$work/acl/x.sim"; status=$?
    check "attributes: status" 0 "$status"
    check "attributes: cleaned" "" "$(cmp "$cleaned" "$work/acl/x.sim" 2>&1)"
    check "attributes: kept" "$before" "$(getfattr -d "$work/acl/x.sim" 2>&1)"
else
    echo "SKIP attributes: the file system of $work has no user attributes"
fi

# A folder's default access list gives every new file in it the list's entries, the run's
# temporary file too; the replaced file has exactly the old one's access all the same: none of
# the inherited entries, and the old file's own list, mask included, where it had one.
# Fields: name | the file's mode | its own list ("-": none) | form | runner
default_acl_cases="
-i, no list of its own|660|-|in-place|0
-i, a list of its own|660|u:4242:r|in-place|0
-i, a list whose mask narrows the group|660|u:4242:rw,g::rw,m::r|in-place|0
-i, a batch of two|660|-|batch|0
the two-file form onto an existing file|660|-|pair|0
-i by the owner, another user|660|-|in-place|65534
the two-file form onto a file its owner may write, not read|220|u:4242:w|pair|65534"
mkdir "$work/default-acl" && chmod 777 "$work/default-acl"
if setfacl -d -m u:65534:rwx "$work/default-acl" 2>/dev/null; then
    while IFS='|' read -r name mode own form runner; do
        [ -n "$name" ] || continue
        d="$work/default-acl" && rm -f "$d"/*.sim
        cp "$dup" "$d/f.sim" && cp "$dup" "$d/g.sim" && setfacl -b "$d/f.sim" "$d/g.sim"
        chmod "$mode" "$d/f.sim" && chmod 660 "$d/g.sim"
        [ "$own" = - ] || setfacl -m "$own" "$d/f.sim"
        [ "$runner" = 0 ] || chown "$runner:$runner" "$d/f.sim" "$d/g.sim"
        before=$(getfacl -cp "$d/f.sim") mode_before=$(stat -c %a "$d/f.sim")
        nobody_before=$(as_user 65534 cat "$d/f.sim" >/dev/null 2>&1; echo $?)
        case $form in
            in-place) args=(-i "$d/f.sim") ;;
            batch) args=(-i "$d/f.sim" "$d/g.sim") ;;
            pair) args=("$dup" "$d/f.sim") ;;
        esac
        as_user "$runner" "$clean" -q "${args[@]}"; status=$?
        check "default ACL, $name: status" 0 "$status"
        check "default ACL, $name: cleaned" "" "$(cmp "$cleaned" "$d/f.sim" 2>&1)"
        check "default ACL, $name: mode" "$mode_before" "$(stat -c %a "$d/f.sim")"
        check "default ACL, $name: access exactly as before" "$before" "$(getfacl -cp "$d/f.sim")"
        check "default ACL, $name: nobody's access as before" "$nobody_before" \
            "$(as_user 65534 cat "$d/f.sim" >/dev/null 2>&1; echo $?)"
        [ "$form" = batch ] && check "default ACL, $name: the other file's access as before" \
            "$(printf 'user::rw-\ngroup::rw-\nother::---')" "$(getfacl -cp "$d/g.sim")"
    done <<< "$default_acl_cases"
    # A file that could not keep its group takes no entry from the folder's list either.
    d="$work/default-acl" && rm -f "$d"/*.sim
    cp "$dup" "$d/f.sim" && setfacl -b "$d/f.sim" && chmod 666 "$d/f.sim"
    as_user 65534 "$clean" -q -i "$d/f.sim" 2>/dev/null
    check "default ACL, group not kept: narrowed" "600 65534" "$(stat -c '%a %u' "$d/f.sim")"
    check "default ACL, group not kept: no list" "" "$(getfacl -cps "$d/f.sim" 2>/dev/null)"
else
    echo "SKIP default ACL: the file system of $work has no access control lists"
fi

# An attribute that the one running may read but not set (a file capability, for another
# user than root) cannot be kept: the run names it.
mkdir "$work/caps" && chmod 777 "$work/caps"
cp "$dup" "$work/caps/f.sim" && chown 65534:65534 "$work/caps/f.sim"
if command -v setcap >/dev/null && setcap cap_net_raw+p "$work/caps/f.sim" 2>/dev/null; then
    out=$(as_user 65534 "$clean" -q -i "$work/caps/f.sim" 2>&1); status=$?
    check "attribute not kept: status" 0 "$status"
    check "attribute not kept: cleaned" "" "$(cmp "$cleaned" "$work/caps/f.sim" 2>&1)"
    check "attribute not kept: named" \
        "lotmend-clean: ファイル \"$work/caps/f.sim\" の拡張属性 (security.capability)を新しいファイルに引き継げませんでした" \
        "$out"
else
    echo "SKIP attribute not kept: no file capabilities here"
fi

# Where the owner's group cannot be given (nobody rewrites root's file in a folder it may
# write to), the group's and others' access goes, and so does an access list, whose group
# entry would serve nobody's group; the run says so on one line.
mkdir "$work/owner" && chmod 777 "$work/owner"
for acl in "" "u:4242:rw"; do
    name="owner not kept${acl:+, with an ACL}"
    cp "$dup" "$work/owner/f.sim" && chmod 666 "$work/owner/f.sim"
    lost="所有者、グループ"
    if [ -n "$acl" ]; then
        setfacl -m "$acl" "$work/owner/f.sim" 2>/dev/null || { echo "SKIP $name: no ACLs"; continue; }
        lost="$lost、アクセス制御リスト (ACL)"
    fi
    out=$(LANG=C as_user 65534 "$clean" -q -i "$work/owner/f.sim" 2>&1); status=$?
    check "$name: status" 0 "$status"
    check "$name: cleaned" "" "$(cmp "$cleaned" "$work/owner/f.sim" 2>&1)"
    check "$name: narrowed" "600 65534" "$(stat -c '%a %u' "$work/owner/f.sim")"
    check "$name: no list left" "" "$(getfacl -cps "$work/owner/f.sim" 2>/dev/null)"
    check "$name: said on one line" \
        "lotmend-clean: ファイル \"$work/owner/f.sim\" の${lost}を新しいファイルに引き継げませんでした。アクセス権は広げずに狭めました" \
        "$out"
    rm -f "$work/owner/f.sim"
done

# A cleaned file is a new one: other hard links to the old one keep its text. A check, and a
# file that cleaning leaves as it is, touch no link.
mkdir "$work/hard" && cd "$work/hard" || exit 1
cp "$dup" dirty.sim && ln dirty.sim dirty-link.sim
cp "$fixtures/../../cleaning/fixtures/survey.cleaned.sim" clean.sim && ln clean.sim clean-link.sim
"$clean" -q --check dirty.sim >/dev/null
check "hard link, check: still one file" 2 "$(stat -c %h dirty.sim)"
"$clean" -q -i clean.sim dirty.sim
check "hard link, unchanged: still one file" 2 "$(stat -c %h clean.sim)"
check "hard link, cleaned: a new file" 1 "$(stat -c %h dirty.sim)"
check "hard link, cleaned: cleaned" "" "$(cmp "$cleaned" dirty.sim 2>&1)"
check "hard link, cleaned: the other link keeps the old text" "" "$(cmp "$dup" dirty-link.sim 2>&1)"

# One file named twice to -i, by any name or link, is cleaned once and told once, and its
# other name is said to be one.
printf 'D00,1,x,1,\r\nB01,1,P1,\r\nB01,2,P2,\r\nB01,1,P1,\r\nB01,1,P1,\r\nD99,\r\n' > "$work/twice.orig"
printf 'D00,1,x,1,\r\nB01,1,P1,\r\nB01,2,P2,\r\nD99,\r\n' > "$work/twice.once"
twice_cases="
the same name|t.sim t.sim
another spelling|t.sim ./t.sim
a symbolic link|t.sim sym.sim
a hard link|hard.sim t.sim
through a linked folder|t.sim dir/t.sim"
while IFS='|' read -r name files; do
    [ -n "$name" ] || continue
    rm -rf "$work/twice" && mkdir "$work/twice" && cd "$work/twice" || exit 1
    cp "$work/twice.orig" t.sim && ln -s t.sim sym.sim && ln t.sim hard.sim && ln -s . dir
    read -ra argv <<< "$files"
    out=$(LANG=C "$clean" -i "${argv[@]}" 2>"$work/twice.err"); status=$?
    check "twice, $name: status" 0 "$status"
    check "twice, $name: cleaned once" "" "$(cmp "$work/twice.once" "${argv[0]}" 2>&1)"
    check "twice, $name: told once" 1 "$(grep -c '重複の削除が終了しました' <<< "$out")"
    # A second name of the file is said to be one, on standard error; the same name is not.
    said=$(cat "$work/twice.err")
    expected="lotmend-clean: ${argv[1]} is another name of ${argv[0]}: cleaned once"
    [ "${argv[0]}" = "${argv[1]}" ] && expected=""
    check "twice, $name: the other name told" "$expected" "$said"
done <<< "$twice_cases"
cd "$work" || exit 1
mkdir -p twice-o/out && cp "$dup" twice-o/a.sim
out=$(LANG=C "$clean" -q -o twice-o/out twice-o/a.sim ./twice-o/a.sim 2>&1); status=$?
check "twice, -o still refuses two inputs of one name" "2:lotmend-clean: twice-o/a.sim and ./twice-o/a.sim would both be written to twice-o/out/a.sim" "$status:$out"

# A device or a pipe as the output is written in place, also through /dev/stdout.
out=$("$clean" -q "$dup" /dev/stdout 2>/dev/null | cmp - "$cleaned" 2>&1); status=${PIPESTATUS[0]}
check "/dev/stdout, a pipe: status" 0 "$status"
check "/dev/stdout, a pipe: the cleaned bytes" "" "$out"
"$clean" -q "$dup" /dev/stdout > "$work/stdout.sim" 2>/dev/null
check "/dev/stdout, a file: the cleaned bytes" "" "$(cmp "$cleaned" "$work/stdout.sim" 2>&1)"
"$clean" -q "$dup" /dev/null >/dev/null 2>&1; check "/dev/null: status" 0 $?
check "/dev/null: still a device" "character special file" "$(stat -c %F /dev/null)"
mkfifo "$work/fifo"
cat "$work/fifo" > "$work/from-fifo" &
"$clean" -q "$dup" "$work/fifo" >/dev/null; status=$?
wait
check "a named pipe: status" 0 "$status"
check "a named pipe: the cleaned bytes" "" "$(cmp "$cleaned" "$work/from-fifo" 2>&1)"

finish
