// The number formatter of the grids: the zero rule (no "-0"), the user's separators, and
// texts and general numbers left alone.
#include "app/ui/grid/vt_drawing_tools.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantrel::ui {
namespace {

CellStyle NumberStyle(CellNumberFormat format, int decimals) {
  CellStyle style;
  style.format = format;
  style.decimals = decimals;
  return style;
}

TEST(VTDrawingToolsTest, NumbersThatRoundToZeroShowWithoutAMinusSign) {
  // The default format has a point for decimals and a comma between thousands, which the expected
  // texts below rely on.
  const platform::NumberFormat english;
  struct Case {
    CellNumberFormat format;
    int decimals;
    const char* value;
    const char* shown;
  };
  // Values come in pairs around half of the last shown digit: with one percent decimal, -0.0004 is
  // -0.04% and loses its sign as 0.0%, while -0.0006 is -0.06% and rounds to -0.1%. General has no
  // fixed last digit, so -0.004 stays as written.
  const std::vector<Case> cases = {
      {CellNumberFormat::Fixed, 2, "-0.004", "0.00"},
      {CellNumberFormat::Fixed, 2, "-0.006", "-0.01"},
      {CellNumberFormat::Fixed, 0, "-0.4", "0"},
      {CellNumberFormat::Fixed, 0, "-0", "0"},
      {CellNumberFormat::Percent, 1, "-0.0004", "0.0%"},
      {CellNumberFormat::Percent, 1, "-0.0006", "-0.1%"},
      {CellNumberFormat::Percent, 0, "0.1251", "13%"},
      {CellNumberFormat::Thousands, 1, "-1234567.26", "-1,234,567.3"},
      {CellNumberFormat::Thousands, 2, "-0.001", "0.00"},
      {CellNumberFormat::General, 2, "-0.004", "-0.004"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CVTDrawingTools::FormatCellText(NumberStyle(c.format, c.decimals), c.value, true, english),
              c.shown)
        << c.value;
  }
  // The threshold is in the stored value's unit, not the shown one: 0.1% is 0.001, and half of it
  // 0.0005.
  EXPECT_DOUBLE_EQ(CVTDrawingTools::ZeroThreshold(CellNumberFormat::Percent, 1), 0.0005);
  EXPECT_DOUBLE_EQ(CVTDrawingTools::ZeroThreshold(CellNumberFormat::Fixed, 2), 0.005);
}

TEST(VTDrawingToolsTest, TheUserSeparatorsApplyAndTextsStayAsTheyAre) {
  platform::NumberFormat german;
  german.decimal = ",";
  german.thousands = ".";
  EXPECT_EQ(CVTDrawingTools::FormatCellText(NumberStyle(CellNumberFormat::Thousands, 2), "1234567.126", true,
                                            german),
            "1.234.567,13");
  EXPECT_EQ(CVTDrawingTools::FormatCellText(NumberStyle(CellNumberFormat::Fixed, 1), "-0.04", true, german),
            "0,0");
  // The false flag marks a text cell; the same style and value as a number would show a zero.
  EXPECT_EQ(CVTDrawingTools::FormatCellText(NumberStyle(CellNumberFormat::Fixed, 2), "-0.004", false, german),
            "-0.004")
      << "a text cell is not a number";
  EXPECT_EQ(CVTDrawingTools::FormatCellText(NumberStyle(CellNumberFormat::Fixed, 2), "inf", true, german),
            "NA");
  // 1e300 has 301 integer digits, then one separator and 15 decimals. Fixed adds no thousands
  // separators, which would lengthen the text.
  EXPECT_EQ(
      CVTDrawingTools::FormatCellText(NumberStyle(CellNumberFormat::Fixed, 20), "1e300", true, german).size(),
      301u + 1u + 15u)
      << "decimals are limited to 15 and a huge number is written whole";
}

} // namespace
} // namespace vantrel::ui
