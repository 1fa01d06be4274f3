#!/usr/bin/env python3
"""The language modules' source tables: reading, checking and generating C++ from them.

A language folder (app/resources/<LANG>/) holds one UTF-8 file per table kind. Each line is
one text: its numeric key fields and the text, separated by one tab each; `#` starts a
comment line, blank lines are skipped. In a text, \\t, \\n, \\r and \\\\ stand for a tab, a
line feed, a carriage return and a backslash. A translated folder (any but English) has a
status field between the keys and the text: "draft" (not yet read by a person) or "reviewed".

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

A translation is checked against English: the same ids (a module may add only the ids of
EXTRA_IDS), the same placeholders in the same order, no "%n", no stray "%" where English has
none, no byte order mark, no empty text where English has one, a valid status, a text no
wider than its limit (WIDTH_LIMITS), the texts of SAME_AS_ENGLISH unchanged, and, for the
languages of SCRIPTS, at least SCRIPT_SHARE of the texts in the language's own script, every
other one listed in the folder's latin_texts.lst.

Every error names its file and line; any error fails the command (status 1).
"""

import argparse
import pathlib
import re
import sys
import unicodedata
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
STATUSES = ("draft", "reviewed")

# Texts that go into files and are read back, or that readers look for: a file a planner
# saved in one language must read the same in another, so these stay English in every module.
# (stem, key): why.
SAME_AS_ENGLISH = {
    ("strings", (33607,)): "the word Modifier: the modifier tables' heading, read back by the import",
    ("strings", (33608,)): "the word Modifiers: the name of the modifier workbook the import opens",
    ("strings", (33721,)): "Record type: the numeric output's heading, which the sheet readers look for",
    ("strings", (34488,)): "Excel Collaboration: an override row's name in the project, found by name",
    ("strings", (36871,)): "Parent Baseline Forecast: a child project's row, found by name on update",
    ("strings", (36872,)): "Parent Final Forecast: a child project's row, found by name on update",
    ("strings", (36873,)): "Child Baseline Forecast: the parent's row of a child, found by name on import",
    ("strings", (36874,)): "Child Project: an override row's name in the parent project, found by name",
}

# Ids a translated module may hold that English has not: the edition label the title and the
# About box show (English has none).
EXTRA_IDS = {("strings", (33112,))}

# (factor, slack) per kind of text: a translation's widest line may take at most
# max(factor * English, English + slack) display columns, so that the windows laid out for
# English still fit. "dialogs.caption" is a dialog's caption (control 0).
WIDTH_LIMITS = {
    "strings": (2.5, 40),
    "dialogs.caption": (2.0, 20),
    "dialogs": (1.5, 8),
    "menus": (1.6, 10),
    "ribbon_labels": (1.5, 6),
    "ribbon_descriptions": (2.0, 20),
    "ribbon_tooltips": (2.0, 20),
}

# The script a language's texts are written in (Unicode ranges), and the share of its texts
# (those whose English has a letter) that must use it.
SCRIPTS = {
    "ChS": ("CJK characters", [(0x4E00, 0x9FFF), (0x3400, 0x4DBF)]),
    "Rus": ("Cyrillic letters", [(0x0400, 0x04FF)]),
}
SCRIPT_SHARE = 0.90
# The folder's list of texts kept in Latin letters (names, codes, symbols): one
# "<file stem> <key fields>" a line, "#" starts a comment.
LATIN_LIST = "latin_texts.lst"


class TableError(Exception):
    pass


@dataclass
class Entry:
    key: tuple
    text: str
    line: int
    path: pathlib.Path
    status: str = ""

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


def read_table(path, stem, errors=None, translated=False):
    """The entries of one table file (with the status field when translated). Errors are
    raised, or collected when a list is given."""
    keys = KEY_FIELDS[stem]
    fields_before_text = keys + (1 if translated else 0)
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
        if "\ufeff" in line:
            fail(f"{where}: holds a byte order mark (U+FEFF)")
            continue
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        fields = line.split("\t", fields_before_text)
        if len(fields) != fields_before_text + 1 or not all(re.fullmatch(r"-?\d+", f) for f in fields[:keys]):
            status = ", the status" if translated else ""
            fail(f"{where}: expected {keys} number(s){status} and the text, separated by tabs")
            continue
        key = tuple(int(f) for f in fields[:keys])
        status = fields[keys] if translated else ""
        if translated and status not in STATUSES:
            fail(f"{where}: id {' '.join(map(str, key))} has the status {status!r}, not draft or reviewed")
            continue
        try:
            text = unescape_text(fields[fields_before_text], where)
        except TableError as error:
            fail(str(error))
            continue
        if key in seen:
            fail(f"{where}: id {' '.join(map(str, key))} is already on line {seen[key]}")
            continue
        seen[key] = number
        entries.append(Entry(key, text, number, pathlib.Path(path), status))
    return entries


def read_folder(folder, errors, translated=False):
    """{stem: [entries]} of every table file the folder has."""
    tables = {}
    for stem, _, _ in KINDS:
        path = pathlib.Path(folder) / (stem + ".txt")
        if path.exists():
            tables[stem] = read_table(path, stem, errors, translated)
    known = {stem + ".txt" for stem, _, _ in KINDS}
    for path in sorted(pathlib.Path(folder).glob("*.txt")):
        if path.name not in known:
            errors.append(f"{path}: not a table file of a language module")
    return tables


def placeholders(text):
    return [p for p in PLACEHOLDER.findall(text) if p != "%%"]


def stray_percents(text):
    """The "%" signs of a text that start no placeholder and are no "%%"; "%n" among them."""
    stray, i = [], 0
    while i < len(text):
        if text[i] != "%":
            i += 1
            continue
        match = PLACEHOLDER.match(text, i)
        if match:
            i = match.end()
            continue
        stray.append(text[i:i + 2])
        i += 1
    return stray


def display_width(text):
    """The display columns of the widest line: a wide (CJK) character takes two, a mnemonic
    "&" none and "&&" (a shown ampersand) one."""
    widest = 0
    for line in text.replace("\r", "").split("\n"):
        line = line.replace("&&", "\0").replace("&", "").replace("\0", "&")
        width = sum(2 if unicodedata.east_asian_width(c) in ("W", "F") else 1 for c in line)
        widest = max(widest, width)
    return widest


def width_limit(stem, key, english_text):
    kind = "dialogs.caption" if stem == "dialogs" and key[1] == 0 else stem
    factor, slack = WIDTH_LIMITS[kind]
    english = display_width(english_text)
    return max(factor * english, english + slack)


def check_text(stem, entry, english, errors):
    """One translated text against its English text."""
    where = f"{entry.where()}: id {' '.join(map(str, entry.key))}"
    if placeholders(entry.text) != placeholders(english.text):
        errors.append(f"{where}: placeholders {placeholders(entry.text)} differ from English "
                      f"{placeholders(english.text)} ({english.where()})")
    stray = stray_percents(entry.text)
    if any(s == "%n" for s in stray):
        errors.append(f'{where}: holds "%n", which would write to memory')
    elif stray and not stray_percents(english.text):
        errors.append(f'{where}: holds a "%" that is no placeholder (write "%%" for a percent sign)')
    if english.text.strip() and not entry.text.strip():
        errors.append(f"{where}: is empty where English is not")
    if (stem, entry.key) in SAME_AS_ENGLISH and entry.text != english.text:
        errors.append(f"{where}: goes into files and must stay as in English ({english.text!r}): "
                      f"{SAME_AS_ENGLISH[(stem, entry.key)]}")
    limit = width_limit(stem, entry.key, english.text)
    if display_width(entry.text) > limit:
        errors.append(f"{where}: is {display_width(entry.text)} columns wide, more than its limit "
                      f"{limit:.0f} (English {display_width(english.text)})")


def check_against_english(english, translated, errors):
    for stem, _, _ in KINDS:
        base = {e.key: e for e in english.get(stem, [])}
        other = {e.key: e for e in translated.get(stem, [])}
        for key, entry in base.items():
            if key not in other:
                path = translated_path(translated, stem, entry)
                errors.append(f"{path}: id {' '.join(map(str, key))} of {entry.where()} is missing")
        for key, entry in other.items():
            if key in base:
                check_text(stem, entry, base[key], errors)
            elif (stem, key) not in EXTRA_IDS:
                errors.append(f"{entry.where()}: id {' '.join(map(str, key))} is not in English")


def in_script(text, ranges):
    return any(low <= ord(c) <= high for c in text for low, high in ranges)


def read_latin_list(folder, errors):
    """{(stem, key)} of the folder's list of texts kept in Latin letters."""
    path = pathlib.Path(folder) / LATIN_LIST
    listed = set()
    if not path.exists():
        return listed
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), start=1):
        line = line.split("#", 1)[0].split()
        if not line:
            continue
        if line[0] not in KEY_FIELDS or len(line) != KEY_FIELDS[line[0]] + 1 or \
                not all(re.fullmatch(r"-?\d+", f) for f in line[1:]):
            errors.append(f"{path}:{number}: expected a table's name and its key fields")
            continue
        listed.add((line[0], tuple(int(f) for f in line[1:])))
    return listed


def script_share(english, translated, language, folder, errors):
    """The share of the texts in the language's script, and an error for each text without it
    that is neither kept as English, without letters in English, nor in the Latin list."""
    if language not in SCRIPTS:
        return None
    name, ranges = SCRIPTS[language]
    listed = read_latin_list(folder, errors)
    counted = written = 0
    for stem, _, _ in KINDS:
        base = {e.key: e for e in english.get(stem, [])}
        for entry in translated.get(stem, []):
            source = base.get(entry.key)
            if source is None or not any(c.isalpha() for c in source.text) or (stem, entry.key) in SAME_AS_ENGLISH:
                continue
            counted += 1
            if in_script(entry.text, ranges):
                written += 1
            elif (stem, entry.key) not in listed:
                errors.append(f"{entry.where()}: id {' '.join(map(str, entry.key))} has no {name}: translate "
                              f"it or list it in {LATIN_LIST} ({entry.text!r})")
    share = written / counted if counted else 1.0
    if share < SCRIPT_SHARE:
        errors.append(f"{folder}: only {100 * share:.1f} % of the texts have {name}, fewer than "
                      f"{100 * SCRIPT_SHARE:.0f} %")
    return share


def reviewed_share(translated):
    entries = [e for stem_entries in translated.values() for e in stem_entries]
    return sum(e.status == "reviewed" for e in entries) / len(entries) if entries else 0.0


def check_translation(english, folder, language, errors):
    """The folder's tables, checked against English; a summary line of its shares."""
    translated = read_folder(folder, errors, translated=True)
    check_against_english(english, translated, errors)
    share = script_share(english, translated, language, folder, errors)
    summary = f"{language}: {100 * reviewed_share(translated):.1f} % reviewed"
    if share is not None:
        summary += f", {100 * share:.1f} % in {SCRIPTS[language][0]}"
    return translated, summary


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
            _, summary = check_translation(english, folder, pathlib.Path(folder).name, errors)
            print(summary)
        return report(errors)
    if args.command == "module":
        if args.english and pathlib.Path(args.english).resolve() != pathlib.Path(args.folder).resolve():
            tables, _ = check_translation(read_folder(args.english, errors), args.folder, args.language, errors)
        else:
            tables = read_folder(args.folder, errors)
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
