"""Usage: page_holds_help.py PAGE < HELP

Prints each paragraph of the --help text HELP that the manual page PAGE (roff) does not
hold, word for word; prints nothing when it holds them all. The usage paragraph is held as
the page's synopsis: each of its lines without its "Usage:" or "or:" word. Whitespace and
roff's fonts and escapes do not count."""
import re
import sys


def words(text):
    return " ".join(text.split())


def page_text(roff):
    lines = []
    for line in roff.splitlines():
        if line.startswith(".\\\""):
            continue
        if line.startswith("."):  # a request: its arguments are text (.B NAME), the rest not
            line = line.split(" ", 1)[1] if " " in line and line[1:3] in ("B ", "I ") else ""
        lines.append(line)
    text = "\n".join(lines)
    text = re.sub(r"\\f[BIRP]|\\[,/&]", "", text)
    return words(text.replace("\\-", "-").replace("\\(aq", "'").replace("\\e", "\\"))


def main():
    page = page_text(open(sys.argv[1], encoding="utf-8").read())
    for paragraph in sys.stdin.read().split("\n\n"):
        lines = paragraph.strip("\n").split("\n")
        usage = re.match(r"^\S+: lotmend-clean ", lines[0])
        if usage:  # the synopsis: each form without its heading word
            wanted = [re.sub(r"^\s*\S+:\s+", "", line) for line in lines]
        elif re.match(r"^\S+:$", lines[0]):  # a heading the page has as a section's
            wanted = ["\n".join(lines[1:])]
        else:
            wanted = [paragraph]
        for text in wanted:
            if words(text) not in page:
                print(words(text))


main()
