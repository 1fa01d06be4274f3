"""Tests of the language modules' table tools: scripts/language_tables.py (reading, checking
against English, generating) and scripts/move-english-strings.py (moving the texts of the old
hand-written table into the English source table)."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "scripts")
TABLES = os.path.join(SCRIPTS, "language_tables.py")
MOVE = os.path.join(SCRIPTS, "move-english-strings.py")

ENGLISH = ("# texts\n"
           "100\tOpen %s\n"
           "101\t%d items in %s\n"
           "102\tLine one\\nline two\\ttab \\\\ back\n"
           "103\tCaf\u00e9 50%% off\n")
ENGLISH_DIALOGS = "200\t1001\tOK\n200\t1002\tCancel\n"


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode, **({} if isinstance(data, bytes) else {"encoding": "utf-8"})) as file:
        file.write(data)


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


# A complete Russian translation of ENGLISH, each line with its status.
RUSSIAN = ("100\tdraft\t\u041e\u0442\u043a\u0440\u044b\u0442\u044c %s\n"
           "101\treviewed\t%d \u0448\u0442. \u0432 %s\n"
           "102\tdraft\t\u0430\\n\u0431\n"
           "103\tdraft\t\u0445 50%% \u0443\n")
RUSSIAN_DIALOGS = "200\t1001\tdraft\t\u041e\u041a\n200\t1002\tdraft\t\u041e\u0442\u043c\u0435\u043d\u0430\n"


def with_line(table, number, line):
    """The table with its line `number` (from 1) replaced."""
    lines = table.split("\n")
    lines[number - 1] = line
    return "\n".join(lines)


class LanguageTablesTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="language-tables-")
        self.addCleanup(shutil.rmtree, self.root)
        self.english = os.path.join(self.root, "EnU")
        write(os.path.join(self.english, "strings.txt"), ENGLISH)
        write(os.path.join(self.english, "dialogs.txt"), ENGLISH_DIALOGS)

    def translated(self, strings, dialogs=RUSSIAN_DIALOGS, language="Rus"):
        folder = os.path.join(self.root, language)
        write(os.path.join(folder, "strings.txt"), strings)
        write(os.path.join(folder, "dialogs.txt"), dialogs)
        return folder

    def run_tables(self, *args):
        result = subprocess.run([sys.executable, TABLES, *args], capture_output=True, text=True)
        return result.returncode, result.stderr

    def module_errors(self, folder, language="Rus"):
        output = os.path.join(self.root, "o.cpp")
        if os.path.exists(output):
            os.remove(output)
        status, errors = self.run_tables("module", folder, language, output, "--english", self.english)
        self.assertFalse(status == 1 and os.path.exists(output))
        return status, errors

    def test_a_complete_translation_passes_and_generates_its_record(self):
        folder = self.translated(RUSSIAN)
        output = os.path.join(self.root, "out", "rus.cpp")
        self.assertEqual(self.run_tables("module", folder, "Rus", output, "--english", self.english), (0, ""))
        source = read(output)
        # Non-ASCII bytes as octal escapes, the line feed as \012; the dialog key pair kept;
        # the status is no part of the record.
        self.assertIn('{100, 0, "\\320\\236\\321\\202\\320\\272\\321\\200\\321\\213\\321\\202\\321\\214 %s"}', source)
        self.assertIn('{102, 0, "\\320\\260\\012\\320\\261"}', source)
        self.assertIn('{200, 1002, "\\320\\236', source)
        self.assertNotIn("draft", source)
        self.assertIn("{1, 4, kStrings}", source)
        self.assertIn("{3, 0, nullptr}", source)
        self.assertIn('kResources = {1, "Rus", 7, kTables}', source)

    def test_the_check_reports_the_reviewed_share_and_the_script_share(self):
        result = subprocess.run([sys.executable, TABLES, "check", self.english, self.translated(RUSSIAN)],
                                capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        self.assertEqual(result.stdout, "Rus: 16.7 % reviewed, 100.0 % in Cyrillic letters\n")

    def test_each_fault_fails_naming_its_line_and_id(self):
        cases = {
            "missing id": ("\n".join(RUSSIAN.split("\n")[:3]) + "\n",
                           os.path.join("EnU", "strings.txt:5 is missing")),
            "placeholders swapped": (with_line(RUSSIAN, 2, "101\tdraft\t%s \u0432 %d"),
                                     "strings.txt:2: id 101: placeholders ['%s', '%d'] differ"),
            "placeholder doubled": (with_line(RUSSIAN, 1, "100\tdraft\t\u0430 %s %s"),
                                    "strings.txt:1: id 100: placeholders ['%s', '%s'] differ"),
            "placeholder missing": (with_line(RUSSIAN, 1, "100\tdraft\t\u0430"),
                                    "strings.txt:1: id 100: placeholders [] differ"),
            "placeholder of another kind": (with_line(RUSSIAN, 1, "100\tdraft\t\u0430 %d"),
                                            "strings.txt:1: id 100: placeholders ['%d'] differ"),
            "%n": (with_line(RUSSIAN, 3, "102\tdraft\t\u0430 %n"), 'strings.txt:3: id 102: holds "%n"'),
            "stray percent": (with_line(RUSSIAN, 3, "102\tdraft\t\u0430 5 %"),
                              'strings.txt:3: id 102: holds a "%" that is no placeholder'),
            "byte order mark inside": (with_line(RUSSIAN, 3, "102\tdraft\t\u0430\ufeff\u0431"),
                                       "strings.txt:3: holds a byte order mark"),
            "byte order mark first": ("\ufeff" + RUSSIAN, "strings.txt:1: holds a byte order mark"),
            "empty text": (with_line(RUSSIAN, 3, "102\tdraft\t"), "strings.txt:3: id 102: is empty where English"),
            "unknown status": (with_line(RUSSIAN, 3, "102\tchecked\t\u0430"),
                               "strings.txt:3: id 102 has the status 'checked', not draft or reviewed"),
            "no status": (with_line(RUSSIAN, 3, "102\t\u0430"), "strings.txt:3: expected 1 number(s), the status"),
            "too wide": (with_line(RUSSIAN, 1, "100\tdraft\t" + "\u0430" * 48 + " %s"),
                         "strings.txt:1: id 100: is 51 columns wide, more than its limit 47 (English 7)"),
            "id twice": (RUSSIAN + "100\tdraft\t\u0411 %s\n", "strings.txt:5: id 100 is already on line 1"),
            "unknown escape": (with_line(RUSSIAN, 3, "102\tdraft\t\u0430\\q"), "strings.txt:3: unknown escape"),
            "id not in English": (RUSSIAN + "999\tdraft\t\u0430\n", "strings.txt:5: id 999 is not in English"),
            "no text field": (with_line(RUSSIAN, 2, "101 draft %d \u0432 %s"), "strings.txt:2: expected 1 number"),
            "no Cyrillic": (with_line(RUSSIAN, 3, "102\tdraft\tLine\\nline"),
                            "strings.txt:3: id 102 has no Cyrillic letters"),
        }
        for name, (strings, expected) in cases.items():
            with self.subTest(name):
                status, errors = self.module_errors(self.translated(strings))
                self.assertEqual(status, 1)
                self.assertIn(expected, errors)

    def test_the_width_limits_count_display_columns_per_kind_of_text(self):
        # English "Find" (a caption), "OK" and "&Cancel" (6 columns): a control may take
        # max(1.5 x, + 8) columns, a caption max(2 x, + 20); a CJK character counts two, a
        # mnemonic "&" none and "&&" (a shown ampersand) one.
        write(os.path.join(self.english, "dialogs.txt"), "200\t0\tFind\n200\t1001\tOK\n200\t1002\t&Cancel\n")
        cases = {
            "fits": ("\u67e5" * 12, "\u786e" * 5, "&" + "\u53d6" * 7, None),
            "caption too wide": ("\u67e5" * 13, "\u786e", "\u53d6",
                                 "dialogs.txt:1: id 200 0: is 26 columns wide, more than its limit 24 (English 4)"),
            "control too wide": ("\u67e5", "\u786e" * 6, "\u53d6",
                                 "dialogs.txt:2: id 200 1001: is 12 columns wide, more than its limit 10 (English 2)"),
            "a shown ampersand counts": ("\u67e5", "\u786e" * 4 + "&&&&&&", "\u53d6",
                                         "dialogs.txt:2: id 200 1001: is 11 columns wide"),
        }
        strings = ("100\tdraft\t\u6253\u5f00 %s\n101\tdraft\t%d \u9879 %s\n102\tdraft\t\u4e00\\n\u4e8c\n"
                   "103\tdraft\t\u5496 50%%\n")
        for name, (caption, ok, cancel, expected) in cases.items():
            with self.subTest(name):
                dialogs = f"200\t0\tdraft\t{caption}\n200\t1001\tdraft\t{ok}\n200\t1002\tdraft\t{cancel}\n"
                status, errors = self.module_errors(self.translated(strings, dialogs, "ChS"), "ChS")
                if expected is None:
                    self.assertEqual((status, errors), (0, ""))
                else:
                    self.assertEqual(status, 1)
                    self.assertIn(expected, errors)

    def test_texts_that_go_into_files_stay_english_and_only_the_edition_label_may_be_added(self):
        write(os.path.join(self.english, "strings.txt"), ENGLISH + "33607\tModifier\n")
        cyrillic = RUSSIAN + "33112\tdraft\t\u0420\u0443\u0441\u0441\u043a\u0430\u044f\n"
        self.assertEqual(self.module_errors(self.translated(cyrillic + "33607\tdraft\tModifier\n")), (0, ""))
        status, errors = self.module_errors(self.translated(cyrillic + "33607\tdraft\t\u041c\n"))
        self.assertEqual(status, 1)
        self.assertIn("strings.txt:6: id 33607: goes into files and must stay as in English ('Modifier')", errors)

    def test_texts_without_the_script_must_be_listed_and_the_share_reach_ninety_percent(self):
        # Two of the six texts in Latin letters: listed, they pass one by one, but the share
        # is 66.7 %.
        latin = with_line(with_line(RUSSIAN, 3, "102\tdraft\ta\\nb"), 4, "103\tdraft\tx 50%% y")
        folder = self.translated(latin)
        status, errors = self.module_errors(folder)
        self.assertIn("strings.txt:3: id 102 has no Cyrillic letters: translate it or list it in latin_texts.lst",
                      errors)
        write(os.path.join(folder, "latin_texts.lst"), "# names\nstrings 102\nstrings 103  # a code\n")
        status, errors = self.module_errors(folder)
        self.assertEqual(status, 1)
        self.assertNotIn("id 102", errors)
        self.assertIn("only 66.7 % of the texts have Cyrillic letters, fewer than 90 %", errors)
        write(os.path.join(folder, "latin_texts.lst"), "strings x\n")
        self.assertIn("latin_texts.lst:1: expected a table's name and its key fields", self.module_errors(folder)[1])

    def test_english_keeps_its_format_without_a_status(self):
        self.assertEqual(self.run_tables("check", self.english), (0, ""))
        self.assertEqual(self.run_tables("builtin", self.english, os.path.join(self.root, "b.cpp")), (0, ""))

    def test_text_that_is_not_utf8_fails_naming_its_line(self):
        folder = self.translated("")
        write(os.path.join(folder, "strings.txt"), b"100\tdraft\tA %s\n101\tdraft\t%d in %s\n102\tdraft\tbad \xff\xfe\n")
        status, errors = self.run_tables("check", self.english, folder)
        self.assertEqual(status, 1)
        self.assertIn("strings.txt:3: not valid UTF-8 (byte 15)", errors)

    def test_the_builtin_table_is_generated_from_english_and_refuses_texts_left_in_the_old_table(self):
        output = os.path.join(self.root, "builtin.cpp")
        legacy = os.path.join(self.root, "english_strings.cpp")
        write(legacy, "  static const StringTable table = {};\n")
        self.assertEqual(self.run_tables("builtin", self.english, output, "--legacy", legacy), (0, ""))
        source = read(output)
        self.assertIn('{102, "Line one\\012line two\\011tab \\\\ back"}', source)
        self.assertIn('{103, "Caf\\303\\251 50%% off"}', source)

        write(legacy, "  static const StringTable table = {\n      {kIdsLeftBehind, \"x\"},\n  };\n")
        status, errors = self.run_tables("builtin", self.english, os.path.join(self.root, "b2.cpp"), "--legacy", legacy)
        self.assertEqual(status, 1)
        self.assertIn("english_strings.cpp:2: kIdsLeftBehind is still in the old English table; run "
                      "scripts/move-english-strings.py", errors)


    def test_the_builtin_window_texts_hold_every_kind_but_the_strings(self):
        write(os.path.join(self.english, "menus.txt"), "15\t-1\tItem Status\n15\t2185\tCopy\n")
        output = os.path.join(self.root, "builtin.cpp")
        texts = os.path.join(self.root, "out", "window_texts.cpp")
        self.assertEqual(self.run_tables("builtin", self.english, output, "--texts", texts), (0, ""))
        source = read(texts)
        self.assertIn('#include "platform/language/language_texts.h"', source)
        self.assertIn('{200, 1001, "OK"}', source)
        self.assertIn('{15, -1, "Item Status"}', source)  # a sub-menu's caption by minus its number
        self.assertNotIn("kStrings", source)  # the string table holds them
        self.assertIn('kResources = {1, "EnU", 6, kTables}', source)
        self.assertIn("const VantrelResources& BuiltinEnglishRecord() { return kResources; }", source)
        # Without --texts only the string table is written.
        os.remove(texts)
        self.assertEqual(self.run_tables("builtin", self.english, output), (0, ""))
        self.assertFalse(os.path.exists(texts))


OLD_TABLE = """// The built-in English texts by string id. Keep the rows in ascending id order.
#include "platform/strings/string_table.h"

namespace vantrel::platform {

const StringTable& EnglishStringTable() {
  static const StringTable table = {
      {kIdsOpen, "Open %s"},
      // Months.
      {kIdsMonthJanuary + 0, "Jan"},
      {kIdsMonthJanuary + 1, "Feb"},
      {kIdsLongText,
       "A line\\r\\nand \\"quotes\\" "
       "and a backslash \\\\x\\u2026"},
  };
  return table;
}

} // namespace vantrel::platform
"""
IDS = """namespace vantrel::platform {
inline constexpr int kIdsOpen = 100;
inline constexpr int kIdsMonthJanuary = 300;
inline constexpr int kIdsLongText = 400;
inline constexpr int kIdsOther = 500;
}
"""


class MoveEnglishStringsTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="move-strings-")
        self.addCleanup(shutil.rmtree, self.root)
        self.cpp = os.path.join(self.root, "platform/strings/english_strings.cpp")
        self.table = os.path.join(self.root, "app/resources/EnU/strings.txt")
        write(self.cpp, OLD_TABLE)
        write(os.path.join(self.root, "platform/strings/string_ids.h"), IDS)

    def move(self):
        result = subprocess.run([sys.executable, MOVE, "--root", self.root], capture_output=True, text=True)
        return result.returncode, result.stderr

    def test_entries_move_once_with_their_comments_and_a_second_run_changes_nothing(self):
        write(self.table, "# head\n100\tOpen %s\n")
        self.assertEqual(self.move(), (0, ""))
        self.assertEqual(read(self.table), "# head\n100\tOpen %s\n# Months.\n300\tJan\n301\tFeb\n"
                                           "400\tA line\\r\\nand \"quotes\" and a backslash \\\\x\u2026\n")
        cpp = read(self.cpp)
        self.assertNotIn("kIds", cpp)
        self.assertIn("  static const StringTable table = {};\n  return table;", cpp)
        self.assertTrue(cpp.startswith("// Emptied: the English texts live in app/resources/EnU/strings.txt"))
        self.assertEqual(self.move(), (0, ""))
        self.assertEqual(read(self.cpp), cpp)
        self.assertEqual(read(self.table).count("300\tJan"), 1)

    def test_new_entries_merged_into_the_old_table_later_are_moved_on_a_rerun(self):
        self.assertEqual(self.move(), (0, ""))
        write(self.cpp, OLD_TABLE.replace('      {kIdsOpen, "Open %s"},\n',
                                          '      {kIdsOpen, "Open %s"},\n      {kIdsOther, "Other"},\n'))
        self.assertEqual(self.move(), (0, ""))
        self.assertTrue(read(self.table).endswith("500\tOther\n"))
        self.assertNotIn("kIds", read(self.cpp))

    def test_an_entry_whose_text_differs_from_the_table_stays_and_fails(self):
        write(self.table, "100\tOpen the file %s\n")
        status, errors = self.move()
        self.assertEqual(status, 1)
        self.assertIn("english_strings.cpp:8: kIdsOpen (100) has another text", errors)
        self.assertIn('{kIdsOpen, "Open %s"},', read(self.cpp))
        self.assertIn("100\tOpen the file %s\n", read(self.table))


if __name__ == "__main__":
    unittest.main()
