#!/usr/bin/env python3
"""The language modules' source tables: reading, checking and generating C++ from them.

A language folder (app/resources/<LANG>/) holds one UTF-8 file per table kind. Each line is
one text: its numeric key fields and the text, separated by one tab each; `#` starts a
comment line, blank lines are skipped. In a text, \\t, \\n, \\r and \\\\ stand for a tab, a
line feed, a carriage return and a backslash.

  strings.txt              kind 1   <string id>	<text>
  dialogs.txt              kind 2   <dialog id>	<control id>	<text>
  menus.txt                kind 3   <menu id>	<command id>	<text>
  ribbon_labels.txt        kind 4   <element id>	<text>
  ribbon_descriptions.txt  kind 5   <element id>	<text>
  ribbon_tooltips.txt      kind 6   <element id>	<text>
  editions.txt             kind 7   <product code>	<text>

Commands:
  check <english folder> <folder>...          every folder against English
  module <folder> <language> <output .cpp> [--english <folder>]
  builtin <english folder> <output .cpp> [--legacy <english_strings.cpp>] [--texts <output .cpp>]
    --texts also writes the built-in English record of the window texts (every kind but
    strings, which the string table holds), the texts a window shows when no module has one.

Every error names its file and line; any error fails the command (status 1).
"""

import argparse
import pathlib
import re
import sys
from dataclasses import dataclass

ABI_VERSION = 1

# (file stem, kind, number of key fields)
KINDS = [
    ("strings", 1, 1),
    ("dialogs", 2, 2),
    ("menus", 3, 2),
    ("ribbon_labels", 4, 1),
    ("ribbon_descriptions", 5, 1),
    ("ribbon_tooltips", 6, 1),
    ("editions", 7, 1),
]
KEY_FIELDS = {stem: keys for stem, _, keys in KINDS}

STRINGS_HEADER = ("# The program's texts by string id (platform/strings/*_ids.h): <id><TAB><text>.\n"
                  "# \\t, \\n, \\r and \\\\ in a text stand for tab, line feed, carriage return, backslash.\n")

# The same pattern as the program's run-time check (platform/language/language_module.cpp).
PLACEHOLDER = re.compile(r"%%|%[-+#0]*[0-9]*(?:\.[0-9]+)?(?:hh|h|ll|l|L|z|j|t|I64)?[diouxXeEfFgGaAcsSp]|%[0-9]+")
UNESCAPES = {"t": "\t", "n": "\n", "r": "\r", "\\": "\\"}


class TableError(Exception):
    pass


@dataclass
class Entry:
    key: tuple
    text: str
    line: int
    path: pathlib.Path

    def where(self):
        return f"{self.path}:{self.line}"


def escape_text(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def unescape_text(raw, where):
    out = []
    i = 0
    while i < len(raw):
        c = raw[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        e = raw[i + 1] if i + 1 < len(raw) else ""
        if e not in UNESCAPES:
            raise TableError(f"{where}: unknown escape \\{e} (only \\t, \\n, \\r and \\\\)")
        out.append(UNESCAPES[e])
        i += 2
    return "".join(out)


def read_table(path, stem, errors=None):
    """The entries of one table file. Errors are raised, or collected when a list is given."""
    keys = KEY_FIELDS[stem]
    entries, seen = [], {}

    def fail(message):
        if errors is None:
            raise TableError(message)
        errors.append(message)

    data = pathlib.Path(path).read_bytes()
    for number, raw in enumerate(data.split(b"\n"), start=1):
        where = f"{path}:{number}"
        try:
            line = raw.decode("utf-8")
        except UnicodeDecodeError as error:
            fail(f"{where}: not valid UTF-8 (byte {error.start + 1})")
            continue
        line = line.rstrip("\r")
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        fields = line.split("\t", keys)
        if len(fields) != keys + 1 or not all(re.fullmatch(r"-?\d+", f) for f in fields[:keys]):
            fail(f"{where}: expected {keys} number(s) and the text, separated by tabs")
            continue
        key = tuple(int(f) for f in fields[:keys])
        try:
            text = unescape_text(fields[keys], where)
        except TableError as error:
            fail(str(error))
            continue
        if key in seen:
            fail(f"{where}: id {' '.join(map(str, key))} is already on line {seen[key]}")
            continue
        seen[key] = number
        entries.append(Entry(key, text, number, pathlib.Path(path)))
    return entries


def read_folder(folder, errors):
    """{stem: [entries]} of every table file the folder has."""
    tables = {}
    for stem, _, _ in KINDS:
        path = pathlib.Path(folder) / (stem + ".txt")
        if path.exists():
            tables[stem] = read_table(path, stem, errors)
    known = {stem + ".txt" for stem, _, _ in KINDS}
    for path in sorted(pathlib.Path(folder).glob("*.txt")):
        if path.name not in known:
            errors.append(f"{path}: not a table file of a language module")
    return tables


def placeholders(text):
    return [p for p in PLACEHOLDER.findall(text) if p != "%%"]


def check_against_english(english, translated, errors):
    for stem, _, _ in KINDS:
        base = {e.key: e for e in english.get(stem, [])}
        other = {e.key: e for e in translated.get(stem, [])}
        for key, entry in base.items():
            if key not in other:
                path = translated_path(translated, stem, entry)
                errors.append(f"{path}: id {' '.join(map(str, key))} of {entry.where()} is missing")
        for key, entry in other.items():
            if key not in base:
                errors.append(f"{entry.where()}: id {' '.join(map(str, key))} is not in English")
            elif placeholders(entry.text) != placeholders(base[key].text):
                errors.append(f"{entry.where()}: placeholders {placeholders(entry.text)} differ from English "
                              f"{placeholders(base[key].text)} ({base[key].where()})")


def translated_path(translated, stem, english_entry):
    entries = translated.get(stem)
    if entries:
        return str(entries[0].path)
    return f"{stem}.txt"


def c_literal(text):
    out = ['"']
    for byte in text.encode("utf-8"):
        c = chr(byte)
        if c in '"\\':
            out.append("\\" + c)
        elif 0x20 <= byte < 0x7F and c != "?":
            out.append(c)
        else:
            out.append("\\%03o" % byte)
    out.append('"')
    return "".join(out)


GENERATED = "// Generated by scripts/language_tables.py from {source}; edit the source table instead.\n"


def record_lines(tables, language, kinds):
    """The static tables and the record `kResources` of the kinds, inside an unnamed namespace."""
    lines = ["namespace {\n"]
    table_rows = []
    for stem, kind, keys in kinds:
        entries = sorted(tables.get(stem, []), key=lambda e: e.key)
        if entries:
            name = "k" + "".join(part.capitalize() for part in stem.split("_"))
            lines.append(f"const VantrelResourceEntry {name}[] = {{\n")
            for e in entries:
                sub = e.key[1] if keys == 2 else 0
                lines.append(f"    {{{e.key[0]}, {sub}, {c_literal(e.text)}}},\n")
            lines.append("};\n")
            table_rows.append(f"    {{{kind}, {len(entries)}, {name}}},\n")
        else:
            table_rows.append(f"    {{{kind}, 0, nullptr}},\n")
    lines.append("const VantrelResourceTable kTables[] = {\n" + "".join(table_rows) + "};\n")
    lines.append(f"const VantrelResources kResources = {{{ABI_VERSION}, {c_literal(language)}, "
                 f"{len(kinds)}, kTables}};\n")
    lines.append("} // namespace\n\n")
    return lines


def module_source(tables, language, source):
    lines = [GENERATED.format(source=source), '#include "platform/language/language_module_abi.h"\n']
    lines += record_lines(tables, language, KINDS)
    lines.append('extern "C" __attribute__((visibility("default"))) const VantrelResources* '
                 "VantrelGetResources(void) { return &kResources; }\n")
    return "".join(lines)


def builtin_source(strings, source):
    lines = [GENERATED.format(source=source), '#include "platform/strings/string_table.h"\n\n',
             "namespace vantrel::platform {\n\n", "const StringTable& EnglishStringTable() {\n",
             "  static const StringTable table = {\n"]
    for e in sorted(strings, key=lambda e: e.key):
        lines.append(f"      {{{e.key[0]}, {c_literal(e.text)}}},\n")
    lines.append("  };\n  return table;\n}\n\n} // namespace vantrel::platform\n")
    return "".join(lines)


def builtin_texts_source(tables, source):
    kinds = [k for k in KINDS if k[0] != "strings"]
    lines = [GENERATED.format(source=source), '#include "platform/language/language_texts.h"\n\n',
             "namespace vantrel::platform {\n"]
    lines += record_lines(tables, "EnU", kinds)
    lines.append("const VantrelResources& BuiltinEnglishRecord() { return kResources; }\n\n"
                 "} // namespace vantrel::platform\n")
    return "".join(lines)


LEGACY_ENTRY = re.compile(r"\{\s*(kIds\w+)\s*,")


def check_legacy(path, errors):
    """Texts left in the old built-in table would be lost: they must be moved first."""
    text = pathlib.Path(path).read_text(encoding="utf-8")
    for match in LEGACY_ENTRY.finditer(text):
        line = text.count("\n", 0, match.start()) + 1
        errors.append(f"{path}:{line}: {match.group(1)} is still in the old English table; run "
                      f"scripts/move-english-strings.py to move it into app/resources/EnU/strings.txt")


def write_if_changed(path, text):
    path = pathlib.Path(path)
    if path.exists() and path.read_text(encoding="utf-8") == text:
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


def report(errors):
    for error in errors:
        print("error: " + error, file=sys.stderr)
    return 1 if errors else 0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    check = sub.add_parser("check")
    check.add_argument("english")
    check.add_argument("folders", nargs="*")
    module = sub.add_parser("module")
    module.add_argument("folder")
    module.add_argument("language")
    module.add_argument("output")
    module.add_argument("--english")
    builtin = sub.add_parser("builtin")
    builtin.add_argument("english")
    builtin.add_argument("output")
    builtin.add_argument("--legacy")
    builtin.add_argument("--texts")
    args = parser.parse_args(argv)

    errors = []
    if args.command == "check":
        english = read_folder(args.english, errors)
        for folder in args.folders:
            check_against_english(english, read_folder(folder, errors), errors)
        return report(errors)
    if args.command == "module":
        tables = read_folder(args.folder, errors)
        if args.english and pathlib.Path(args.english).resolve() != pathlib.Path(args.folder).resolve():
            check_against_english(read_folder(args.english, errors), tables, errors)
        if not errors:
            write_if_changed(args.output, module_source(tables, args.language, args.folder))
        return report(errors)
    tables = read_folder(args.english, errors)
    strings = tables.get("strings", [])
    if args.legacy:
        check_legacy(args.legacy, errors)
    if not errors:
        write_if_changed(args.output, builtin_source(strings, args.english + "/strings.txt"))
        if args.texts:
            write_if_changed(args.texts, builtin_texts_source(tables, args.english))
    return report(errors)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
