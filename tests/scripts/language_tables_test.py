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


class LanguageTablesTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="language-tables-")
        self.addCleanup(shutil.rmtree, self.root)
        self.english = os.path.join(self.root, "EnU")
        write(os.path.join(self.english, "strings.txt"), ENGLISH)
        write(os.path.join(self.english, "dialogs.txt"), ENGLISH_DIALOGS)

    def translated(self, strings, dialogs=ENGLISH_DIALOGS):
        folder = os.path.join(self.root, "Rus")
        write(os.path.join(folder, "strings.txt"), strings)
        write(os.path.join(folder, "dialogs.txt"), dialogs)
        return folder

    def run_tables(self, *args):
        result = subprocess.run([sys.executable, TABLES, *args], capture_output=True, text=True)
        return result.returncode, result.stderr

    def test_a_complete_translation_passes_and_generates_its_record(self):
        folder = self.translated("100\t\u041e\u0442\u043a\u0440\u044b\u0442\u044c %s\n101\t%d \u0448\u0442. \u0432 %s\n"
                                 "102\ta\\nb\n103\tx 50%% y\n")
        output = os.path.join(self.root, "out", "rus.cpp")
        self.assertEqual(self.run_tables("module", folder, "Rus", output, "--english", self.english), (0, ""))
        source = read(output)
        # Non-ASCII bytes as octal escapes, the line feed as \012; the dialog key pair kept.
        self.assertIn('{100, 0, "\\320\\236\\321\\202\\320\\272\\321\\200\\321\\213\\321\\202\\321\\214 %s"}', source)
        self.assertIn('{102, 0, "a\\012b"}', source)
        self.assertIn('{200, 1002, "Cancel"}', source)
        self.assertIn("{1, 4, kStrings}", source)
        self.assertIn("{3, 0, nullptr}", source)
        self.assertIn('kResources = {1, "Rus", 7, kTables}', source)

    def test_each_fault_fails_naming_its_line(self):
        cases = {
            "missing id": ("100\tA %s\n101\t%d in %s\n103\tx\n", os.path.join("EnU", "strings.txt:4 is missing")),
            "placeholders swapped": ("100\tA %s\n101\t%s in %d\n102\tx\n103\tx\n", "strings.txt:2: placeholders"),
            "id twice": ("100\tA %s\n101\t%d in %s\n102\tx\n103\tx\n100\tB %s\n",
                         "strings.txt:5: id 100 is already on line 1"),
            "unknown escape": ("100\tA %s\n101\t%d in %s\n102\tx\\q\n103\tx\n", "strings.txt:3: unknown escape"),
            "id not in English": ("100\tA %s\n101\t%d in %s\n102\tx\n103\tx\n999\textra\n",
                                  "strings.txt:5: id 999 is not in English"),
            "no text field": ("100\tA %s\n101 %d in %s\n102\tx\n103\tx\n", "strings.txt:2: expected 1 number"),
        }
        for name, (strings, expected) in cases.items():
            with self.subTest(name):
                folder = self.translated(strings)
                status, errors = self.run_tables("module", folder, "Rus", os.path.join(self.root, "o.cpp"),
                                                 "--english", self.english)
                self.assertEqual(status, 1)
                self.assertIn(expected, errors)
                self.assertFalse(os.path.exists(os.path.join(self.root, "o.cpp")))

    def test_text_that_is_not_utf8_fails_naming_its_line(self):
        folder = self.translated("")
        write(os.path.join(folder, "strings.txt"), b"100\tA %s\n101\t%d in %s\n102\tbad \xff\xfe\n103\tx\n")
        status, errors = self.run_tables("check", self.english, folder)
        self.assertEqual(status, 1)
        self.assertIn("strings.txt:3: not valid UTF-8 (byte 9)", errors)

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
