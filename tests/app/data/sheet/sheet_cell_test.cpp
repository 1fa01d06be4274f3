#include "app/data/sheet/sheet_cell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/data/periods/period_label_style.h"

namespace vantrel::app {
namespace {

const NumberCharacters kPoint{".", ","};
const NumberCharacters kComma{",", "."};

TEST(SheetCellTest, PlainTextIsInvariantAndTrimmed) {
  struct Case {
    SheetCell cell;
    const char* expected;
  };
  const Case cases[] = {
      {SheetCell(3.0, 0, 2), "3"},
      {SheetCell(0.0, 0, 0), "0"},
      {SheetCell(-9999.0, 0, 0), "-9999"},
      {SheetCell(1.25, 0, 0), "1.25"},
      {SheetCell(12.5, 0, 0), "12.5"},
      {SheetCell(100.0, 0, 0), "100"},
      {SheetCell(-0.25, 0, 0), "-0.25"},
      {SheetCell(1.0 / 3.0, 0, 0), "0.333333"},
      {SheetCell(-5), "-5"},
      {SheetCell(std::string("  a b ")), "  a b "},
  };
  for (const Case& c : cases) EXPECT_EQ(c.cell.GetText(), c.expected) << c.expected;
  SheetCell none(1);
  none.Reset();
  EXPECT_EQ(none.GetText(), "");
}

TEST(SheetCellTest, DisplayUsesTheGivenDecimalCharacter) {
  EXPECT_EQ(SheetCell(2.50, 0, 0).FormatValue(false, kPoint), "2.5");
  EXPECT_EQ(SheetCell(2.50, 0, 0).FormatValue(false, kComma), "2,5");
  EXPECT_EQ(SheetCell(0.1234, 0, 2).FormatValue(true, kPoint), "0.12");
  SheetCell percent(0.1234, 0, 2);
  percent.percent = true; // the fraction itself is shown, with two more decimals
  EXPECT_EQ(percent.FormatValue(true, kComma), "0,1234");
  percent.decimals = std::numeric_limits<int>::max(); // an out-of-range width shows the most decimals
  EXPECT_EQ(percent.FormatValue(true, kPoint), "0.123400000000");
  EXPECT_EQ(SheetCell(7).FormatValue(true, kComma), "7");
  EXPECT_EQ(SheetCell(std::string("ABCDE")).FormatFixedWidth(3, kPoint), "ABC");
  EXPECT_EQ(SheetCell(std::string("ABCDE")).FormatFixedWidth(7, kPoint), "ABCDE  ");
  EXPECT_EQ(SheetCell(std::string("Ärger")).FormatFixedWidth(2, kPoint), "Är"); // characters, not bytes
}

TEST(SheetCellTest, NumbersOfTextUseTheGivenCharacters) {
  const SheetCell text(std::string("1.234,5 kg"));
  EXPECT_DOUBLE_EQ(text.GetNumber(true, kComma), 1234.5);
  EXPECT_DOUBLE_EQ(SheetCell(std::string("1,234.5")).GetNumber(true, kPoint), 1234.5);
  EXPECT_DOUBLE_EQ(text.GetNumber(false, kComma), -9999.0);
  EXPECT_DOUBLE_EQ(SheetCell(std::string("abc")).GetNumber(true, kPoint), 0.0);
  EXPECT_DOUBLE_EQ(SheetCell(4).GetNumber(false, kPoint), 4.0);
  EXPECT_DOUBLE_EQ(SheetCell(4.5, 0, 1).GetNumber(false, kPoint), 4.5);
}

TEST(SheetCellTest, DatesOfCellsAndTextThatIsNoDate) {
  // 45000 is 2023-03-15 (days since 1899-12-30, counted with the civil-date functions).
  const platform::OleDate noon = SheetCell(45000.5, 0, 0).GetDate();
  ASSERT_TRUE(noon.IsValid());
  EXPECT_EQ(noon.Fields(), (platform::DateTimeFields{2023, 3, 15, 12, 0, 0}));
  EXPECT_EQ(SheetCell(45000).GetDate().Fields(), (platform::DateTimeFields{2023, 3, 15, 0, 0, 0}));
  EXPECT_EQ(SheetCell(std::string(" 2023-03-15 08:30 ")).GetDate().Fields(),
            (platform::DateTimeFields{2023, 3, 15, 8, 30, 0}));
  // A text that is no date is invalid - never the current time in disguise.
  EXPECT_FALSE(SheetCell(std::string("xyz")).GetDate().IsValid());
  EXPECT_FALSE(SheetCell(std::string("2023-02-30")).GetDate().IsValid());
  EXPECT_FALSE(SheetCell(std::numeric_limits<double>::quiet_NaN(), 0, 0).GetDate().IsValid());
  // 0 is the OLE date 1899-12-30, not "no date".
  EXPECT_EQ(SheetCell(0.0, 0, 0).GetDate().Fields(), (platform::DateTimeFields{1899, 12, 30, 0, 0, 0}));
}

TEST(SheetCellTest, PeriodNumberOfADateFollowsThePeriodsPerYear) {
  // OLE date of 2024-03-15 = 45366 (45000 is 2023-03-15, plus 366 days of a leap year span).
  const SheetCell march15(45366.0, 0, 0);
  struct Case {
    int periodsPerYear;
    int expected;
  };
  // Period of the year by hand: month 3; quarter 1; half 1; day of year 31+29+15 = 75, week
  // (75-1)/7+1 = 11, day 75 of 365-day calendar: 74*365/366+1 = 74.
  const Case cases[] = {{12, 2024 * 12 + 3},  {4, 2024 * 4 + 1},      {2, 2024 * 2 + 1},  {1, 2024 + 1},
                        {52, 2024 * 52 + 11}, {365, 2024 * 365 + 74}, {13, 2024 * 13 + 3}};
  for (const Case& c : cases)
    EXPECT_EQ(march15.GetPeriodNumber(c.periodsPerYear, PeriodLabelStyle()), c.expected) << c.periodsPerYear;
  // 31 December of a leap year stays in the last period.
  EXPECT_EQ(SheetCell(45657.0, 0, 0).GetPeriodNumber(52, PeriodLabelStyle()), 2024 * 52 + 52);
  EXPECT_EQ(SheetCell(45657.0, 0, 0).GetPeriodNumber(365, PeriodLabelStyle()), 2024 * 365 + 365);
  EXPECT_EQ(SheetCell(std::string("2024-03")).GetPeriodNumber(12, PeriodLabelStyle()), 24291);
  EXPECT_EQ(SheetCell(std::string("March")).GetPeriodNumber(12, PeriodLabelStyle()), -1);
  EXPECT_EQ(SheetCell(45366.0, 0, 0).GetPeriodNumber(0, PeriodLabelStyle()), -1);
  SheetCell none(1);
  none.Reset();
  EXPECT_EQ(none.GetPeriodNumber(12, PeriodLabelStyle()), -1);
}

TEST(SheetCellTest, WorkbookStyleTable) {
  struct Case {
    bool styled;
    Colour text;
    Colour background;
    Colour second;
    bool emphasis;
    int band;
    int expected;
  };
  const Case cases[] = {
      {false, 0, 0xFFFFFF, 0xFFFFFF, false, -1, 15},
      {true, 0, 0xFFFFFF, 0xFFFFFF, false, -1, 28},
      {true, 0, 0xE0E0E0, 0xFFFFFF, true, -1, 27},
      {true, 0, 0xE0E0E0, 0xFFFFFF, false, -1, 25},
      {true, 0, 0xFCF6F7, 0xFFFFFF, true, -1, 26},
      {true, 0, 0xFCF6F7, 0xFFFFFF, false, -1, 24},
      {true, 0, 0xFECFC6, 0x123456, false, -1, 21},
      {true, 0, 0xFECFC6, 0xFFFFFF, false, 0, 38},
      {true, 0, 0x101010, 0xFFFFFF, false, 2, 40},
      {true, 0, 0x101010, 0xFFFFFF, false, 4, 42},
      {true, 0, 0x101010, 0xFFFFFF, false, 5, 15},
      {true, 0, 0x101010, 0xFFFFFF, false, -1, 15},
      {true, 0x228B22, 0xE0E0E0, 0xFFFFFF, false, -1, 33},
      {true, 0x228B22, 0xFCF6F7, 0xFFFFFF, false, -1, 32},
      {true, 0x228B22, 0xFFFFFF, 0xFFFFFF, false, -1, 34},
      {true, 0x3232C8, 0xE0E0E0, 0xFFFFFF, false, -1, 30},
      {true, 0x3232C8, 0xFCF6F7, 0xFFFFFF, false, -1, 29},
      {true, 0x3232C8, 0x000001, 0xFFFFFF, false, -1, 31},
      {true, 0xDC1414, 0xE0E0E0, 0xFFFFFF, false, -1, 37},
      {true, 0xDC1414, 0xFCF6F7, 0xFFFFFF, false, -1, 36},
      {true, 0xDC1414, 0xFFFFFF, 0xFFFFFF, false, -1, 35},
      {true, 0x000002, 0xFFFFFF, 0xFFFFFF, false, -1, 15},
  };
  for (const Case& c : cases) {
    SheetCell cell(std::string("x"));
    cell.styled = c.styled;
    cell.SetTextColour(c.text);
    cell.SetBackground(c.background);
    cell.SetSecondColour(c.second);
    cell.emphasis = c.emphasis;
    cell.band = static_cast<std::int8_t>(c.band);
    EXPECT_EQ(cell.GetWorkbookStyle(), c.expected)
        << std::hex << c.text << " " << c.background << " " << c.band;
  }
}

TEST(SheetCellTest, CopiesTakeANewIdAndCopyFromKeepsIt) {
  SheetCell original(2.5, 3, 2);
  original.emphasis = true;
  original.text = "shown";
  const SheetCell copy(original);
  EXPECT_NE(copy.id, original.id);
  EXPECT_TRUE(copy.emphasis);
  EXPECT_EQ(copy.GetFormatIndex(), 3);
  EXPECT_EQ(copy.decimals, 2);
  EXPECT_EQ(copy.text, "shown");
  SheetCell assigned(1);
  assigned.CopyFrom(original);
  EXPECT_EQ(assigned.id, original.id);
  EXPECT_EQ(assigned.kind, CellKind::Double);

  // Reset clears the value and look but keeps id, format index, template format, decimals.
  original.SetTemplateFormat(4);
  original.Reset();
  EXPECT_EQ(original.kind, CellKind::None);
  EXPECT_FALSE(original.emphasis);
  EXPECT_EQ(original.integer, -9999);
  EXPECT_EQ(original.number, -9999.0);
  EXPECT_EQ(original.text, "");
  EXPECT_EQ(original.band, -1);
  EXPECT_EQ(original.GetFormatIndex(), 3);
  EXPECT_EQ(original.GetTemplateFormat(), 4);
  EXPECT_EQ(original.decimals, 2);
  EXPECT_EQ(original.id, assigned.id);
}

// The rarely set look lives in a record of the cell's own: a copy owns an independent one,
// Reset restores the fills and text colour but keeps the link, and setting a default on a
// plain cell reads back as the default.
TEST(SheetCellTest, TheLookRecordIsCopiedWithTheCellAndResetKeepsTheLink) {
  SheetCell plain(1.5, 0, 1);
  plain.SetBackground(0xFFFFFF);
  plain.SetTextColour(0);
  plain.SetLink(nullptr);
  EXPECT_EQ(plain.GetBackground(), 0xFFFFFFu);
  EXPECT_EQ(plain.GetSecondColour(), 0xFFFFFFu);
  EXPECT_EQ(plain.GetTextColour(), 0u);
  EXPECT_EQ(plain.GetLink(), nullptr);
  EXPECT_EQ(plain.GetFormatIndex(), 0);
  EXPECT_EQ(plain.GetTemplateFormat(), 0);

  const int target = 7;
  SheetCell original(std::string("x"));
  original.SetBackground(0xE0E0E0);
  original.SetSecondColour(0x102030);
  original.SetTextColour(0x3232C8);
  original.SetLink(&target);
  SheetCell copy(original);
  copy.SetBackground(0x123456);
  EXPECT_EQ(original.GetBackground(), 0xE0E0E0u);
  EXPECT_EQ(copy.GetBackground(), 0x123456u);
  EXPECT_EQ(copy.GetSecondColour(), 0x102030u);
  EXPECT_EQ(copy.GetTextColour(), 0x3232C8u);
  EXPECT_EQ(copy.GetLink(), &target);
  SheetCell assigned(2);
  assigned = original;
  original.SetTextColour(0xDC1414);
  EXPECT_EQ(assigned.GetTextColour(), 0x3232C8u);
  SheetCell moved(std::move(assigned));
  EXPECT_EQ(moved.GetSecondColour(), 0x102030u);
  EXPECT_EQ(moved.GetLink(), &target);

  original.Reset();
  EXPECT_EQ(original.GetBackground(), 0xFFFFFFu);
  EXPECT_EQ(original.GetSecondColour(), 0xFFFFFFu);
  EXPECT_EQ(original.GetTextColour(), 0u);
  EXPECT_EQ(original.GetLink(), &target);
}

// The look records live beside the cells, keyed by the cell: each must follow its cell through
// moves and assignments, and leave with it, or a cell made later at the same place would
// show a colour it was never given.
TEST(SheetCellTest, LookRecordsFollowTheirCellsAndLeaveWithThem) {
  const std::size_t before = SheetCell::LookRecordCount();
  const int target = 3;
  {
    SheetCell source(std::string("a"));
    source.SetBackground(0x0000FF);
    source.SetLink(&target);
    SheetCell plain(4);
    EXPECT_EQ(SheetCell::LookRecordCount(), before + 1);

    // Move assignment onto a cell with its own record: the target's record is dropped, the
    // source's is taken, the source shows the defaults.
    SheetCell coloured(1.0, 0, 2);
    coloured.SetTextColour(0x00FF00);
    coloured = std::move(source);
    EXPECT_EQ(coloured.GetBackground(), 0x0000FFu);
    EXPECT_EQ(coloured.GetTextColour(), 0u);
    EXPECT_EQ(coloured.GetLink(), &target);
    EXPECT_EQ(source.GetBackground(), 0xFFFFFFu); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(source.GetLink(), nullptr);         // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(SheetCell::LookRecordCount(), before + 1);

    // Copy assignment of a plain cell drops the record; of a coloured one makes a new one.
    SheetCell other(coloured);
    EXPECT_EQ(SheetCell::LookRecordCount(), before + 2);
    other = plain;
    EXPECT_EQ(other.GetBackground(), 0xFFFFFFu);
    EXPECT_EQ(SheetCell::LookRecordCount(), before + 1);
    SheetCell& self = coloured;
    coloured = self;
    coloured = std::move(self);
    EXPECT_EQ(coloured.GetLink(), &target);
    EXPECT_EQ(SheetCell::LookRecordCount(), before + 1);

    // A growing vector moves its cells to new places: each keeps its own look.
    std::vector<SheetCell> cells;
    for (int i = 0; i < 100; ++i) {
      cells.emplace_back(i);
      if (i % 3 == 0) cells.back().SetSecondColour(static_cast<Colour>(i));
    }
    for (int i = 0; i < 100; ++i) {
      EXPECT_EQ(cells[static_cast<std::size_t>(i)].integer, i);
      EXPECT_EQ(cells[static_cast<std::size_t>(i)].GetSecondColour(),
                i % 3 == 0 ? static_cast<Colour>(i) : 0xFFFFFFu);
    }
    EXPECT_EQ(SheetCell::LookRecordCount(), before + 1 + 34);
    cells.erase(cells.begin(), cells.begin() + 50); // the rest move down over the erased ones
    EXPECT_EQ(cells.front().integer, 50);
    EXPECT_EQ(cells.front().GetSecondColour(), 0xFFFFFFu);
    EXPECT_EQ(cells[1].GetSecondColour(), 51u);
    EXPECT_EQ(SheetCell::LookRecordCount(), before + 1 + 17);
  }
  EXPECT_EQ(SheetCell::LookRecordCount(), before);
}

} // namespace
} // namespace vantrel::app
