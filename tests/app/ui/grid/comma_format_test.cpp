// The comma number format: thousands grouped in the user's characters and negative values
// in parentheses, with the zero rule of every format (a value that shows as zero has no sign).
#include <gtest/gtest.h>

#include "app/ui/grid/vt_drawing_tools.h"

namespace vantrel::ui {
namespace {

TEST(CommaFormatTest, NegativesInParenthesesGroupedInTheUsersCharacters) {
  platform::NumberFormat english;
  english.decimal = ".";
  english.thousands = ",";
  platform::NumberFormat german;
  german.decimal = ",";
  german.thousands = ".";
  struct Case {
    int decimals;
    const char* value;
    const char* english;
    const char* german;
  } const cases[] = {
      {1, "-1234.5", "(1,234.5)", "(1.234,5)"},
      {1, "1234.5", "1,234.5", "1.234,5"},
      {2, "-1234567.126", "(1,234,567.13)", "(1.234.567,13)"},
      {0, "-999.4", "(999)", "(999)"},
      {2, "-0.004", "0.00", "0,00"}, // shows as zero: no parentheses
      {2, "-0.006", "(0.01)", "(0,01)"},
      {0, "0", "0", "0"},
      {3, "-12", "(12.000)", "(12,000)"},
  };
  CellStyle style;
  style.format = CellNumberFormat::Comma;
  for (const Case& c : cases) {
    style.decimals = c.decimals;
    EXPECT_EQ(CVTDrawingTools::FormatCellText(style, c.value, true, english), c.english) << c.value;
    EXPECT_EQ(CVTDrawingTools::FormatCellText(style, c.value, true, german), c.german) << c.value;
  }
  EXPECT_EQ(CVTDrawingTools::FormatCellText(style, "-12", false, english), "-12") << "a text stays as it is";
  EXPECT_EQ(CVTDrawingTools::FormatCellText(style, "-inf", true, english), "NA");
  EXPECT_DOUBLE_EQ(CVTDrawingTools::ZeroThreshold(CellNumberFormat::Comma, 2), 0.005);
}

} // namespace
} // namespace vantrel::ui
