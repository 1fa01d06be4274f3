"""Tests of scripts/check-parts.py on small source trees: what a part may include, cycles,
files of nested parts, and cycles between the folders inside a part."""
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

    def test_folders_that_include_each_other_are_named_with_an_include_each_way(self):
        root = self.tree({
            "app/core/CMakeLists.txt": CORE,
            "app/core/items/item.h": '#include "app/core/values/value.h"\n',
            "app/core/items/item.cpp": '// one\n#include "app/core/items/item.h"\n#include "app/core/overrides/record.h"\n',
            "app/core/overrides/record.h": '#include "app/core/values/value.h"\n',
            "app/core/overrides/deep/record_reads.cpp": '\n\n#include "app/core/items/item.h"\n',
            "app/core/values/value.h": "",
        })
        status, errors = run(root)
        self.assertEqual(status, 1)
        self.assertIn("the folders of vantrel_core form a cycle: app/core/items -> app/core/overrides -> app/core/items", errors)
        # a deep file's include counts for its folder below the folder both share
        self.assertIn("app/core/items -> app/core/overrides: app/core/items/item.cpp:3 includes app/core/overrides/record.h", errors)
        self.assertIn("app/core/overrides -> app/core/items: app/core/overrides/deep/record_reads.cpp:3 includes app/core/items/item.h", errors)
        self.assertNotIn("values", errors)
        self.assertIn("1 faults", errors)

    def test_a_folder_tree_that_builds_downwards_passes(self):
        root = self.tree({
            "app/core/CMakeLists.txt": CORE,
            "app/data/CMakeLists.txt": DATA,
            # the part's own files build on its folders, a facade over them
            "app/core/core.cpp": '#include "app/core/items/item.h"\n#include "app/core/values/value.h"\n',
            "app/core/items/item.h": '#include "app/core/values/value.h"\n#include "app/core/items/deep/x.h"\n',
            "app/core/items/deep/x.h": '#include "app/core/values/value.h"\n',
            "app/core/values/value.h": '#include "app/core/values/units/unit.h"\n',
            "app/core/values/units/unit.h": "",
            # another part's folders are not this part's
            "app/data/reader.cpp": '#include "app/core/items/item.h"\n',
            "app/data/items/x.cpp": '#include "app/core/core.h"\n',
        })
        self.assertEqual(run(root), (0, ""))

    def test_a_folder_own_files_and_its_subfolders_include_each_other(self):
        # the database's own files hand out the gateways and the gateways build on them
        root = self.tree({
            "app/data/CMakeLists.txt": DATA.replace("vantrel_core", ""),
            "app/data/db/db.cpp": '#include "app/data/db/archive/archive.h"\n',
            "app/data/db/db.h": "",
            "app/data/db/archive/archive.cpp": '#include "app/data/db/db.h"\n#include "app/data/db/output/output.h"\n',
            "app/data/db/output/output.cpp": '#include "app/data/db/archive/archive.h"\n',
        })
        status, errors = run(root)
        self.assertEqual(status, 1)
        self.assertIn("the folders of vantrel_data form a cycle: app/data/db/* -> app/data/db/archive -> app/data/db/*", errors)
        self.assertIn("app/data/db/* -> app/data/db/archive: app/data/db/db.cpp:1 includes app/data/db/archive/archive.h", errors)
        self.assertIn("app/data/db/archive -> app/data/db/*: app/data/db/archive/archive.cpp:1 includes app/data/db/db.h", errors)
        # the knot is one, with every folder in it named
        self.assertIn("among app/data/db/*, app/data/db/archive, app/data/db/output", errors)
        self.assertIn("1 faults", errors)

    def test_a_nested_part_folders_are_its_own(self):
        root = self.tree({
            "app/core/CMakeLists.txt": CORE,
            "app/document/CMakeLists.txt": "add_library(vantrel_document STATIC ${s})\ntarget_link_libraries(vantrel_document PUBLIC vantrel_core)\n",
            "app/document/read/CMakeLists.txt": "add_library(vantrel_read STATIC ${s})\ntarget_link_libraries(vantrel_read PUBLIC vantrel_document)\n",
            "app/document/read/a/a.cpp": '#include "app/document/read/b/b.h"\n',
            "app/document/read/b/b.cpp": '#include "app/document/read/a/a.h"\n',
            # the outer part's own files are not a folder of the nested part
            "app/document/doc.h": "",
            "app/document/read/read.cpp": '#include "app/document/doc.h"\n',
        })
        status, errors = run(root)
        self.assertEqual(status, 1)
        self.assertIn("the folders of vantrel_read form a cycle: app/document/read/a -> app/document/read/b -> app/document/read/a", errors)
        self.assertNotIn("vantrel_document form", errors)


if __name__ == "__main__":
    unittest.main()
