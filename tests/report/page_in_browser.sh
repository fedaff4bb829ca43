#!/usr/bin/env bash
# Usage: page_in_browser.sh LOTMEND_CLEAN SOURCE_DIR WORK_DIR
# lotmend-clean --html in each of its forms, and its page rendered by Chromium, headless: the
# DOM holds a drawing per file and an outline per parcel, no name became markup, and the
# screenshot shows a drawn page.
set -u
clean=$1
top=$2
work=$(realpath -m "$3")
. "$top/tests/cli/checks.sh"
rm -rf "$work"
mkdir -p "$work"
known=$top/tests/survey/fixtures/known-geometry.sim
survey=$top/tests/cleaning/fixtures/survey.sim
markup=$top/tests/report/fixtures/markup-names.sim

# A fresh profile in the build folder.
browser() { "$top/scripts/headless-chromium.sh" "$work/chromium" "$@" 2>>"$work/chromium.log"; }

count() { grep -o -- "$1" "$2" | wc -l; }

# --check: nothing written but the page.
"$clean" --check --html="$work/check.html" "$known" "$survey" "$markup" >/dev/null
check "--check exit status" 1 $?
check "--check page's files" 3 "$(count '<section class="file">' "$work/check.html")"

# INPUT OUTPUT: the cleaned copy is the same as without a page.
"$clean" "$known" "$work/plain.sim" >/dev/null
"$clean" --html="$work/pair.html" "$known" "$work/pair.sim" >/dev/null
check "INPUT OUTPUT exit status" 0 $?
check "INPUT OUTPUT cleaned copy" "$(cksum <"$work/plain.sim")" "$(cksum <"$work/pair.sim")"
check "INPUT OUTPUT page's files" 1 "$(count '<section class="file">' "$work/pair.html")"
# Standard input, read once, is on the page too.
"$clean" --html="$work/stdin.html" - "$work/stdin.sim" <"$known" >/dev/null
check "standard input's page" 2 "$(count 'line 25: \|line 30: ' "$work/stdin.html")"

# -i: the page shows what was removed although the files were replaced by then.
mkdir "$work/in-place"
cp "$known" "$survey" "$work/in-place/"
"$clean" -q -i --html="$work/in-place.html" "$work/in-place/known-geometry.sim" \
    "$work/in-place/survey.sim" >/dev/null
check "-i exit status" 0 $?
check "-i files cleaned" "$(cksum <"$work/plain.sim")" \
    "$(cksum <"$work/in-place/known-geometry.sim")"
check "-i page's removed lines" 2 "$(count 'line 25: \|line 30: ' "$work/in-place.html")"
check "-i page's files" 2 "$(count '<section class="file">' "$work/in-place.html")"

# -o DIR, with a file that fails: the page names it with its error.
mkdir "$work/out"
"$clean" -q -o "$work/out" --html="$work/out.html" "$known" "$work/missing.sim" >/dev/null 2>&1
check "-o exit status" 1 $?
check "-o page's files" 2 "$(count '<section class="file">' "$work/out.html")"
check "-o page's failed file" 1 "$(count 'class="error">not read: [^<]*missing.sim' "$work/out.html")"
# A page replaces the page of an earlier run.
"$clean" -q -o "$work/out" --html="$work/out.html" "$known" >/dev/null 2>&1
check "-o page replaced" 1 "$(count '<section class="file">' "$work/out.html")"

# Never over a survey: a file of the run, or any file that is not a page, is refused before
# anything is written; so is "--html FILE", which would take a survey for the page.
cp "$survey" "$work/other.sim"
before=$(cksum <"$work/other.sim")
"$clean" --html="$work/other.sim" "$known" "$work/refused.sim" 2>/dev/null
check "a survey as the page: exit status" 2 $?
check "a survey as the page: kept" "$before" "$(cksum <"$work/other.sim")"
check "a survey as the page: nothing written" "no" "$([ -e "$work/refused.sim" ] && echo yes || echo no)"
"$clean" --html="$work/new.sim" "$known" "$work/new.sim" 2>/dev/null
check "the run's output as the page" 2 $?
"$clean" --html "$work/unnamed.html" "$known" "$work/refused.sim" 2>/dev/null
check "--html without =" 2 $?
check "--html without =: nothing written" "no" \
    "$([ -e "$work/unnamed.html" ] || [ -e "$work/refused.sim" ] && echo yes || echo no)"

# The page in the browser: its DOM, after parsing.
browser --dump-dom "file://$work/check.html" >"$work/check.dom"
check "DOM: a drawing per file" 3 "$(count '<svg class="drawing"' "$work/check.dom")"
check "DOM: an outline per parcel" 11 "$(count '<polygon class="parcel' "$work/check.dom")"
check "DOM: no script" 0 "$(count '<script' "$work/check.dom")"
check "DOM: no image" 0 "$(count '<img' "$work/check.dom")"
check "DOM: the name <script>& as text" 3 "$(count '&lt;script&gt;&amp;' "$work/check.dom")"
check "DOM: known areas" 1 "$(count '200.00 → 200.00' "$work/check.dom")"

# Its screenshot: a page with drawings on it, not a blank one.
browser --screenshot="$work/check.png" --window-size=900,1200 "file://$work/check.html" >/dev/null
read -r ink colours < <(python3 "$top/tests/report/png_ink.py" "$work/check.png")
check "screenshot drawn" yes "$([ "${ink:-0}" -gt 20000 ] && [ "${colours:-0}" -gt 50 ] && echo yes || echo "no: $ink pixels, $colours colours")"
finish
