#!/usr/bin/env python3
"""Moves the English texts written in platform/strings/english_strings.cpp into the English
language module's source table app/resources/EnU/strings.txt.

Each entry `{kIdsName, "text" "more text"},` has its id looked up in the id headers
(platform/strings/*.h), is appended to the table when the table lacks the id, and is taken
out of the .cpp. The comment lines between entries go along as `#` comments. Entries whose
id the table already holds with the same text are only taken out; one whose text differs
stays where it is and the script fails naming it, so that no text is lost. Running it again
changes nothing.

Usage: scripts/move-english-strings.py [--root <source tree>]
"""

import argparse
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import language_tables  # noqa: E402

CPP = "platform/strings/english_strings.cpp"
TABLE = "app/resources/EnU/strings.txt"

ENTRY = re.compile(r'\{\s*(kIds\w+)(?:\s*\+\s*(\d+))?\s*,\s*((?:"(?:[^"\\\n]|\\.)*"\s*)+)\}\s*,?[ \t]*\n?')
COMMENT = re.compile(r"[ \t]*//[^\n]*\n")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
# The old file's first line, and what the emptied file says in its place.
OLD_HEADER = "// The built-in English texts by string id. Keep the rows in ascending id order.\n"
EMPTIED_HEADER = ("// Emptied: the English texts live in app/resources/EnU/strings.txt, from which the build\n"
                  "// makes both the English language module and the built-in table. Texts written here in the\n"
                  "// form below are moved there by scripts/move-english-strings.py; the build stops while any\n"
                  "// are left, and this file is not compiled.\n")
ID_LINE = re.compile(r"inline\s+constexpr\s+int\s+(kIds\w+)\s*=\s*(\d+)\s*;")

SIMPLE_ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\", '"': '"', "'": "'", "?": "?", "0": "\0"}


def decode_literal(body):
    """The text of a C++ string literal's body."""
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        e = body[i + 1]
        if e in "uU":
            width = 4 if e == "u" else 8
            out.append(chr(int(body[i + 2:i + 2 + width], 16)))
            i += 2 + width
        elif e == "x":
            m = re.match(r"[0-9a-fA-F]+", body[i + 2:])
            out.append(chr(int(m.group(0), 16)))
            i += 2 + len(m.group(0))
        elif e in SIMPLE_ESCAPES:
            out.append(SIMPLE_ESCAPES[e])
            i += 2
        else:
            raise ValueError("unknown escape \\" + e)
    return "".join(out)


def read_ids(root):
    ids = {}
    for header in sorted((root / "platform/strings").glob("*.h")):
        for name, value in ID_LINE.findall(header.read_text(encoding="utf-8")):
            ids[name] = int(value)
    return ids


TABLE_START = re.compile(r"table = \{")


def table_span(cpp_text):
    """(position of the table's "{", position after its closing "};"), or None."""
    start = TABLE_START.search(cpp_text)
    if not start:
        return None
    brace = start.end() - 1
    empty = re.compile(r"\{\s*\};").match(cpp_text, brace)
    if empty:
        return brace, empty.end()
    close = re.compile(r"^  \};", re.MULTILINE).search(cpp_text, brace)
    return (brace, close.end()) if close else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=str(pathlib.Path(__file__).resolve().parent.parent))
    root = pathlib.Path(parser.parse_args().root)
    cpp_path, table_path = root / CPP, root / TABLE

    cpp_text = cpp_path.read_text(encoding="utf-8")
    span = table_span(cpp_text)
    if span is None:
        print(f"{CPP}: no table to move")
        return 0
    ids = read_ids(root)
    existing = {}
    if table_path.exists():
        for entry in language_tables.read_table(table_path, "strings"):
            existing[entry.key] = entry.text

    body_start = span[0] + 1
    body = cpp_text[body_start:span[1] - 2]
    kept, appended, failures = [], [], []
    pending_comments = []
    moved = 0
    pos = 0
    while pos < len(body):
        if body[pos] in " \t\n":
            pos += 1
            continue
        m = COMMENT.match(body, pos)
        if m:
            pending_comments.append(m.group(0).strip()[2:].strip())
            pos = m.end()
            continue
        m = ENTRY.match(body, pos)
        if not m:
            line = cpp_text.count("\n", 0, body_start + pos) + 1
            print(f"{CPP}:{line}: cannot read this entry; move it by hand", file=sys.stderr)
            return 1
        name, offset, literals = m.group(1), int(m.group(2) or 0), m.group(3)
        pos = m.end()
        line = cpp_text.count("\n", 0, body_start + m.start()) + 1
        if name not in ids:
            failures.append(f"{CPP}:{line}: {name} is in no id header")
            kept.append(m.group(0))
            continue
        text = "".join(decode_literal(b) for b in LITERAL.findall(literals))
        key = (ids[name] + offset,)
        if key in existing and existing[key] != text:
            failures.append(f"{CPP}:{line}: {name} ({key[0]}) has another text in {TABLE}")
            kept.append(m.group(0))
            continue
        if key not in existing:
            for comment in pending_comments:
                appended.append("# " + comment)
            appended.append(f"{key[0]}\t{language_tables.escape_text(text)}")
            existing[key] = text
        pending_comments = []
        moved += 1

    if appended:
        table_path.parent.mkdir(parents=True, exist_ok=True)
        old = table_path.read_text(encoding="utf-8") if table_path.exists() else language_tables.STRINGS_HEADER
        if old and not old.endswith("\n"):
            old += "\n"
        table_path.write_text(old + "\n".join(appended) + "\n", encoding="utf-8")
    # What could not be moved stays; an emptied table is written as clang-format has it.
    rest = "{\n" + "".join("      " + k.strip() + "\n" for k in kept) + "  };" if kept else "{};"
    new_cpp = cpp_text[:span[0]] + rest + cpp_text[span[1]:]
    if not kept and new_cpp.startswith(OLD_HEADER):
        new_cpp = EMPTIED_HEADER + new_cpp[len(OLD_HEADER):]
    if new_cpp != cpp_text:
        cpp_path.write_text(new_cpp, encoding="utf-8")
    print(f"{moved} entries taken out of {CPP}, {sum(1 for a in appended if not a.startswith('#'))} "
          f"added to {TABLE}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
