// Reading override workbooks in the grid and the wide layout into entries by key path.
#include "app/data/imports/override_workbook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../sheet/sheet_grid.h"
#include "app/data/periods/period_labels.h"
#include "app/data/sheet/sheet_table.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::app {
namespace {

using data::OverrideEntry;
using data::OverrideEntryMap;
using testing::FillGrid;

// Quarterly project: the last fitted period is 2024-Q4 (8100), a horizon of 4 quarters
// covers 2025-Q1 .. 2025-Q4 (8101 .. 8104).
constexpr int kLastFitted = 2024 * 4 + 4;

// Collects what the reader reports, as text and item index. The context made by MakeContext keeps
// a reference to this object, so it has to outlive the context.
struct Messages {
  std::vector<std::pair<std::string, int>> list;
  // Finds a message by the fixed text after the last marker of its format, so a test needs no
  // knowledge of the arguments filled in.
  bool Has(int stringId) const {
    // The text after the format's last marker ends every message of the id.
    const std::string format = platform::GetResourceString(stringId);
    const std::size_t marker = format.rfind('%');
    const std::string tail = marker == std::string::npos ? format : format.substr(marker + 2);
    for (const auto& [text, item] : list) {
      // The size comparison guards the subtraction, which would wrap around for a message shorter
      // than the tail.
      if (text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
        return true;
    }
    return false;
  }
};

// Builds a two-level project with two items and every callback answered locally, so the reader
// runs without a project or database. Tests adjust the returned copy, for example to turn on the
// single-row model.
OverrideReadContext MakeContext(Messages& messages) {
  OverrideReadContext context;
  context.levelCount = 2;
  context.overrideRows = 2;
  context.periodsPerYear = 4;
  // The name is held in capitals while the sheet of the first test writes "planner row", so the
  // lookup does not depend on case.
  context.rowNames = {{"PLANNER ROW", 5}}; // position 5 -> override row 2
  context.lastFittedPeriod = kLastFitted;
  context.horizon = 4;
  // Stands in for the clock: an entry whose row has no last update gets this value as its creation
  // time.
  context.now = platform::OleDate(46000.0);
  // OLE dates count in days, so 1/24 is one hour and local time is one hour ahead of UTC here. The
  // fixed shift makes the expected result independent of the machine's time zone.
  context.localToUtc = [](const platform::OleDate& local) {
    return platform::OleDate(local.Value() - 1.0 / 24.0);
  };
  context.periodLabel = [](int period) { return FormatPeriodLabel(period, 4, PeriodLabelStyle()); };
  // The index found here ends up in the entry's nItem: 0 for East > A, 1 for East > B.
  context.findItem = [](const std::vector<std::string>& path) {
    if (path == std::vector<std::string>{"East", "A"}) return 0;
    if (path == std::vector<std::string>{"East", "B"}) return 1;
    return -1;
  };
  // Captures by reference so that messages land in the test's own list even after the context has
  // been returned by value.
  context.addMessage = [&messages](std::string text, int item) {
    messages.list.emplace_back(std::move(text), item);
  };
  return context;
}

const std::vector<std::string> kA{"East", "A"};
const std::vector<std::string> kB{"East", "B"};

TEST(OverrideWorkbookTest, GridRowsGiveEntriesByRowNumberOrName) {
  Messages messages;
  const OverrideReadContext context = MakeContext(messages);
  CSheetTable table;
  // Seven data rows give four entries. Row 0 and the unknown name "Nowhere" are refused with a
  // message, and the last row has no keys to file it under.
  FillGrid(table,
           {{"Region", "Product", "Date", "Row", "Override", "Formula", "Comment", "Last Update", "User"},
            {"East", "A", "2025-Q1", "#1", "=12.5", "~", " first\r\nnote ", "=45000.5", "ann"},
            {"East", "A", "2025-Q2", "planner row", "=3", "~", "~", "~", "~"},
            {"East", "B", "2025-Q1", "#1", "clear", "~", "~", "~", "~"},
            {"East", "B", "2025-Q3", "#2", "~", "~", "~", "~", "~"},
            {"East", "A", "2025-Q4", "#0", "=9", "~", "~", "~", "~"},
            {"East", "A", "2025-Q4", "Nowhere", "=9", "~", "~", "~", "~"},
            {"~", "~", "2025-Q4", "#1", "=9", "~", "~", "~", "~"}});
  // Indices start at 0 and count the heading, so this is the fourth data row and the Formula
  // column. The text has no leading equals sign; the reader adds it, giving "=Baseline * 2".
  table.SetText(4, 5, "Baseline * 2"); // a formula cell of East > B, 2025-Q3
  // The flag picks the layout to test for: true for one row per period, false for one column per
  // period.
  ASSERT_TRUE(CheckOverridesLayout(table, true, context));

  OverrideEntryMap result;
  // "bob" is the user for rows that name none, so the first entry keeps "ann" and the second gets
  // "bob".
  EXPECT_EQ(ImportOverridesTable(table, context, "plan.xlsx", "bob", result), 4);
  ASSERT_EQ(result.size(), 2u);
  const std::vector<OverrideEntry>& a = result.at(kA);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0].nPeriod, 8101);
  EXPECT_EQ(a[0].nRow, 1);
  EXPECT_DOUBLE_EQ(a[0].dValue, 12.5);
  EXPECT_EQ(a[0].strText1, "=12.5");
  // Outer blanks are trimmed and the line break is dropped without a space in its place, which
  // joins the two words.
  EXPECT_EQ(a[0].strComment, "firstnote");
  EXPECT_EQ(a[0].strUser, "ann");
  EXPECT_NEAR(a[0].created.Value(), 45000.5 - 1.0 / 24.0, 1e-9); // local time taken to UTC
  EXPECT_EQ(a[0].nItem, 0);
  EXPECT_EQ(a[0].nState, 2);
  EXPECT_EQ(a[0].sourceName, "plan.xlsx");
  EXPECT_EQ(a[1].nRow, 2); // by name
  EXPECT_EQ(a[1].strUser, "bob");
  EXPECT_DOUBLE_EQ(a[1].created.Value(), 46000.0);
  const std::vector<OverrideEntry>& b = result.at(kB);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_TRUE(b[0].clear);
  // A clear carries no number and no text; the flag alone tells the import to delete the stored
  // override.
  EXPECT_EQ(b[0].dValue, data::kMissingOverrideValue);
  EXPECT_TRUE(b[0].strText1.empty());
  EXPECT_FALSE(b[1].clear);
  EXPECT_EQ(b[1].strText1, "=Baseline * 2");
  EXPECT_TRUE(messages.Has(platform::kIdsOverrideRowOutOfRange)); // row 0
  EXPECT_TRUE(messages.Has(platform::kIdsUnknownOverrideRow));    // "Nowhere"
}

// A file of many refused rows lists the first thousand warnings and counts the rest in one
// message at the end; the rows it can read are read.
TEST(OverrideWorkbookTest, WarningsPastTheFirstThousandAreCountedInOneMessage) {
  Messages messages;
  const OverrideReadContext context = MakeContext(messages);
  std::vector<std::vector<std::string>> rows = {
      {"Region", "Product", "Date", "Row", "Override", "Formula", "Comment", "Last Update", "User"},
      {"East", "A", "2025-Q1", "#1", "=12.5", "~", "~", "~", "~"}};
  // 1005 refused rows are five more than the limit, so the closing message must say 5.
  for (int n = 0; n < 1005; ++n)
    rows.push_back({"East", "A", "2025-Q2", "Nowhere", "=9", "~", "~", "~", "~"});
  CSheetTable table;
  FillGrid(table, rows);
  OverrideEntryMap result;
  EXPECT_EQ(ImportOverridesTable(table, context, "plan.xlsx", "bob", result), 1);
  ASSERT_EQ(result.at(kA).size(), 1u);
  // One thousand single warnings plus the closing one. The readable first row still gives its
  // entry, so the limit concerns messages and not rows.
  ASSERT_EQ(messages.list.size(), 1001u);
  EXPECT_TRUE(messages.Has(platform::kIdsUnknownOverrideRow));
  EXPECT_EQ(messages.list.back(),
            std::make_pair(std::string("5 further messages like these were left out."), -1));
}

TEST(OverrideWorkbookTest, WideRowsGiveOneEntryPerPeriodColumn) {
  Messages messages;
  const OverrideReadContext context = MakeContext(messages);
  CSheetTable table;
  // Only two of four period cells give an entry. The -9999 cell and the blank one give none, so
  // the blank 2026-Q1 column beyond the horizon brings no warning into play. The clear word is
  // accepted in capitals too.
  FillGrid(table, {{"Region", "Product", "Row", "Comment", "2025-Q1", "2025-Q2", "2025-Q3", "2026-Q1"},
                   {"East", "A", "#2", "promo", "CLEAR", "=7", "=-9999", "~"}});
  // Without a Date column the table is no grid; its period headings make it a wide one.
  EXPECT_FALSE(CheckOverridesLayout(table, true, context));
  ASSERT_TRUE(CheckOverridesLayout(table, false, context));
  OverrideEntryMap result;
  EXPECT_EQ(ImportOverridesTable(table, context, "wide.xls", "bob", result), 2);
  const std::vector<OverrideEntry>& a = result.at(kA);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_TRUE(a[0].clear);
  EXPECT_EQ(a[0].nPeriod, 8101);
  EXPECT_EQ(a[1].nPeriod, 8102);
  EXPECT_FALSE(a[1].clear);
  EXPECT_DOUBLE_EQ(a[1].dValue, 7.0);
  EXPECT_EQ(a[1].strText1, "=7");
  EXPECT_EQ(a[1].nRow, 2);
  EXPECT_EQ(a[1].strComment, "promo");
}

TEST(OverrideWorkbookTest, LockWordsInTheSingleRowModel) {
  Messages messages;
  OverrideReadContext context = MakeContext(messages);
  context.singleRowMode = true;
  CSheetTable table;
  // The sheet has no Row column, and each entry then takes row 1.
  FillGrid(table, {{"Region", "Product", "Date", "Override", "Locked"},
                   {"East", "A", "2025-Q1", "=1", "Unlocked"},
                   {"East", "A", "2025-Q2", "=2", "Yes"},
                   {"East", "A", "2025-Q3", "=3", "#0"},
                   {"East", "A", "2025-Q4", "=4", "maybe"}});
  // The lock column accepts words and numbers: "Yes" locks, while "Unlocked" and 0 do not.
  OverrideEntryMap result;
  ASSERT_EQ(ImportOverridesTable(table, context, "s.xlsx", "", result), 4);
  const auto& a = result.at(kA);
  ASSERT_EQ(a.size(), 4u);
  EXPECT_FALSE(a[0].bLock);
  EXPECT_TRUE(a[1].bLock);
  EXPECT_FALSE(a[2].bLock);
  EXPECT_FALSE(a[3].bLock); // unknown words keep the single-row default
  EXPECT_EQ(a[0].nRow, 1);
}

TEST(OverrideWorkbookTest, OutOfHorizonEntriesAreDroppedAndReported) {
  Messages messages;
  OverrideReadContext context = MakeContext(messages);
  CSheetTable table;
  FillGrid(table, {{"Region", "Product", "Date", "Row", "Override"}, {"East", "A", "2026-Q1", "#1", "=5"}});
  OverrideEntryMap result;
  // 2026-Q1 is period 2026 * 4 + 1 = 8105, one past the last horizon period 8104. The returned
  // count covers entries read, including those dropped afterwards, so it is 1 with an empty
  // result.
  EXPECT_EQ(ImportOverridesTable(table, context, "x.xlsx", "", result), 1);
  // The key path must not remain in the map with an empty list.
  EXPECT_TRUE(result.empty());
  // The only entry of the file lies outside: reported even without detailed warnings.
  EXPECT_TRUE(messages.Has(platform::kIdsOverrideOutsideHorizon));

  // Beside an entry inside the horizon the drop is reported on its own only with detailed
  // warnings; otherwise one line sums the drops up.
  for (const bool detailed : {false, true}) {
    // The context writes into the same list in both passes, so what the previous pass left would
    // spoil the message count.
    messages.list.clear();
    context.detailedWarnings = detailed;
    CSheetTable two;
    FillGrid(two, {{"Region", "Product", "Date", "Row", "Override"},
                   {"East", "A", "2026-Q1", "#1", "=5"},
                   {"East", "A", "2025-Q1", "#1", "=6"}});
    OverrideEntryMap kept;
    // Both rows are read, but only 2025-Q1 is kept.
    EXPECT_EQ(ImportOverridesTable(two, context, "x.xlsx", "", kept), 2);
    ASSERT_EQ(kept.at(kA).size(), 1u);
    EXPECT_EQ(messages.Has(platform::kIdsOverrideOutsideHorizon), detailed);
    // Either way there is exactly one message: the single warning with details on, or the summary
    // with details off.
    ASSERT_EQ(messages.list.size(), 1u);
    if (!detailed) {
      // The summary names the horizon 8101 to 8104 and the first dropped entry at 8105, all as
      // labels.
      EXPECT_EQ(messages.list[0].first, "Warning - 1 override(s) outside the forecast periods " +
                                            FormatPeriodLabel(kLastFitted + 1, 4, PeriodLabelStyle()) +
                                            " to " +
                                            FormatPeriodLabel(kLastFitted + 4, 4, PeriodLabelStyle()) +
                                            " were not imported (the first: East > A on " +
                                            FormatPeriodLabel(kLastFitted + 5, 4, PeriodLabelStyle()) + ")");
    }
  }
}

TEST(OverrideWorkbookTest, TablesOfNeitherLayoutAreRefused) {
  Messages messages;
  const OverrideReadContext context = MakeContext(messages);
  CSheetTable table;
  FillGrid(table, {{"Region", "Product", "Quantity"}, {"East", "A", "=5"}});
  OverrideEntryMap result;
  // -1 says that the layout was not recognised, which differs from the 0 of a valid sheet with a
  // heading but no rows.
  EXPECT_EQ(ImportOverridesTable(table, context, "x.xlsx", "", result), -1);
  EXPECT_TRUE(messages.Has(platform::kIdsInvalidDataLayout));
  CSheetTable headingOnly;
  FillGrid(headingOnly, {{"Region", "Product", "Date", "Row", "Override"}});
  EXPECT_EQ(ImportOverridesTable(headingOnly, context, "x.xlsx", "", result), 0);
}

} // namespace
} // namespace vantrel::app
