"""Tests of scripts/check-parts.py on small source trees: what a part may include, cycles,
and files of nested parts."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "scripts", "check-parts.py")

PLATFORM = """
vantrel_platform_area(text)
vantrel_platform_area(locale USES text)
vantrel_platform_area(odbc USES text PACKAGES PkgConfig::UNIXODBC)
"""


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as file:
        file.write(text)


def run(root):
    result = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
    return result.returncode, result.stderr


CORE = "add_library(vantrel_core STATIC ${s})\ntarget_link_libraries(vantrel_core PUBLIC Vantrel\n  vantrel_platform_locale)  # the locale\n"
DATA = "add_library(vantrel_data STATIC ${s})\ntarget_link_libraries(vantrel_data PUBLIC vantrel_core)\n"


class CheckPartsTest(unittest.TestCase):
    def tree(self, files):
        """A temporary source tree with the platform areas above and the given files."""
        root = tempfile.mkdtemp(prefix="check-parts-")
        self.addCleanup(shutil.rmtree, root)
        write(root, "platform/CMakeLists.txt", PLATFORM)
        for path, text in files.items():
            write(root, path, text)
        return root

    def test_includes_through_declared_parts_pass(self):
        root = self.tree({
            "app/core/CMakeLists.txt": CORE,
            "app/data/CMakeLists.txt": DATA,
            # data reaches text through core and locale, and the engine through core
            "app/data/reader.cpp": '#include "platform/text/utf.h"\n#include "vantrel/engine.h"\n#include <vector>\n',
            "app/core/x.h": '#include "app/core/y.h"\n',
        })
        self.assertEqual(run(root), (0, ""))

    def test_an_undeclared_part_is_named_with_its_line(self):
        root = self.tree({
            "app/core/CMakeLists.txt": CORE,
            "app/data/CMakeLists.txt": DATA,
            "app/core/items.cpp": '// one\n#include "app/data/reader.h"\n  #  include "platform/odbc/odbc.h"\n',
        })
        status, errors = run(root)
        self.assertEqual(status, 1)
        self.assertIn("app/core/items.cpp:2: includes app/data/reader.h of vantrel_data, which vantrel_core does not declare", errors)
        self.assertIn("app/core/items.cpp:3: includes platform/odbc/odbc.h of vantrel_platform_odbc", errors)
        self.assertIn("2 faults", errors)

    def test_a_cycle_of_declared_parts_fails(self):
        root = self.tree({
            "app/core/CMakeLists.txt": CORE.replace("Vantrel", "Vantrel vantrel_data"),
            "app/data/CMakeLists.txt": DATA,
        })
        status, errors = run(root)
        self.assertEqual(status, 1)
        self.assertIn("cycle: vantrel_core -> vantrel_data -> vantrel_core", errors)

    def test_window_toolkit_headers_only_in_the_window_folders(self):
        root = self.tree({
            "app/core/CMakeLists.txt": CORE,
            "app/ui/shell/wx/main_frame.cpp": '#include <wx/frame.h>\n',
            "tests/app/ui/shell/wx/main_frame_test.cpp": '#include <wx/app.h>\n',
            "app/ui/shell/app_shell.cpp": '// plain\n#include <wx/string.h>\n',
            "app/core/wx_free.h": '  #  include "wx/defs.h"\n',
            "tests/app/ui/shell/app_shell_test.cpp": '#include <wx/app.h>\n',
        })
        status, errors = run(root)
        self.assertEqual(status, 1)
        self.assertIn("app/ui/shell/app_shell.cpp:2: includes a window toolkit header outside app/ui/**/wx/", errors)
        self.assertIn("app/core/wx_free.h:1: includes a window toolkit header", errors)
        self.assertIn("tests/app/ui/shell/app_shell_test.cpp:1: includes a window toolkit header", errors)
        self.assertIn("3 faults", errors)

    def test_a_nested_part_owns_its_folder(self):
        root = self.tree({
            "app/core/CMakeLists.txt": CORE,
            "app/document/CMakeLists.txt": "add_library(vantrel_document STATIC ${s})\ntarget_link_libraries(vantrel_document PUBLIC vantrel_core)\n",
            "app/document/read/CMakeLists.txt": "add_library(vantrel_read STATIC ${s})\ntarget_link_libraries(vantrel_read PUBLIC vantrel_document)\n",
            # the outer part may not include the nested one, which builds on it
            "app/document/state.cpp": '#include "app/document/read/read_data.h"\n',
            "app/document/read/read_data.cpp": '#include "app/document/state.h"\n',
        })
        status, errors = run(root)
        self.assertEqual(status, 1)
        self.assertIn("app/document/state.cpp:1: includes app/document/read/read_data.h of vantrel_read", errors)
        self.assertNotIn("read_data.cpp", errors)


if __name__ == "__main__":
    unittest.main()
