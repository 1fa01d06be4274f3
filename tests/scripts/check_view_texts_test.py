"""Tests of scripts/check-view-texts.py: a word written in a window's code fails naming its
file and line unless the English tables hold it or the allow list allows it; the tree as it
is passes."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "scripts")
SCRIPT = os.path.join(SCRIPTS, "check-view-texts.py")
ROOT = os.path.abspath(os.path.join(SCRIPTS, ".."))

STRINGS = "# strings\n100\tOpen Folder\n101\tLine one\\nline two\n102\tCaf\u00e9\n"
DIALOGS = "200\t0\tFile Saved\n200\t1\tOK\n"
ALLOWED = "file app/ui/testing/*\nmatch [a-z][A-Za-z0-9_]*\ntext VantrelZelt\n"


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as file:
        file.write(text)


def run(root, *extra):
    result = subprocess.run([sys.executable, SCRIPT, "--root", root, *extra], capture_output=True, text=True)
    return result.returncode, result.stderr


class CheckViewTextsTest(unittest.TestCase):
    def tree(self, files, allowed=ALLOWED):
        root = tempfile.mkdtemp(prefix="check-view-texts-")
        self.addCleanup(shutil.rmtree, root)
        write(root, "app/resources/EnU/strings.txt", STRINGS)
        write(root, "app/resources/EnU/dialogs.txt", DIALOGS)
        write(root, "scripts/view-texts-allowed.txt", allowed)
        for path, text in files.items():
            write(root, path, text)
        return root

    def test_table_texts_ids_and_allowed_literals_pass(self):
        root = self.tree({
            "app/ui/dialogs/wx/saved.cpp": (
                '#include "app/ui/dialogs/wx/saved.h"\n'
                'auto* b = new wxButton(this, wxID_OK, "OK");\n'
                'SetName("fileSaved");\n'
                'Show("Open " "Folder", "VantrelZelt", "%d", "12", "...");\n'
                'Show("Line one\\nline two", "Caf\\xC3\\xA9", u8"Caf\u00e9");\n'),
            # Comments and the test driver are not read.
            "app/ui/grid/wx/view.cpp": '// "Shown nowhere"\n/* "Nor here"\n"at all" */ int x;\n',
            "app/ui/testing/wx/driver.cpp": 'Fail("no such window");\n',
        })
        self.assertEqual(run(root), (0, ""))

    def test_a_planted_literal_fails_naming_file_and_line(self):
        root = self.tree({
            "app/ui/dialogs/wx/saved.cpp": 'int a;\n\nauto* t = new wxStaticText(this, wxID_ANY, "The file was saved:");\n',
            "app/ui/shell/shell_rules.cpp": 'std::string Why() {\n  return "The project stays open.";\n}\n',
        })
        status, errors = run(root)
        self.assertEqual(status, 1)
        self.assertIn('app/ui/dialogs/wx/saved.cpp:3: "The file was saved:"', errors)
        self.assertIn('app/ui/shell/shell_rules.cpp:2: "The project stays open."', errors)
        self.assertEqual(len(errors.strip().splitlines()), 2)

    def test_a_text_only_near_a_table_text_fails(self):
        # Another case, a missing colon or a joined half are other texts.
        root = self.tree({"app/ui/x/wx/a.cpp": 'A("open folder");\nB("File Saved:");\nC("Open ") + "x";\n'})
        status, errors = run(root)
        self.assertEqual(status, 1)
        for line in ('a.cpp:1: "open folder"', 'a.cpp:2: "File Saved:"', 'a.cpp:3: "Open "'):
            self.assertIn(line, errors)

    def test_a_character_literal_starts_no_string(self):
        root = self.tree({"app/ui/x/a.cpp": "if (c == '\"') out += '\"';\nint y = 1;\n"})
        self.assertEqual(run(root), (0, ""))

    def test_a_bad_allow_list_entry_fails(self):
        root = self.tree({}, allowed="match (\nsomething else\n")
        status, errors = run(root)
        self.assertEqual(status, 1)
        self.assertIn("view-texts-allowed.txt:1: bad regular expression", errors)
        self.assertIn("view-texts-allowed.txt:2: expected", errors)

    def test_the_tree_passes(self):
        self.assertEqual(run(ROOT), (0, ""))


if __name__ == "__main__":
    unittest.main()
