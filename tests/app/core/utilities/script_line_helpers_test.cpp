/*
 * Checks the helpers that query and edit one line of script text; the edits change the caller's
 * string in place. Modifiers are backslash words such as \EXPERT. ContainsModifier and
 * RemoveModifier run on the same rows, so the query and the edit must agree on what counts as
 * present.
 */
#include "app/core/utilities/script_line_helpers.h"

#include <gtest/gtest.h>

namespace vantrel::app {
namespace {

TEST(ScriptLineHelpersTest, BlanksAndBackslashes) {
  EXPECT_EQ(GetLeadingBlanks("   ITEM"), "   ");
  // A tab is not a leading blank here; spaces are.
  EXPECT_EQ(GetLeadingBlanks("\tITEM"), "");
  EXPECT_EQ(GetLeadingBlanks("    "), "    ");

  std::string empty, word = "ITEM", spaced = "ITEM ";
  EnsureTrailingBlank(empty);
  EnsureTrailingBlank(word);
  EnsureTrailingBlank(spaced);
  EXPECT_EQ(empty, "");
  EXPECT_EQ(word, "ITEM ");
  EXPECT_EQ(spaced, "ITEM ");

  std::string name = "EXPERT", done = "\\EXPERT", none;
  EnsureLeadingBackslash(name);
  EnsureLeadingBackslash(done);
  EnsureLeadingBackslash(none);
  EXPECT_EQ(name, "\\EXPERT");
  EXPECT_EQ(done, "\\EXPERT");
  EXPECT_EQ(none, "");

  EXPECT_TRUE(TrimmedStartsWithNoCase("  item \\x \r\n", "ITEM"));
  // An empty prefix gives false, even against a text that trims to nothing.
  EXPECT_FALSE(TrimmedStartsWithNoCase("   ", ""));
  EXPECT_FALSE(TrimmedStartsWithNoCase("item", ""));
  EXPECT_FALSE(TrimmedStartsWithNoCase("it", "item"));
}

TEST(ScriptLineHelpersTest, ModifierEdits) {
  struct Case {
    const char* line;
    const char* name;
    bool contains;
    const char* afterRemove;
  };
  // Names match in either case, with or without their backslash. Removal takes the backslash and
  // name but no blanks, so cutting \expert from the middle leaves two blanks.
  const Case cases[] = {
      {"ITEM \\EXPERT \\CALL", "CALL", true, "ITEM \\EXPERT "},
      {"ITEM \\expert \\CALL", "\\EXPERT", true, "ITEM  \\CALL"},
      {"ITEM \\EXPERT", "OUTLIER", false, "ITEM \\EXPERT"},
      {"ITEM \\OUTLIER=DETECT", "outlier", true, "ITEM =DETECT"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(ContainsModifier(row.line, row.name), row.contains);
    std::string line = row.line;
    EXPECT_EQ(RemoveModifier(line, row.name), row.contains);
    EXPECT_EQ(line, row.afterRemove);
  }
}

TEST(ScriptLineHelpersTest, RemoveAllOccurrencesTakesTheCharacterInFront) {
  std::string line = "ITEM \\EXPERT \\CALL";
  EXPECT_EQ(RemoveAllOccurrences(line, "\\EXPERT"), 1);
  EXPECT_EQ(line, "ITEM \\CALL");

  // The first \A has nothing in front of it; the other two each take the blank before them.
  std::string repeated = "\\A x \\A y \\A";
  EXPECT_EQ(RemoveAllOccurrences(repeated, "\\A"), 3);
  EXPECT_EQ(repeated, " x y");

  std::string caseSensitive = "ITEM \\expert";
  EXPECT_EQ(RemoveAllOccurrences(caseSensitive, "\\EXPERT"), 0);
  EXPECT_EQ(RemoveAllOccurrences(caseSensitive, ""), 0);
  EXPECT_EQ(caseSensitive, "ITEM \\expert");

  std::string multiByte = "ITEM\xC3\xA9\\X"; // the character in front is two bytes long
  EXPECT_EQ(RemoveAllOccurrences(multiByte, "\\X"), 1);
  EXPECT_EQ(multiByte, "ITEM");
}

} // namespace
} // namespace vantrel::app
