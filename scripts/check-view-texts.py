#!/usr/bin/env python3
"""Checks that the texts the desktop shows come from the English module's tables.

Every string literal in the window code (app/ui/**/*.cpp and *.h: the wx views and the
presenters and models they show) that holds a word (two letters in a row) must be a text of
the English language module's tables (app/resources/EnU/*.txt, any kind), or be allowed by
the allow list (scripts/view-texts-allowed.txt) because it is no language: a number, a
symbol, a file name or pattern, an id or name of a window, a format string without words, a
text the test driver writes for scripts. Adjacent literals ("a" "b") count as one. Comments
and preprocessor lines are not read.

A literal that fails is named with its file and line; any failure makes the exit status 1.

The allow list holds one entry a line; `#` starts a comment, also after an entry:
  text <literal text>     the literal with exactly this text (C escapes as written)
  match <regex>           literals whose whole text matches the regular expression
  file <glob>             every literal of the files (paths relative to the tree)
"""

import argparse
import fnmatch
import os
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import language_tables  # noqa: E402  (beside this script)

WORD = re.compile(r"[A-Za-z]{2}")


def strip_code(text):
    """The text with comments blanked (lines kept) and preprocessor lines blanked."""
    out, i, n = [], 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif text[i] in "\"'":
            quote, j = text[i], i + 1
            while j < n and text[j] != quote and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            # A character literal ('"') is blanked so that its quote starts no string.
            out.append(text[i:j + 1] if quote == '"' else "'" + " " * (j - i - 1) + "'")
            i = j + 1
        else:
            out.append(text[i])
            i += 1
    lines = "".join(out).split("\n")
    return "\n".join("" if line.lstrip().startswith("#") else line for line in lines)


LITERAL = re.compile(r'(?<![A-Za-z0-9_])(?:u8|L|u|U)?"((?:[^"\\\n]|\\.)*)"')
BETWEEN = re.compile(r"\s*")


def literals(text):
    """(line, text) of each literal, adjacent literals joined; C escapes stay as written."""
    code = strip_code(text)
    found = []
    pos = 0
    while True:
        match = LITERAL.search(code, pos)
        if not match:
            return found
        line = code.count("\n", 0, match.start()) + 1
        parts = [match.group(1)]
        pos = match.end()
        while True:
            gap = BETWEEN.match(code, pos).end()
            following = LITERAL.match(code, gap)
            if not following:
                break
            parts.append(following.group(1))
            pos = following.end()
        found.append((line, "".join(parts)))


C_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "'": "'"}


def unescape_c(text):
    """The literal's characters as the program holds them (simple, octal, hex and \\u escapes)."""
    out = bytearray()
    i = 0
    while i < len(text):
        c = text[i]
        if c != "\\":
            out += c.encode("utf-8")
            i += 1
            continue
        e = text[i + 1] if i + 1 < len(text) else ""
        if e == "x":
            digits = re.match(r"[0-9A-Fa-f]+", text[i + 2:]).group(0)
            out.append(int(digits, 16) & 0xFF)
            i += 2 + len(digits)
        elif e in "uU":
            size = 4 if e == "u" else 8
            out += chr(int(text[i + 2:i + 2 + size], 16)).encode("utf-8")
            i += 2 + size
        elif e in "01234567":
            digits = re.match(r"[0-7]{1,3}", text[i + 1:]).group(0)
            out.append(int(digits, 8))
            i += 1 + len(digits)
        else:
            out += C_ESCAPES.get(e, e).encode("utf-8")
            i += 2
    return out.decode("utf-8", errors="replace")


class AllowList:
    def __init__(self, path, errors):
        self.texts, self.patterns, self.files = set(), [], []
        if not path.exists():
            errors.append(f"{path}: the allow list is missing")
            return
        for number, raw in enumerate(path.read_text(encoding="utf-8").split("\n"), start=1):
            line = re.sub(r"\s+#.*$", "", raw).strip() if not raw.lstrip().startswith("text ") else raw.strip()
            if not line or line.startswith("#"):
                continue
            kind, _, value = line.partition(" ")
            if kind == "text" and value:
                self.texts.add(value)
            elif kind == "match" and value:
                try:
                    self.patterns.append(re.compile(value))
                except re.error as error:
                    errors.append(f"{path}:{number}: bad regular expression: {error}")
            elif kind == "file" and value:
                self.files.append(value)
            else:
                errors.append(f"{path}:{number}: expected 'text <text>', 'match <regex>' or 'file <glob>'")

    def file_allowed(self, relative):
        return any(fnmatch.fnmatch(relative, glob) for glob in self.files)

    def text_allowed(self, text):
        return text in self.texts or any(p.fullmatch(text) for p in self.patterns)


def english_texts(folder, errors):
    tables = language_tables.read_folder(folder, errors)
    return {entry.text for entries in tables.values() for entry in entries}


def check(root, allow_path, errors):
    root = pathlib.Path(root)
    known = english_texts(root / "app/resources/EnU", errors)
    allow = AllowList(pathlib.Path(allow_path), errors)
    for path in sorted(p for p in (root / "app/ui").rglob("*") if p.suffix in (".cpp", ".h")):
        relative = path.relative_to(root).as_posix()
        if allow.file_allowed(relative):
            continue
        for line, raw in literals(path.read_text(encoding="utf-8")):
            text = unescape_c(raw)
            if not WORD.search(text) or allow.text_allowed(raw) or text in known:
                continue
            errors.append(f'{relative}:{line}: "{raw}" is shown but is not a text of app/resources/EnU; '
                          f"look it up by its id, or allow it in {pathlib.Path(allow_path).name} if it is no language")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=str(HERE.parent))
    parser.add_argument("--allow", help="the allow list (default: scripts/view-texts-allowed.txt of the tree)")
    args = parser.parse_args(argv)
    allow = args.allow or os.path.join(args.root, "scripts", "view-texts-allowed.txt")
    errors = []
    check(args.root, allow, errors)
    for error in errors:
        print("error: " + error, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
