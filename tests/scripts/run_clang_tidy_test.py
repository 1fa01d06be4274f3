"""Tests of scripts/run-clang-tidy.sh on a small git repository with the project's .clang-tidy:
which files it checks (the last commit's, those since --base, all), that a finding fails
it and names the check, a dropped [[nodiscard]] result through a base class's virtual
function among them, and that a changed header is checked through a source including it."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "scripts")
CONFIG = os.path.join(SCRIPTS, "..", ".clang-tidy")

CMAKE = """cmake_minimum_required(VERSION 3.20)
project(tiny CXX)
set(CMAKE_CXX_STANDARD 20)
file(GLOB sources CONFIGURE_DEPENDS src/*.cpp)
add_library(tiny STATIC ${sources})
target_include_directories(tiny PRIVATE ${PROJECT_SOURCE_DIR})
"""

CLEAN = "int twice(int value) { return value * 2; }\n"
# The result of save() is dropped through the base class: the finding GCC misses.
DROPPED_RESULT = """class Store {
public:
  virtual ~Store() = default;
  [[nodiscard]] virtual bool save() = 0;
};

void keep(Store& store) { store.save(); }
"""
# Two declarations in one statement (readability-isolate-declaration).
TWO_DECLARATIONS = "int sum() {\n  int first = 1, second = 2;\n  return first + second;\n}\n"
HEADER_CLEAN = "inline int third() { return 3; }\n"
HEADER_TWO_DECLARATIONS = "inline int pair() {\n  int first = 1, second = 2;\n  return first + second;\n}\n"
USES_HEADER = '#include "src/shared.h"\nint use() { return third(); }\n'


@unittest.skipIf(shutil.which("clang-tidy") is None or shutil.which("cmake") is None,
                 "clang-tidy or cmake is not installed")
class RunClangTidyTest(unittest.TestCase):
    def repository(self, commits):
        """A git repository with the script, .clang-tidy and a CMake project, then one commit per
        entry of commits (a dict of path to text). Returns its root."""
        root = tempfile.mkdtemp(prefix="run-clang-tidy-")
        self.addCleanup(shutil.rmtree, root)
        os.makedirs(os.path.join(root, "scripts"))
        shutil.copy(os.path.join(SCRIPTS, "run-clang-tidy.sh"), os.path.join(root, "scripts"))
        shutil.copy(CONFIG, os.path.join(root, ".clang-tidy"))
        self.write(root, {"CMakeLists.txt": CMAKE, ".gitignore": "build/\n"})
        self.git(root, "init", "-q")
        for files in commits:
            self.write(root, files)
            self.git(root, "add", "-A")
            self.git(root, "commit", "-q", "-m", "change")
        return root

    @staticmethod
    def write(root, files):
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as file:
                file.write(text)

    @staticmethod
    def git(root, *arguments):
        subprocess.run(["git", "-c", "user.name=Test", "-c", "user.email=test@example.invalid", *arguments],
                       cwd=root, check=True)

    @staticmethod
    def run_script(root, *arguments):
        result = subprocess.run([os.path.join(root, "scripts", "run-clang-tidy.sh"), *arguments], cwd=root,
                                capture_output=True, text=True, env={"VANTREL_JOBS": "2", **os.environ})
        return result.returncode, result.stdout + result.stderr

    def test_which_files_are_checked_and_what_fails(self):
        # commits, arguments, expected status, texts the output holds, texts it does not
        cases = [
            ("a finding in the last commit fails and is named",
             [{"src/clean.cpp": CLEAN}, {"src/two.cpp": TWO_DECLARATIONS}], [], 1,
             ["src/two.cpp:2:3", "readability-isolate-declaration", "findings in 1 of 1 sources"], []),
            ("a dropped [[nodiscard]] result through a virtual call fails",
             [{"src/clean.cpp": CLEAN}, {"src/store.cpp": DROPPED_RESULT}], [], 1,
             ["src/store.cpp:7:27", "clang-diagnostic-unused-result"], []),
            ("a finding in an earlier commit is not the last commit's",
             [{"src/two.cpp": TWO_DECLARATIONS}, {"src/clean.cpp": CLEAN}], [], 0,
             ["1 sources checked, no findings"], ["two.cpp"]),
            ("--base takes every commit since the one named",
             [{"src/clean.cpp": CLEAN}, {"src/two.cpp": TWO_DECLARATIONS}, {"src/more.cpp": CLEAN}],
             ["--base", "HEAD~2"], 1, ["src/two.cpp:2:3", "findings in 1 of 2 sources"], []),
            ("the first commit is checked whole",
             [{"src/clean.cpp": CLEAN, "src/two.cpp": TWO_DECLARATIONS}], [], 1,
             ["findings in 1 of 2 sources"], []),
            ("--all checks every source",
             [{"src/two.cpp": TWO_DECLARATIONS}, {"src/clean.cpp": CLEAN}], ["--all"], 1,
             ["src/two.cpp:2:3", "findings in 1 of 2 sources"], []),
            ("a changed header is checked through a source including it",
             [{"src/shared.h": HEADER_CLEAN, "src/user.cpp": USES_HEADER}, {"src/shared.h": HEADER_TWO_DECLARATIONS}],
             [], 1, ["src/shared.h:2:3", "readability-isolate-declaration"], []),
            ("a header is judged alone, not by the findings of the source it is checked through",
             [{"src/shared.h": HEADER_CLEAN, "src/user.cpp": USES_HEADER + TWO_DECLARATIONS},
              {"src/shared.h": HEADER_CLEAN + "inline int fourth() { return 4; }\n"}],
             [], 0, ["1 sources checked, no findings"], ["user.cpp:"]),
            ("a source the build does not compile is named and left out",
             [{"src/clean.cpp": CLEAN}, {"other/loose.cpp": TWO_DECLARATIONS}], [], 0,
             ["not checked: other/loose.cpp (not in the compile database)", "nothing to check"], []),
            ("a change without C++ sources checks nothing",
             [{"src/clean.cpp": CLEAN}, {"notes.txt": "text\n"}], [], 0, ["no changed C++ sources"], []),
        ]
        for name, commits, arguments, status, present, absent in cases:
            with self.subTest(name):
                root = self.repository(commits)
                actual_status, output = self.run_script(root, *arguments)
                self.assertEqual(actual_status, status, output)
                for text in present:
                    self.assertIn(text, output)
                for text in absent:
                    self.assertNotIn(text, output)

    def test_uncommitted_changes_count_as_changed(self):
        root = self.repository([{"src/clean.cpp": CLEAN}, {"src/more.cpp": CLEAN}])
        self.write(root, {"src/new.cpp": TWO_DECLARATIONS})
        status, output = self.run_script(root)
        self.assertEqual(status, 1, output)
        self.assertIn("src/new.cpp:2:3", output)

    def test_a_shallow_clone_without_the_parent_checks_nothing_and_says_so(self):
        origin = self.repository([{"src/clean.cpp": CLEAN}, {"src/two.cpp": TWO_DECLARATIONS}])
        clone = tempfile.mkdtemp(prefix="run-clang-tidy-clone-")
        self.addCleanup(shutil.rmtree, clone)
        subprocess.run(["git", "clone", "-q", "--depth", "1", "file://" + origin, clone], check=True)
        status, output = self.run_script(clone)
        self.assertEqual(status, 0, output)
        self.assertIn("the commit before the last is not in this clone", output)
        # the whole tree is not taken for the last commit's changes
        self.assertNotIn("two.cpp", output)
        status, output = self.run_script(clone, "--all")
        self.assertEqual(status, 1, output)
        self.assertIn("src/two.cpp:2:3", output)


if __name__ == "__main__":
    unittest.main()
