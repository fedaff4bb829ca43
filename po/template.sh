#!/bin/sh
# Usage: po/template.sh TEMPLATE.pot
# Writes the template of the catalogues: every text the code hands to Translate or
# TranslatePlural (src/messages/Messages.h), with the translators' comments.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=Translate \
    --keyword=TranslatePlural:1,2 --add-comments=TRANSLATORS: --no-location --no-wrap \
    --package-name=Lotmend -o "$1" src/cli/*.cpp src/report/*.cpp
