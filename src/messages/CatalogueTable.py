#!/usr/bin/env python3
"""Usage: CatalogueTable.py CATALOGUE.mo TABLE.cpp NAME

Writes the translations of a compiled gettext catalogue (msgfmt's output, which has
already checked the .po file) as the C++ table NAME of Catalogue.h, sorted by the English
texts' bytes for a binary search. A plural entry is keyed by its singular text and gives
its first form, the only one Japanese has. Fuzzy and untranslated entries are not in a
compiled catalogue, so the English text stands for them.
"""
import struct
import sys


def translations(mo):
    magic = struct.unpack_from("<I", mo)[0]
    order = "<" if magic == 0x950412DE else ">"
    count, originals, texts = struct.unpack_from(order + "3I", mo, 8)
    for i in range(count):
        length, offset = struct.unpack_from(order + "2I", mo, originals + 8 * i)
        english = mo[offset:offset + length].split(b"\0")[0]
        length, offset = struct.unpack_from(order + "2I", mo, texts + 8 * i)
        text = mo[offset:offset + length].split(b"\0")[0]
        if english:  # the empty text is the catalogue's header
            yield english, text


def literal(text):
    """A C++ string literal of UTF-8 bytes, readable as the .po file is."""
    out = bytearray(b'"')
    for byte in text:
        if byte in b'"\\':
            out += b"\\" + bytes([byte])
        elif byte == 0x0A:
            out += b'\\n"\n        "'
        elif byte < 0x20 or byte == 0x7F:
            out += b"\\%03o" % byte
        else:
            out.append(byte)
    out += b'"'
    return out.replace(b'\n        ""', b"")


def main():
    mo_path, cpp_path, name = sys.argv[1:]
    with open(mo_path, "rb") as mo_file:
        entries = sorted(translations(mo_file.read()))
    with open(cpp_path, "wb") as cpp:
        cpp.write(b"// Made by CatalogueTable.py from %s: edit the .po file, not this.\n"
                  % mo_path.encode())
        cpp.write(b'#include "Catalogue.h"\n\nnamespace lotmend::messages {\n\n')
        cpp.write(b"extern const Translation %s[] = {\n" % name.encode())
        for english, text in entries:
            cpp.write(b"    {" + literal(english) + b",\n     " + literal(text) + b"},\n")
        cpp.write(b"};\n")
        cpp.write(b"extern const std::size_t %sCount = %d;\n\n" % (name.encode(), len(entries)))
        cpp.write(b"}  // namespace lotmend::messages\n")


if __name__ == "__main__":
    main()
