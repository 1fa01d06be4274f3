// Sheet names of the report workbooks: refused characters replaced and counted, the
// 31-unit limit, repeats numbered without regard to case and never colliding.
#include "app/commands/reports/report_sheet_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel {
namespace {

struct NameCase {
  const char* label;
  std::vector<std::string> items;
  std::vector<std::string> sheets;
  std::vector<int> replaced;
};

TEST(ReportWorkbookSheetNames, RepeatsAreNumberedWithoutRegardToCase) {
  const std::string long300(300, 'x');
  const std::vector<NameCase> cases = {
      {"three equal names", {"A", "A", "A"}, {"A", "A(1)", "A(2)"}, {0, 0, 0}},
      {"equal but for case", {"North", "NORTH", "north"}, {"North", "NORTH(1)", "north(2)"}, {0, 0, 0}},
      {"one refused character", {"Sales/2024"}, {"Sales_2024"}, {1}},
      {"every refused character", {"a[]:*?/\\b"}, {"a_______b"}, {7}},
      {"apostrophes at the ends", {"'quoted'", "'"}, {"_quoted_", "_"}, {2, 1}},
      {"a repeat meets a name taken", {"A(1)", "A", "A"}, {"A(1)", "A", "A(2)"}, {0, 0, 0}},
      {"replacing makes names equal", {"a/b", "a:b"}, {"a_b", "a_b(1)"}, {1, 1}},
      {"long names cut and numbered",
       {long300, long300},
       {std::string(31, 'x'), std::string(28, 'x') + "(1)"},
       {0, 0}},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.label);
    ReportSheetNames names;
    for (std::size_t i = 0; i < c.items.size(); ++i) {
      const SheetName name = names.Next(c.items[i]);
      EXPECT_EQ(name.text, c.sheets[i]);
      EXPECT_EQ(name.replaced, c.replaced[i]);
      EXPECT_EQ(name.cut, c.items[i].size() > 31);
    }
  }
}

// The limit counts UTF-16 units and never splits a character: "é" is one unit in two bytes,
// a character beyond the basic plane two units in four bytes.
TEST(ReportWorkbookSheetNames, TheLimitCountsUtf16UnitsOnCharacterBoundaries) {
  std::string accented;
  for (int i = 0; i < 40; ++i) accented += "\xC3\xA9";
  EXPECT_EQ(CutToUtf16Units(accented, 31).size(), 62u);
  std::string wide;
  for (int i = 0; i < 20; ++i) wide += "\xF0\x9F\x93\x88";
  EXPECT_EQ(CutToUtf16Units(wide, 31).size(), 15u * 4); // 15 characters, 30 units
  ReportSheetNames names;
  EXPECT_EQ(names.Next(wide).text.size(), 60u);
  EXPECT_EQ(names.Next(wide).text, wide.substr(0, 14 * 4) + "(1)"); // 28 + 3 units
}

} // namespace
} // namespace vantrel
