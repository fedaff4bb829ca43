#!/usr/bin/env bash
# Usage: readme_options.sh LOTMEND_CLEAN README_TXT
# The Windows package's README.txt, in each of its languages, names the options of
# lotmend-clean --help and no other: every option it names is one --help names (by any of its
# spellings), and every option --help names it names, but "--", which a Windows user's file
# names seldom need and --help tells of.
set -u
clean=$1 readme=$2
source "$(dirname "$0")/checks.sh"

# The options of --help, one a line, each with all its spellings: "-i --in-place".
options=$(LC_ALL=C.UTF-8 "$clean" --help |
    grep -oP '^ {2,6}\K(-[a-zA-Z], )?--?[a-zA-Z][a-zA-Z-]*' | sed 's/, / /')
check "--help names options" 1 "$(($(wc -l <<< "$options") >= 5))"

# The options a text names: words that start with - and a letter.
named() { grep -oP '(?<![\w@/-])--?[a-zA-Z][a-zA-Z-]*' <<< "$1" | sort -u; }

japanese=$(sed -n '/^\[日本語\]$/,/^\[English\]$/p' "$readme")
english=$(sed -n '/^\[English\]$/,$p' "$readme")
for language in japanese english; do
    text=${!language}
    check "README.txt has its $language part" 1 "$(($(wc -l <<< "$text") > 10))"
    for option in $(named "$text"); do
        grep -qxE -- "(\S+ )?$option|$option \S+" <<< "$options"
        check "README.txt ($language) names $option, which --help names" 0 $?
    done
    while read -r spellings; do
        found=no
        for spelling in $spellings; do
            named "$text" | grep -qx -- "$spelling" && found=yes
        done
        check "README.txt ($language) names $spellings" yes "$found"
    done <<< "$options"
done
finish
