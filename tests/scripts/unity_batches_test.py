"""Tests of cmake/unity_batches.py on small sources: which sources may share a batch of the
unity build. Two sources share one only where neither can change what a name of the other
means; a name the other spells only as a member, under another scope, in a string or as a
gtest case's name does not keep them apart."""
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "cmake", "unity_batches.py")
SPEC = importlib.util.spec_from_file_location("unity_batches", SCRIPT)
unity_batches = importlib.util.module_from_spec(SPEC)
SPEC.loader.exec_module(unity_batches)

# The project's namespaces, as its headers open them, and a header's types with members and
# enumerators of the names that the keeper below keeps.
NAMESPACES = """
namespace vantrel::ui {}
namespace vantrel::document {}
namespace vantrel::data {
struct Box { int Helper(int) const; int kLimit; };
struct Point { int kLimit; int Helper; };
enum class Limits { kLimit };
template <typename T> struct Holder { static int Helper(); };
} // namespace vantrel::data
"""

# Keeps Helper, Make and kLimit to itself, in vantrel::ui.
KEEPER = """
namespace vantrel::ui {
namespace {
constexpr int kLimit = 3;
int Helper(int value) { return value + kLimit; }
struct Make {};
} // namespace
int Run() { return Helper(1); }
} // namespace vantrel::ui
"""


def body(code):
    return "#include <string>\nnamespace vantrel::data {\n" + code + "\n} // namespace vantrel::data\n"


class UnityBatchesTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="unity-batches-")
        self.addCleanup(shutil.rmtree, self.root)

    def write(self, name, text):
        path = os.path.join(self.root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
        return path

    def batches(self, *texts):
        """The batches of sources a.cpp, b.cpp... of the texts, by their names, each including
        the project's header that opens the namespaces."""
        self.write("namespaces.h", NAMESPACES)
        paths = [self.write(f"{chr(ord('a') + n)}.cpp", '#include "namespaces.h"\n' + text) for n, text in enumerate(texts)]
        facts = {path: unity_batches.scan(path, self.root) for path in paths}
        return [[os.path.basename(p) for p in batch] for batch in unity_batches.batches_of(paths, 8, facts)]

    def assertShares(self, first, second):
        self.assertEqual(self.batches(first, second), [["a.cpp", "b.cpp"]])

    def assertApart(self, first, second):
        self.assertEqual(self.batches(first, second), [["a.cpp"], ["b.cpp"]])

    def test_a_name_both_keep_or_that_the_other_looks_up_keeps_them_apart(self):
        for other in (
            KEEPER,  # a second definition of each
            body("int Helper(int value) { return value; }"),  # the other's own Helper
            body("int Twice() { return Helper(2) * 2; }"),  # would find the keeper's
            body("struct Box { Make made; };"),
            body("void Walk(int n) { for (int i = 0; i < n; ++i) Helper(i); }"),
            body("template <typename T> int Sized() { return sizeof(T) + kLimit; }"),
        ):
            with self.subTest(other=other):
                self.assertApart(KEEPER, other)

    def test_every_name_of_a_declaration_of_several_is_kept(self):
        several = "namespace vantrel::ui {\nnamespace {\nconstexpr int kFirst = 1, kSecond = 2, kThird[] = {3, 4};\n} // namespace\n} // namespace vantrel::ui\n"
        for other in ("int Second() { return kSecond; }", "int Third() { return kThird[0]; }"):
            with self.subTest(other=other):
                self.assertApart(several, body(other))
        self.assertShares(several, body("int Pair() { return Box{}.Helper(1); }"))

    def test_a_name_qualified_with_the_keepers_namespace_or_the_global_one_keeps_them_apart(self):
        for other in (
            "int Twice() { return vantrel::ui::Helper(2); }",
            "namespace vantrel { int Twice() { return ui::Helper(2); } }",
            "namespace view = vantrel::ui;\nint Twice() { return view::Helper(2); }",
        ):
            with self.subTest(other=other):
                self.assertApart(KEEPER, other)
        self.assertApart("namespace {\nint Helper() { return 1; }\n}\n", "int Twice() { return ::Helper() * 2; }\n")

    def test_a_name_only_spelled_where_lookup_cannot_find_the_keepers_lets_them_share(self):
        for other in (
            "int Use(const Box& box, const Box* other) { return box.Helper(1) + other->Helper(2) + box.kLimit; }",
            "Point Origin() { return {.kLimit = 1, .Helper = 2}; }",
            "std::string Label() { return \"Helper Make kLimit\"; } // Helper",
            "int Max() { return static_cast<int>(Limits::kLimit); }",
            "int Twice() { return document::Helper(2); }",
            "int Use() { return Holder<int>::Helper(); }",
        ):
            with self.subTest(other=other):
                self.assertShares(KEEPER, body(other))

    def test_a_gtest_cases_names_are_not_looked_up_but_a_fixture_is(self):
        self.assertShares(KEEPER, body("TEST(Helper, Make) { EXPECT_EQ(1, 1); }"))
        self.assertShares(KEEPER, body("TEST_F(ModelTest, Helper) { EXPECT_EQ(1, 1); }"))
        self.assertApart(KEEPER, body("TEST_F(Make, Builds) { EXPECT_EQ(1, 1); }"))

    def test_a_macro_changes_every_spelling_of_its_name(self):
        macro = "#define Helper(value) (value)\nint One() { return Helper(1); }\n"
        for other in (
            "int Use(const Box& box) { return box.Helper(1); }",
            "int Twice() { return vantrel::ui::Helper(2); }",
            "TEST(Helper, Runs) { EXPECT_EQ(1, 1); }",
        ):
            with self.subTest(other=other):
                self.assertApart(macro, body(other))

    def test_a_using_directive_is_followed_only_by_sources_with_the_same(self):
        directive = "namespace vantrel { namespace data {} using namespace data; }\n"
        self.assertEqual(self.batches(directive, body("int One();")), [["a.cpp"], ["b.cpp"]])
        self.assertEqual(self.batches(body("int One();"), directive), [["a.cpp", "b.cpp"]])

    def test_a_source_kept_out_of_a_batch_joins_a_later_open_one(self):
        other = body("int Twice() { return Helper(2); }")
        self.assertEqual(self.batches(KEEPER, other, body("int One();")), [["a.cpp", "c.cpp"], ["b.cpp"]])

    def test_explain_names_the_names_that_split(self):
        self.write("src/namespaces.h", NAMESPACES)
        first = self.write("src/a.cpp", '#include "namespaces.h"\n' + KEEPER)
        second = self.write("src/b.cpp", '#include "namespaces.h"\n' + body("int Twice() { return Helper(2); }"))
        manifest = self.write("manifest.txt", f"demo|8|SORTED|{first};{second}\n")
        result = subprocess.run([sys.executable, SCRIPT, "--explain", manifest, self.root],
                                capture_output=True, text=True, check=True)
        self.assertIn("demo: 2 batches for 2 sources", result.stdout)
        self.assertIn("src/b.cpp starts a batch:\n    the batch of src/a.cpp: names Helper\n", result.stdout)
        self.assertIn("splits most: Helper 1", result.stdout)


if __name__ == "__main__":
    unittest.main()
