/*
 * Checks the status bar's texts, icons and colours without a window. The selection summary is
 * built from hand-made counts, cells and distinct texts, with formatting callbacks that take the
 * place of the user's number format and the string table. The throttle runs on a clock that the
 * test sets itself. The pane functions get first a null project and then a fixture document, whose
 * settings and database connection are switched between calls.
 */
#include "app/ui/status_bar/status_panes.h"

#include <gtest/gtest.h>

#include "app/core/utilities/number_functions.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::ui {
namespace {

// Values with two decimals ("%" after percentages, times 100), counts plainly, labels by id.
SummaryFormat PlainFormat(bool statistics) {
  SummaryFormat format;
  format.value = [](double value, bool percent, bool, int precision) {
    // The precision comes from the code under test, so the expected texts also show which one it
    // picked: 0.6 at 1 gives "60.0%", 12.5 at 2 gives "12.50".
    return percent ? FormatFixed(precision, value * 100) + "%" : FormatFixed(precision, value);
  };
  format.count = [](int count) { return std::to_string(count); };
  format.label = [](int id) {
    static const std::map<int, std::string> labels = {{33783, "Sum"},   {33342, "Average"}, {33594, "Median"},
                                                      {33599, "Mode"},  {33716, "Range"},   {34271, "Cells"},
                                                      {33397, "Count"}, {33809, "Unique"}};
    // at() throws for an id outside the table, so a summary asking for another label fails instead
    // of printing a blank.
    return labels.at(id);
  };
  format.statistics = statistics;
  format.numberPrecision = 2;
  format.percentPrecision = 1;
  return format;
}

TEST(SelectionSummary, OneNumberTextOnlyPercentagesAndStatistics) {
  struct Case {
    const char* name;
    SelectionCounts counts;
    std::vector<SelectedCell> values;
    std::set<std::string> unique;
    bool statistics;
    std::string expected;
  };
  // The seventh count affects the decimals: with -1 the format's own precision applies (12.50,
  // 60.0%), with 0 the sum prints as 16 despite numberPrecision 2. One number gets no median, mode
  // or range even with statistics on. Every expected text ends in a space.
  const Case cases[] = {
      {"one number",
       {1, 1, 1, 1, 0, 0, -1, 12.5},
       {{12.5, false, false, "12.5"}},
       {"12.5"},
       true,
       "Sum: 12.50 Average: 12.50 Count: 1 Unique: 1 "},
      {"text only",
       {2, 2, 0, 0, 0, 0, -1, 0},
       {{0, true, false, "a"}, {0, true, false, "b"}},
       {"a", "b"},
       true,
       "Count: 2 Unique: 2 "},
      // 0.1 + 0.25 + 0.25 = 0.6, average 0.2, at the percent precision 1.
      {"percentages",
       {3, 3, 3, 0, 0, 3, -1, 0.6},
       {{0.1, false, false, "10%"}, {0.25, false, false, "25%"}, {0.25, false, false, "25%"}},
       {"10%", "25%"},
       false,
       "Sum: 60.0% Average: 20.0% Count: 3 Unique: 2 "},
      // 1, 4, 4, 7: sum 16, average 4, median (4 + 4) / 2 = 4, mode 4, range 1 to 7.
      {"statistics",
       {4, 4, 4, 4, 0, 0, 0, 16},
       {{1, false, false, "1"}, {4, false, false, "4"}, {4, false, false, "4"}, {7, false, false, "7"}},
       {"1", "4", "7"},
       true,
       "Sum: 16 Average: 4 Median: 4 Mode: 4 Range: 1-7 Count: 4 Unique: 3 "},
      {"nothing selected", {0, 0, 0, 0, 0, 0, -1, 0}, {}, {}, true, "Count: 0 "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SelectionSummaryText(c.counts, c.values, c.unique, PlainFormat(c.statistics)), c.expected)
        << c.name;
  // The debug keys add the cell count.
  SummaryFormat debug = PlainFormat(false);
  debug.debugKeys = true;
  EXPECT_EQ(SelectionSummaryText({5, 0, 0, 0, 0, 0, -1, 0}, {}, {}, debug), "Cells: 5 Count: 0 ");
}

TEST(StatusPaneThrottle, ThePaneChangesAtMostEveryTwoSeconds) {
  std::int64_t now = 1000;
  // The clock is captured by reference, so assigning now moves the throttle's time.
  StatusThrottle throttle([&now] { return now; });
  EXPECT_FALSE(throttle.Due()); // 1000 ms after the start of the count
  now = 2001;
  EXPECT_TRUE(throttle.Due());
  // The last step, 4001, is exactly 2000 ms after the change at 2001 and still too early; 4002 is
  // due. The refused calls in between must not restart the wait.
  for (now = 2001; now <= 4001; now += 250) EXPECT_FALSE(throttle.Due()) << now;
  now = 4002;
  EXPECT_TRUE(throttle.Due());
}

class StatusPanesTest : public vantrel::testing::DocumentTest {};

TEST_F(StatusPanesTest, WithoutAProjectThePanesAreEmpty) {
  for (const int id : {2569, 2571, 2572, 2573}) {
    const StatusPaneContent pane = IndicatorPane(id, nullptr, 0x123456);
    EXPECT_EQ(pane.icon, kNoIcon) << id;
    EXPECT_TRUE(pane.tooltip.empty()) << id;
    EXPECT_FALSE(pane.colour.has_value()) << id;
  }
  EXPECT_EQ(ItemStatusPane(nullptr).text, " ");
  EXPECT_EQ(NavigatorSelectionText(nullptr), platform::GetResourceString(platform::kIdsReady));
}

TEST_F(StatusPanesTest, AChildProjectShowsTheLockedPaneInTheAlertColour) {
  std::unique_ptr<CScriptDoc> doc = MakeDocument();
  // Connected first, so that the missing icon below comes from the kind of project alone.
  database_->connected = true;
  EXPECT_EQ(LockedPane(doc.get(), 0x3A4DE7).icon, kNoIcon) << "an ordinary project";
  doc->ProjectSettings().ProjCollabType = 1; // a child project, its forecasts not locked
  const StatusPaneContent locked = LockedPane(doc.get(), 0x3A4DE7);
  EXPECT_EQ(locked.icon, kLockedIcon);
  EXPECT_EQ(locked.colour, Colour{0x3A4DE7});
  EXPECT_EQ(locked.text, platform::GetResourceString(33776) + "  ");
  // The project is still a child here; only the connection differs.
  database_->connected = false;
  EXPECT_EQ(LockedPane(doc.get(), 0x3A4DE7).icon, kNoIcon) << "no project database";
}

} // namespace
} // namespace vantrel::ui
