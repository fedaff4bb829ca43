#!/usr/bin/env bash
# Usage: catalogue_complete.sh SOURCE_DIR
# Compares po/ja.po with the texts of the code; msgcmp names every text that differs.
set -u
top=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$top/po/template.sh" "$work/lotmend.pot" || exit 1
status=0
# Every text of the code has a translation (an empty or fuzzy one is none): `make po` adds
# the new ones to ja.po, to be translated.
msgcmp "$top/po/ja.po" "$work/lotmend.pot" || status=1
# No translation of a text the code no longer has.
msgcmp --use-untranslated "$work/lotmend.pot" "$top/po/ja.po" || status=1
[ "$status" = 0 ] && echo "po/ja.po translates every text of the code, and no other"
exit $status
