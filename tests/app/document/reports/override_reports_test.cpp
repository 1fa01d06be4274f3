// The override entry cache and the override reports over the document's real project
// database, on SQLite and on the private PostgreSQL server: in-place rows cached per item,
// override records and inherited overrides given to the items, and the tabular, transactions,
// inherited-override and repository reports written from them. Expected cells are worked out
// by hand from the flat project (North > P1 forecast at 10 a month, North > P2 rising).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/overrides/zelt_override_reads.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/data/project_db/overrides/zelt_roadmap.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/view_registry.h"
#include "app/document/editing/units_change.h"
#include "app/document/reports/override_report.h"
#include "app/document/reports/override_report_cells.h"
#include "app/document/reports/override_repository_report.h"
#include "app/document/reports/override_transactions_report.h"
#include "app/document/reports/report_writer_cells.h"
#include "tests/app/document/database/both_engines_project_fixture.h"
#include "tests/app/document/reports/override_row_entry.h"

namespace vantrel::testing {
namespace {

// Stores override entries and records in the project database, has them loaded into the document
// and checks the reports written from them. The cache tests and the report tests share one
// fixture, which forecasts and exports a project and makes P1 the active item. In-place rows reach
// the cache through RefreshOverrideRows, while the per-period records are used once OverrideMode83
// is set. The repository report lists roadmap steps, so its tests commit the in-place rows before
// writing it. Most reports also fill a map from table row to item, which shows whose rows were
// listed and in what order.
constexpr int kFebruary2022 = kJanuary2022 + 1;
constexpr int kMarch2022 = kJanuary2022 + 2;

data::OverrideEntry ReportedOverrideEntry(int period, int row, const std::string& formula, double value,
                                          const std::string& comment = {}) {
  return OverrideRowEntry(period, row, formula, value, comment);
}

// A record of the per-period mode, stored as not saved (status 2) unless given.
data::OverrideEntry Record(int period, double value, int day, int status = data::kOverrideNotSaved) {
  // A record belongs to a period and not to a sheet row, hence row -1; its formula text is derived
  // from the value.
  data::OverrideEntry entry = ReportedOverrideEntry(period, -1, FormatOverrideFormula(value), value);
  entry.nState = status;
  // A higher day makes a newer record, which the newest-first order of the transactions report
  // depends on.
  entry.created = platform::OleDate(2024, 2, day, 9, 0, 0);
  return entry;
}

// The cells of a table row as texts ("" for an empty column), columns 1 .. last.
std::vector<std::string> RowTexts(const app::CSheetTable& table, int row) {
  std::vector<std::string> texts;
  for (int column = 1; column <= table.GetLastColumn(); ++column) {
    const app::SheetCell* cell = table.FindCell(row, column);
    texts.push_back(cell == nullptr    ? std::string()
                    : cell->IsNumber() ? cell->FormatValue(false, {})
                                       : cell->text.str());
  }
  while (!texts.empty() && texts.back().empty()) texts.pop_back();
  // Trailing empty columns are gone by now, so back() is the last filled cell and a row can be
  // shorter than the heading row. Tests therefore check the size before they index.
  return texts;
}

using Texts = std::vector<std::string>;

// Leaves each test with an exported forecast project, the indexes of P1, P2 and their parent
// North, and P1 as the active item.
class OverrideEntryCacheTest : public BothEnginesProjectTest {
 protected:
  void SetUp() override {
    BothEnginesProjectTest::SetUp();
    // The base SetUp may skip, for instance by engine, and a skip does not end this function; doc_
    // would then be used without a project.
    if (IsSkipped()) return;
    doc_ = ReadForecastAndExport();
    ASSERT_TRUE(doc_->Database().Connection().IsConnected());
    p1_ = FindByName(*doc_, "P1");
    p2_ = FindByName(*doc_, "P2");
    north_ = doc_->GetItem(p1_)->nParent;
    // A negative parent index would mean P1 has no group above it, and every use of north_ would
    // fail.
    ASSERT_GE(north_, 0);
    // The active item decides what a refresh without clearing reads again and whose ancestors the
    // transactions report includes.
    doc_->AssignActiveIndex(p1_);
  }
  void Insert(int item, const data::OverrideEntry& row) {
    // A failed assertion leaves only this helper; the calling test is marked as failed but runs
    // on.
    ASSERT_TRUE(Db(*doc_).InPlaceOverrides().InsertIPOverride(item, row, false, true));
  }
  // The rows are keyed by period, so of two records for one period in the same call only the last
  // would be stored. A later change to a period needs a second call.
  void StoreRecords(int item, const std::vector<data::OverrideEntry>& records) {
    std::map<int, data::ItemOverrideRows> rows;
    for (const data::OverrideEntry& record : records) rows[item][record.nPeriod] = record;
    ASSERT_TRUE(Db(*doc_).Overrides83().WriteOverrides83(rows));
  }
  // Returns null when the item has no list, which is different from an empty list. The pointer
  // leads into the cache itself, so fetch it again after each refresh or load.
  const std::vector<OverrideRecord>* Cached(int item) {
    const auto& cache = doc_->MainHierarchy().OverrideRowCache();
    const auto found = cache.find(item);
    return found != cache.end() ? &found->second : nullptr;
  }

  std::unique_ptr<CScriptDoc> doc_;
  int p1_ = -1, p2_ = -1, north_ = -1;
};

TEST_P(OverrideEntryCacheTest, AClearedCacheLoadsTheScopeAndOtherwiseOnlyTheActiveItem) {
  Insert(p1_, ReportedOverrideEntry(kJanuary2022, 1, "=25", 25.0));
  Insert(p2_, ReportedOverrideEntry(kFebruary2022, 1, "=30", 30.0));
  Insert(north_, ReportedOverrideEntry(kMarch2022, 1, "=70", 70.0)); // a group holds its own rows too
  // With true the cache is cleared and the whole scope is read, groups included.
  RefreshOverrideRows(*doc_, kScopeAllItems, true);
  ASSERT_NE(Cached(p1_), nullptr);
  ASSERT_NE(Cached(p2_), nullptr);
  ASSERT_NE(Cached(north_), nullptr);
  EXPECT_EQ(Cached(p2_)->front().strText1, "=30");
  EXPECT_EQ(Cached(p2_)->front().nItem, p2_);
  EXPECT_EQ(doc_->OverrideEditing().ActiveItemOverrides().size(), 1U);

  // These rows go to the database only; the cache does not know of them until the next refresh.
  Insert(p1_, ReportedOverrideEntry(kMarch2022, 2, "=40", 40.0));
  Insert(p2_, ReportedOverrideEntry(kMarch2022, 1, "=50", 50.0));
  // Without clearing, P1 grows to 2 rows because it is active, while P2 stays at 1 although the
  // database now holds 2.
  RefreshOverrideRows(*doc_, kScopeAllItems, false);
  EXPECT_EQ(Cached(p1_)->size(), 2U) << "the active item is read again";
  EXPECT_EQ(Cached(p2_)->size(), 1U) << "every other list is left as it was";
  EXPECT_EQ(doc_->OverrideEditing().ActiveItemOverrides().size(), 2U);
  RefreshOverrideRows(*doc_, kScopeAllItems, true);
  EXPECT_EQ(Cached(p2_)->size(), 2U);

  // An item set keeps the load to its items; the count is of the rows loaded.
  const std::set<int> onlyP2{p2_};
  // The load also drops what the cache held: P1's two rows are gone afterwards, and the 2 returned
  // are both P2's.
  EXPECT_EQ(LoadOverrideEntriesFromDb(*doc_, doc_->MainHierarchy().OverrideRowCache(), &onlyP2), 2U);
  EXPECT_EQ(Cached(p1_), nullptr);
}

TEST_P(OverrideEntryCacheTest, DeadItemsGetNoRowsAndTheFlagFollowsTheRows) {
  // A row with neither formula nor value, kept only for its comment. It is cached like any other
  // but does not count as an override.
  Insert(p1_, ReportedOverrideEntry(kJanuary2022, 1, "", data::kMissingOverrideValue,
                                    "a comment without an override"));
  Insert(p2_, ReportedOverrideEntry(kJanuary2022, 1, "=5", 5.0));
  // Set to true beforehand, so that the false expected below can only come from the refresh.
  doc_->GetItem(p1_)->bHasOverrides = true;
  doc_->Options().SkipDeadSKUs = 1;
  // The item is left out only when it is inactive and the option is on; with the option off
  // further down, the same inactive item gets its rows back.
  doc_->GetItem(p2_)->bInactive = true;
  RefreshOverrideRows(*doc_, kScopeAllItems, true);
  EXPECT_EQ(Cached(p2_), nullptr) << "a dead item with SkipDeadSKUs gets nothing";
  ASSERT_NE(Cached(p1_), nullptr);
  EXPECT_FALSE(doc_->GetItem(p1_)->bHasOverrides) << "rows without a formula are no overrides";

  doc_->Options().SkipDeadSKUs = 0;
  RefreshOverrideRows(*doc_, kScopeAllItems, true);
  ASSERT_NE(Cached(p2_), nullptr);
  EXPECT_TRUE(doc_->GetItem(p2_)->bHasOverrides);
}

TEST_P(OverrideEntryCacheTest, RecordsReachTheirItemsThroughTheHierarchyTheyWereStoredUnder) {
  doc_->Options().OverrideMode83 = 1;
  // The February record stored here is superseded by the next call, which stores the same period
  // with the delete status.
  StoreRecords(p1_, {Record(kJanuary2022, 25.0, 1), Record(kFebruary2022, 30.0, 1)});
  // The February override is deleted later: its baseline is restored (status 3 stored as 5).
  StoreRecords(p1_, {Record(kFebruary2022, 30.0, 2, data::kOverrideDeletePending)});
  // P2's record was made while Product was the top level; one of a hierarchy naming a
  // column the project lacks matches nothing.
  data::OverrideEntry swapped = Record(kJanuary2022, 7.0, 3);
  // The project's own order is 1-2, region before product. A record stored under 2-1 has its key
  // columns swapped and still has to find P2.
  swapped.strHierarchy = "2-1";
  data::OverrideEntry unknown = Record(kFebruary2022, 8.0, 3);
  // The project has two hierarchy columns, so 3 names none of them.
  unknown.strHierarchy = "3-1";
  // The two records use different periods; with the same one, the second would replace the first
  // in StoreRecords and only one case would be tested.
  StoreRecords(p2_, {swapped, unknown});
  data::InheritedOverride inherited;
  inherited.dValue = 12.0;
  inherited.bLock = true;
  inherited.strUser = "planner";
  ASSERT_TRUE(Db(*doc_).Overrides83().WriteInheritedOverrides({{p1_, {{kMarch2022, inherited}}}}, {}));

  // Puts an outdated February record on the item in memory, so the check below proves that
  // applying the restored baseline removes it and does not merely add nothing.
  doc_->GetItem(p1_)->overrideRecords[kFebruary2022] =
      ToOverrideRecord(p1_, kFebruary2022, Record(0, 1.0, 1));
  // The count is not the number of entries left on the items: the restored baseline is included
  // although it leaves no record behind.
  EXPECT_EQ(ApplyOverrides83ToItems(*doc_), 4U) << "the restored baseline counts as applied";
  const auto& records = doc_->GetItem(p1_)->overrideRecords;
  // Stops here if the period is missing, as at() on the next line would throw.
  ASSERT_TRUE(records.contains(kJanuary2022));
  EXPECT_DOUBLE_EQ(records.at(kJanuary2022).dValue, 25.0);
  EXPECT_FALSE(records.contains(kFebruary2022));
  EXPECT_TRUE(doc_->GetItem(p1_)->bHasOverrides);
  const auto& moved = doc_->GetItem(p2_)->overrideRecords;
  EXPECT_TRUE(moved.contains(kJanuary2022));
  EXPECT_FALSE(moved.contains(kFebruary2022));
  const auto& snapshots = doc_->GetItem(p1_)->inheritedOverrides.Read();
  // Inherited overrides are kept in a container of their own, apart from the item's records.
  ASSERT_TRUE(snapshots.contains(kMarch2022));
  EXPECT_DOUBLE_EQ(snapshots.at(kMarch2022).dValue, 12.0);
  EXPECT_TRUE(snapshots.at(kMarch2022).bLock);
}

INSTANTIATE_TEST_SUITE_P(Engines, OverrideEntryCacheTest,
                         ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

// Adds nothing to the fixture but a suite name. Parameterized suites are instantiated by name, so
// the report tests need their own instantiation at the end, and the cache tests are not run a
// second time.
class OverrideReportsTest : public OverrideEntryCacheTest {};

TEST_P(OverrideReportsTest, TabularCellsFollowTheFormulaRules) {
  // The three rows cover the three cases of the formula column: a constant, a formula without a
  // value, and a comment alone.
  Insert(p1_, ReportedOverrideEntry(kJanuary2022, 1, "=12.5", 12.5, "plan"));
  Insert(p1_, ReportedOverrideEntry(kFebruary2022, 1, "=ROW2*2", data::kMissingOverrideValue));
  Insert(p1_, ReportedOverrideEntry(kMarch2022, 1, "", data::kMissingOverrideValue, "line one\r\n=SUM(A1)"));
  app::CSheetTable table;
  std::map<int, int> rows;
  WriteOverrideReport(*doc_, kViewKindOverrideReport, kScopeAllItems, table, false, &rows);
  const Texts headings = RowTexts(table, 1);
  ASSERT_GE(headings.size(), 10U);
  // Compared from the end, because the number of columns before the date is not fixed here.
  EXPECT_EQ(Texts(headings.end() - 8, headings.end()),
            (Texts{"Date", "Row", "Baseline", "Formula", "Override", "Comment", "Last Update", "User"}));
  // Zero-based index of the date in the text list; baseline is date + 2, formula + 3, override + 4
  // and comment + 5. FindCell counts columns from 1, so the override cell is at date + 5 there.
  const std::size_t date = headings.size() - 8;
  // Ordered by period: the constant formula as a number in both columns, the baseline 10.
  Texts first = RowTexts(table, 2);
  // The row reaches the comment column only if it has more than date + 5 texts, since empty
  // trailing columns are cut off.
  ASSERT_GT(first.size(), date + 5);
  EXPECT_EQ(Texts(first.begin(), first.begin() + 2), (Texts{"NORTH", "P1"}));
  EXPECT_EQ(Texts(first.begin() + date + 2, first.begin() + date + 6), (Texts{"10", "12.5", "12.5", "plan"}));
  // A formula without a value: its text and the error cell.
  const Texts second = RowTexts(table, 3);
  EXPECT_EQ(second[date + 3], "=ROW2*2");
  EXPECT_EQ(second[date + 4], "ERR");
  EXPECT_TRUE(table.FindCell(3, static_cast<int>(date) + 5)->error);
  // No formula: an empty formula text, no value, the comment kept as text.
  const Texts third = RowTexts(table, 4);
  EXPECT_EQ(third[date + 3], "");
  // No cell is written, as opposed to a cell with an empty text.
  EXPECT_EQ(table.FindCell(4, static_cast<int>(date) + 5), nullptr);
  EXPECT_EQ(third[date + 5], "line one\r\n=SUM(A1)");
  // The second line of the comment looks like a formula, so the cell has to stay a text cell with
  // its line break kept.
  EXPECT_TRUE(table.FindCell(4, static_cast<int>(date) + 6)->IsText());
  // Row 1 holds the headings, so the entries start at row 2.
  EXPECT_EQ(rows, (std::map<int, int>{{2, p1_}, {3, p1_}, {4, p1_}}));

  // The override file: no status, attribute, baseline or formula columns; its override
  // column holds the formula or the value.
  app::CSheetTable file;
  WriteOverrideReport(*doc_, kViewKindOverrideFile, kScopeAllItems, file, true, nullptr);
  EXPECT_EQ(RowTexts(file, 1),
            (Texts{"Region", "Product", "Date", "Row", "Override", "Comment", "Last Update", "User"}));
  const Texts line = RowTexts(file, 2);
  ASSERT_GE(line.size(), 6U);
  EXPECT_EQ(Texts(line.begin(), line.begin() + 2), (Texts{"NORTH", "P1"}));
  // One column serves both here: the constant formula =12.5 appears as the plain 12.5.
  EXPECT_EQ(line[4], "12.5");
  EXPECT_EQ(line[5], "plan");
}

TEST_P(OverrideReportsTest, RecordsModeKeepsToTheReportScope) {
  doc_->Options().OverrideMode83 = 1;
  StoreRecords(p1_, {Record(kJanuary2022, 25.0, 1)});
  StoreRecords(p2_, {Record(kJanuary2022, 7.0, 2)});
  // Only kScopeOfSlot reads this setting; the second report passes kScopeAllItems and lists both
  // items although the slot is unchanged.
  ReportSlot(*doc_, kViewKindOverrideReport).contentVariant = 0; // the active item
  app::CSheetTable table;
  std::map<int, int> rows;
  WriteOverrideReport(*doc_, kViewKindOverrideReport, kScopeOfSlot, table, false, &rows);
  EXPECT_EQ(rows, (std::map<int, int>{{2, p1_}}));
  app::CSheetTable all;
  // Emptied so that the size checked below counts the rows of the second report alone.
  rows.clear();
  WriteOverrideReport(*doc_, kViewKindOverrideReport, kScopeAllItems, all, false, &rows);
  EXPECT_EQ(rows.size(), 2U);
}

TEST_P(OverrideReportsTest, TransactionsListTheActiveItemAndItsAncestorsNewestFirst) {
  doc_->Options().OverrideMode83 = 1;
  ReportSlot(*doc_, kViewKindOverrideTransactions).contentVariant = 0;
  app::CSheetTable empty;
  // Written before anything is stored: the headings are followed by one row whose first cell holds
  // the message.
  WriteOverrideTransactionsReport(*doc_, kViewKindOverrideTransactions, 0, empty, true, nullptr);
  EXPECT_EQ(RowTexts(empty, 2), (Texts{"There is nothing to show for the current selection."}));

  StoreRecords(p1_, {Record(kJanuary2022, 25.0, 1)});
  StoreRecords(north_, {Record(kFebruary2022, 70.0, 3)});
  StoreRecords(p2_, {Record(kJanuary2022, 7.0, 4)});
  // Record gives this one day 2, older than North's day 3, yet it is listed first because storing
  // a deletion stamps it with the current time.
  StoreRecords(p1_, {Record(kMarch2022, 30.0, 2, data::kOverrideDeletePending)});
  app::CSheetTable table;
  std::map<int, int> rows;
  WriteOverrideTransactionsReport(*doc_, kViewKindOverrideTransactions, 0, table, true, &rows);
  const Texts headings = RowTexts(table, 1);
  EXPECT_EQ(Texts(headings.end() - 9, headings.end()),
            (Texts{"Date", "Override", "Previous", "Comment", "Indirect Override", "Locked", "Last Update",
                   "User", "Action"}));
  // Newest first: P1's restored baseline (stamped when it was stored), North's (an ancestor:
  // an indirect override), then P1's override, saved; P2 is no relative of P1.
  EXPECT_EQ(rows, (std::map<int, int>{{2, p1_}, {3, north_}, {4, p1_}}));
  // Counted from the end, the indirect flag is fifth. The override is three columns before it and
  // the previous value two.
  const std::size_t indirect = headings.size() - 5;
  EXPECT_EQ(RowTexts(table, 3)[indirect], "Yes");
  EXPECT_EQ(RowTexts(table, 4)[indirect], "No");
  // The action is the last column and has a text here, so back() returns it.
  EXPECT_EQ(RowTexts(table, 2).back(), "Baseline restored");
  EXPECT_EQ(RowTexts(table, 4).back(), "Saved");
  const Texts own = RowTexts(table, 4);
  EXPECT_EQ(Texts(own.begin(), own.begin() + 2), (Texts{"NORTH", "P1"}));
  // A group has no key at the product level, and the report shows NULL there.
  EXPECT_EQ(RowTexts(table, 3)[1], "NULL");
  EXPECT_EQ(RowTexts(table, 4)[indirect - 3], "25");
  EXPECT_EQ(RowTexts(table, 4)[indirect - 2], "") << "no previous value";
  // A status without a text of its own gives an empty string and no error.
  EXPECT_EQ(OverrideActionText(7), "");
  EXPECT_EQ(OverrideActionText(3), "Delete pending");
}

TEST_P(OverrideReportsTest, AQuoteInTheActiveItemsKeyIsBoundIntoTheCondition) {
  std::string sales = FlatAndRisingSales();
  // Replaces the first match of four characters, commas included. If the sales text no longer
  // contained it, find would return npos and replace would throw.
  sales.replace(sales.find(",P2,"), 4, ",O'Brien,");
  auto doc = ReadSqliteProject(sales);
  doc->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc->MainHierarchy(), ItemForecaster{}));
  // This project is not the fixture's doc_, so the forecast and the export have to be run here
  // before records are stored and reported.
  doc->RunState().RequestBulkForecast();
  RunForecast(*doc);
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed));
  doc->Options().OverrideMode83 = 1;
  const int quoted = FindByName(*doc, "O'Brien");
  ASSERT_GE(quoted, 0);
  std::map<int, data::ItemOverrideRows> records;
  records[quoted][kJanuary2022] = Record(kJanuary2022, 9.0, 1);
  // P1's record is the control: if the condition did not hold to the active item, it would appear
  // as a second row.
  records[FindByName(*doc, "P1")][kJanuary2022] = Record(kJanuary2022, 4.0, 2);
  ASSERT_TRUE(Db(*doc).Overrides83().WriteOverrides83(records));
  doc->AssignActiveIndex(quoted);
  ReportSlot(*doc, kViewKindOverrideTransactions).contentVariant = 0;
  app::CSheetTable table;
  std::map<int, int> rows;
  WriteOverrideTransactionsReport(*doc, kViewKindOverrideTransactions, 0, table, true, &rows);
  EXPECT_EQ(rows, (std::map<int, int>{{2, quoted}}));
  // The item is found under the name as entered, while the report shows the key in capitals. The
  // quote has to survive in both.
  EXPECT_EQ(RowTexts(table, 2)[1], "O'BRIEN"); // the stored key
}

TEST_P(OverrideReportsTest, InheritedOverridesAreListedPerEndItemAndPeriod) {
  doc_->Options().OverrideMode83 = 1;
  data::InheritedOverride inherited;
  inherited.dValue = 12.0;
  inherited.strUser = "planner";
  inherited.created = platform::OleDate(2024, 1, 5, 10, 30, 0);
  // Same user and time as the first; only value and lock differ, so the rows can be told apart.
  data::InheritedOverride later = inherited;
  later.dValue = 14.0;
  later.bLock = true;
  ASSERT_TRUE(Db(*doc_).Overrides83().WriteInheritedOverrides(
      {{p1_, {{kFebruary2022, later}, {kJanuary2022, inherited}}}}, {}));
  RefreshOverrideRows(*doc_, kScopeAllItems, true);
  app::CSheetTable table;
  std::map<int, int> rows;
  WriteOverrideRecordReport(*doc_, kViewKindOverrideRecords, kScopeAllItems, table, &rows);
  const Texts headings = RowTexts(table, 1);
  EXPECT_EQ(Texts(headings.end() - 5, headings.end()),
            (Texts{"Date", "Override", "Locked", "Last Update", "User"}));
  // February is given first above, but the rows come in period order: January with 12 in row 2,
  // February with 14 in row 3.
  EXPECT_EQ(rows, (std::map<int, int>{{2, p1_}, {3, p1_}}));
  // Of the last five columns the override is the second, hence size - 4; the lock follows it.
  const std::size_t value = headings.size() - 4;
  EXPECT_EQ(RowTexts(table, 2)[value], "12");
  EXPECT_EQ(RowTexts(table, 3)[value], "14");
  EXPECT_EQ(RowTexts(table, 3)[value + 1], "Yes");
}

TEST_P(OverrideReportsTest, RepositoryListsTheChosenStepsWithActualAndDeviation) {
  Insert(p1_, ReportedOverrideEntry(kJanuary2022, 1, "=25", 25.0, "plan"));
  // Commits the in-place row into a roadmap step. Without a committed step the repository report
  // would have nothing to list.
  ASSERT_GT(Db(*doc_).Roadmap().CommitIPOverrides(), 0);
  // A reference into the document's options: each change below stays in force for the reports that
  // follow until it is reset.
  OverrideReportFilterOptions& filter = doc_->Options().OverrideReportFilter;
  filter.OvrRepoLayout = 1;
  app::CSheetTable table;
  WriteOverrideRepositoryReport(*doc_, kScopeAllItems, table, true);
  const Texts headings = RowTexts(table, 1);
  EXPECT_EQ(Texts(headings.end() - 10, headings.end()),
            (Texts{"Date", "Row", "Baseline", "Formula", "Override", "Actual", "Deviation", "Comment",
                   "Last Update", "User"}));
  const Texts entry = RowTexts(table, 2);
  // Equal sizes show that the last column, the user, is filled; only then do the offsets from the
  // heading count fit the entry.
  ASSERT_EQ(entry.size(), headings.size());
  EXPECT_EQ(Texts(entry.begin(), entry.begin() + 2), (Texts{"NORTH", "P1"}));
  // A forecast period lies outside the history: no actual, no deviation.
  const std::size_t formula = headings.size() - 7;
  // The five texts are formula, override, actual, deviation and comment.
  EXPECT_EQ(Texts(entry.begin() + formula, entry.begin() + formula + 5),
            (Texts{"25", "25", "NA", "NA", "plan"}));

  // With header rows only, one header row per step and nothing else.
  filter.OvrInclHeaderRows = 1;
  filter.OvrHeadersOnly = 1;
  app::CSheetTable headers;
  WriteOverrideRepositoryReport(*doc_, kScopeAllItems, headers, true);
  // One row of headings and one for the single step; its override row is suppressed.
  EXPECT_EQ(headers.GetLastRow(), 2);
  // The header row puts the whole description of the step into its first cell, so parts of that
  // text are searched for.
  EXPECT_NE(RowTexts(headers, 2).front().find("Forecast Origin: "), std::string::npos);
  EXPECT_NE(RowTexts(headers, 2).front().find(" (1) | Hierarchy: 1-2 | "), std::string::npos)
      << RowTexts(headers, 2).front();

  // Layout 3 with an origin window that excludes the step: the heading row alone.
  filter = {};
  filter.OvrRepoLayout = 3;
  filter.OvrFiltByOrig = 1;
  // Periods are numbered as year * 12 + month, so a window of 1 to 2 lies far below any month of
  // the project.
  filter.OvrFiltOrigMin = 1;
  filter.OvrFiltOrigMax = 2;
  app::CSheetTable none;
  WriteOverrideRepositoryReport(*doc_, kScopeAllItems, none, true);
  EXPECT_EQ(none.GetLastRow(), 1);
  // The bounds stay at 1 and 2; with the switch off they are ignored and the step's row appears.
  filter.OvrFiltByOrig = 0;
  app::CSheetTable every;
  WriteOverrideRepositoryReport(*doc_, kScopeAllItems, every, true);
  EXPECT_EQ(every.GetLastRow(), 2);
}

// An override of a history month is compared with what happened: P1 sold 10 in June 2021,
// the override of 25 deviates by 15. Shown in units of two pieces each, the actual is 20 and
// the stored override deviates from it by 5.
TEST_P(OverrideReportsTest, RepositoryComparesAHistoryOverrideWithItsActual) {
  // 2021 * 12 + 6 = 24258, a month for which P1 has sales.
  constexpr int kJune2021 = 2021 * 12 + 6;
  Insert(p1_, ReportedOverrideEntry(kJune2021, 1, "=25", 25.0, "late"));
  ASSERT_GT(Db(*doc_).Roadmap().CommitIPOverrides(), 0);
  doc_->Options().OverrideReportFilter.OvrRepoLayout = 1;
  // The default type must be added first so that it takes index 0 and Pairs index 1, the index
  // used for the constant and for UnitsIndex below.
  ASSERT_EQ(AddDefaultUnitsType(*doc_), 0);
  ASSERT_EQ(AddUnitsType(*doc_, "Pairs", false), 1);
  // Two units per piece turn the actual of 10 into 20, and the deviation from 25 - 10 = 15 into 25
  // - 20 = 5.
  doc_->GetItem(p1_)->SetUnitConstant(1, 2.0);
  const struct {
    int units;
    Texts actualAndDeviation;
  } cases[] = {{0, {"10", "15"}}, {1, {"20", "5"}}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.units);
    doc_->ProjectSettings().UnitsIndex = test.units;
    app::CSheetTable table;
    WriteOverrideRepositoryReport(*doc_, kScopeAllItems, table, true);
    const Texts headings = RowTexts(table, 1);
    const Texts entry = RowTexts(table, 2);
    ASSERT_EQ(entry.size(), headings.size());
    const std::size_t actual = headings.size() - 5;
    EXPECT_EQ(headings[actual], "Actual");
    EXPECT_EQ(Texts(entry.begin() + actual, entry.begin() + actual + 2), test.actualAndDeviation);
    // The override column shows the stored 25 under both units; only the actual is converted.
    EXPECT_EQ(entry[actual - 1], "25");
  }
}

// A step whose export row has gone cannot be placed (no project, origin or hierarchy): the
// report leaves it out and lists the other steps.
TEST_P(OverrideReportsTest, RepositoryLeavesOutAStepWhoseExportRowIsMissing) {
  Insert(p1_, ReportedOverrideEntry(kJanuary2022, 1, "=25", 25.0));
  ASSERT_GT(Db(*doc_).Roadmap().CommitIPOverrides(), 0);
  const std::string roadmap = Db(*doc_).SqlTableName(data::zelt::kRoadmap);
  // The step just committed has the highest id; it is remembered as the one that will lose its
  // export row.
  const double first = Number(*doc_, "SELECT MAX(Step_Id) FROM " + roadmap);
  // The second step needs an export row of its own, or deleting the first step's row would orphan
  // both. Export and step must exist before P2's row is committed, so that it goes into the new
  // step.
  ASSERT_TRUE(doc_->Database().Exports().AddExport(GetOriginPeriodIndex(*doc_), "second step"));
  ASSERT_TRUE(doc_->Database().Roadmap().AddRoadmapStep(1));
  Insert(p2_, ReportedOverrideEntry(kFebruary2022, 1, "=30", 30.0));
  ASSERT_GT(Db(*doc_).Roadmap().CommitIPOverrides(), 0);
  // Proves that the second commit did not end up in the first step.
  ASSERT_GT(Number(*doc_, "SELECT MAX(Step_Id) FROM " + roadmap), first);
  // The id is cast to int before it becomes text, since std::to_string of a double would add
  // decimals to the SQL.
  const int orphan = static_cast<int>(Number(*doc_, "SELECT ExportId FROM " + roadmap + " WHERE Step_Id = " +
                                                        std::to_string(static_cast<int>(first))));
  const std::string exports = Db(*doc_).SqlTableName(data::zelt::kExport);
  // Shared by the delete and the count after it. The result of the delete is ignored because a
  // foreign key may refuse it; whether the row is really gone is decided by the count.
  const std::string ofOrphan = " WHERE ExportId = " + std::to_string(orphan);
  (void)Db(*doc_).ExecuteSql("DELETE FROM " + exports + ofOrphan, false);
  if (Number(*doc_, "SELECT COUNT(*) FROM " + exports + ofOrphan) != 0.0)
    GTEST_SKIP() << "the database's foreign key keeps a step's export row while the step refers to it";
  OverrideReportFilterOptions& filter = doc_->Options().OverrideReportFilter;
  filter.OvrRepoLayout = 3;
  app::CSheetTable table;
  WriteOverrideRepositoryReport(*doc_, kScopeAllItems, table, true);
  // The heading and P2's row. P1's override is still stored, but its step is left out.
  EXPECT_EQ(table.GetLastRow(), 2);
  const Texts entry = RowTexts(table, 2);
  ASSERT_GE(entry.size(), 2U);
  EXPECT_EQ(Texts(entry.begin(), entry.begin() + 2), (Texts{"NORTH", "P2"}));
}

// A formula of 64 KB comes back whole into its text cell, in both layouts.
TEST_P(OverrideReportsTest, AFormulaOf64KilobytesIsWrittenWhole) {
  std::string formula = "=1";
  while (formula.size() + 2 <= 65536) formula += "+1";
  // The text starts with 2 characters and grows by 2, so the loop ends at exactly 65536.
  ASSERT_EQ(formula.size(), 65536U);
  // (65536 - 2) / 2 = 32767 added terms and the leading 1 make 32768, which is also the sum and
  // the value expected below.
  const std::size_t ones = (formula.size() - 2) / 2 + 1; // the terms of the sum
  const double value = static_cast<double>(ones);
  Insert(p1_, ReportedOverrideEntry(kJanuary2022, 1, formula, value));
  app::CSheetTable tabular;
  WriteOverrideReport(*doc_, kViewKindOverrideReport, kScopeAllItems, tabular, false, nullptr);
  const Texts headings = RowTexts(tabular, 1);
  // The formula is fifth from the end here but seventh in the repository report, which has the
  // actual and the deviation as well.
  const std::size_t column = headings.size() - 5; // the formula's column
  ASSERT_EQ(headings[column], "Formula");
  EXPECT_EQ(RowTexts(tabular, 2)[column], formula);
  EXPECT_EQ(RowTexts(tabular, 2)[column + 1], "32768");

  ASSERT_GT(Db(*doc_).Roadmap().CommitIPOverrides(), 0);
  doc_->Options().OverrideReportFilter.OvrRepoLayout = 1;
  app::CSheetTable repository;
  WriteOverrideRepositoryReport(*doc_, kScopeAllItems, repository, true);
  const Texts entry = RowTexts(repository, 2);
  ASSERT_GE(entry.size(), 7U);
  EXPECT_EQ(entry[RowTexts(repository, 1).size() - 7], formula);
}

// Runs each report test once per engine; the instantiation of the cache suite does not cover this
// one.
INSTANTIATE_TEST_SUITE_P(Engines, OverrideReportsTest, ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
