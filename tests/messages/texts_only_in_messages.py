#!/usr/bin/env python3
"""Fails when a string literal outside src/messages holds Japanese: the texts that are Japanese
in every language live in src/messages alone, and the others are English keys of po/ja.po.

Usage: texts_only_in_messages.py SRC_FOLDER
"""
import pathlib
import re
import sys

JAPANESE = re.compile("[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]")
LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')
# Names, not texts: the fonts the form asks for, and the log's prefix that the English help
# quotes as the log prints it.
ALLOWED = {
    ("form/FormDescription.h", "ＭＳ Ｐゴシック"),
    ("qt/FormFont.cpp", "IPA Pゴシック"),
    ("cli/HelpText.cpp", "画地:NAME"),
}


def code_of(text):
    """The text with its comments blanked, its literals kept."""
    out, at = [], 0
    token = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'', re.S)
    for match in token.finditer(text):
        out.append(text[at:match.start()])
        piece = match.group(0)
        out.append(re.sub(r"[^\n]", " ", piece) if piece.startswith("/") else piece)
        at = match.end()
    out.append(text[at:])
    return "".join(out)


def main(src):
    root = pathlib.Path(src)
    found = []
    for path in sorted(root.rglob("*")):
        relative = path.relative_to(root).as_posix()
        if path.suffix not in (".h", ".cpp") or relative.startswith("messages/"):
            continue
        code = code_of(path.read_text(encoding="utf-8"))
        for number, line in enumerate(code.splitlines(), 1):
            for literal in LITERAL.findall(line):
                if not JAPANESE.search(literal):
                    continue
                if any(relative == file and text in literal for file, text in ALLOWED):
                    continue
                found.append(f"src/{relative}:{number}: {literal}")
    if found:
        print("Japanese texts outside src/messages:")
        print("\n".join(found))
        return 1
    print("every Japanese text of the code is in src/messages")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
