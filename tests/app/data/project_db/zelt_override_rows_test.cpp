// Override rows read, committed and brought back, on SQLite (foreign keys enforced) and
// PostgreSQL with the two-project fixture: the document is project 1; project 2 holds steps,
// committed rows and in-process rows for the same keys that every operation must leave alone.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/overrides/zelt_override_reads.h"
#include "app/data/project_db/overrides/zelt_roadmap.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/zelt_override_entry.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;
using platform::OdbcTimestamp;

// Runs reads, commits, discards, restores and refreshes of override rows against a database in
// which two projects share item keys. RowsDocument plays project 1 and supplies the in-process
// entries and formula results that a test sets. The helpers insert rows directly: a committed row
// reaches its project through its step and that step's export, while an in-process row names its
// project itself. Tests then call Roadmap(), OverrideReads() or InPlaceOverrides() and compare
// statuses or whole dumps. Several take ProjectBState() before and after, to show that project 2
// did not change.
constexpr int kOrigin = 24120; // December 2009 + 1: the fixture's exports
// Stands for "no value" in an entry. It is an ordinary double compared with ==, so it has to be
// passed on unchanged and never calculated with.
constexpr double kMissing = kMissingOverrideValue;

// Answers from plain fields, so a test changes the document's state by assignment between two
// calls. The mutable members are those that const overrides have to write to.
struct RowsDocument : FakeZeltDbDocument {
  int origin = kOrigin;
  int horizon = 12;
  ZeltArchiveSettings settings;
  int lastSaved = 0;
  bool diagnostic = false;
  mutable std::map<int, std::vector<OverrideEntry>> inProcess; // what QueryItemOverrides gives
  // Formula results by period: value, or an error when missing.
  std::map<int, double> evaluated;
  mutable int cleared = 0;
  std::vector<double> baseline;

  int ForecastOrigin() const override { return origin; }
  int ForecastHorizon() const override { return horizon; }
  ZeltArchiveSettings ArchiveSettings() const override { return settings; }
  int LastSavedExportId() const override { return lastSaved; }
  bool DiagnosticMode() const override { return diagnostic; }
  std::string PeriodLabel(int period) const override { return "P" + std::to_string(period); }
  std::string OverrideRowLabel(int row) const override { return "Row " + std::to_string(row); }
  platform::OleDate CurrentUtcTime() const override { return platform::OleDate(2024, 3, 1, 9, 0, 0); }
  bool QueryItemOverrides(int index, std::vector<OverrideEntry>& entries, int, int) const override {
    // operator[] adds an empty list for an index that was not set, and ItemHasOverrides then
    // reports that index as present. The return value tells whether there are entries.
    entries = inProcess[index];
    return !entries.empty();
  }
  bool ItemHasOverrides(int index) const override { return inProcess.contains(index); }
  bool EvaluateOverrideFormulas(int, int period, const std::map<int, std::string>&, double& value,
                                double& adjustment, std::string& error) const override {
    // A period missing from evaluated is a formula error, which is how a test makes one formula
    // fail. Otherwise the adjustment is the distance from 100, so 15 gives -85.
    const auto found = evaluated.find(period);
    if (found == evaluated.end()) {
      error = "ERR";
      return false;
    }
    value = found->second;
    adjustment = found->second - 100.0;
    return true;
  }
  int ClearAllItemOverrides() const override { return ++cleared; }
  ZeltItemValues ItemValues(int) const override {
    // The same values for whichever index is asked: 12 fitted periods and the baseline that SetUp
    // fills.
    ZeltItemValues values;
    values.fitLength = 12;
    values.baseline = baseline;
    return values;
  }
  int FindItemByPath(const std::vector<std::string>& levelKeys) const override {
    // Trailing levels that are NULL or blank are cut off before the comparison, so {North, NULL}
    // finds the group at index 0. -1 tells the caller that the document lacks the item.
    std::vector<std::string> keys = levelKeys;
    while (!keys.empty() && (keys.back() == "NULL" || keys.back().empty())) keys.pop_back();
    for (std::size_t index = 0; index < items.size(); ++index) {
      if (items[index].levelKeys == keys) return static_cast<int>(index);
    }
    return -1;
  }
};

// A committed or in-process row as the tests write and read it.
struct Row {
  // Tests fill this struct by position, as in {11, kOrigin + 1, 1, 1.0, "=1", "old", 1}, so the
  // order of the members must stay. What a test leaves out takes the default, above all a missing
  // base.
  int item = 11;
  int period = kOrigin + 1;
  int row = 1;
  double value = 4.5;
  std::string formula = "=4.5";
  std::string comment;
  // Used for committed rows only; InProcess() does not store a status.
  int status = 1;
  double base = kMissing;
};

// Turns the marker into an SQL null, so that the table never holds the marker as if it were a real
// number.
OdbcParam Number(double value) {
  return value == kMissing ? OdbcParam(platform::OdbcNull{8}) : OdbcParam(value);
}
// Empty text is stored as null, the way a row without a formula or comment looks in the table.
OdbcParam Text(const std::string& text) {
  return text.empty() ? OdbcParam(platform::OdbcNull{}) : OdbcParam(text);
}

// Sets up project 1's document over the seeded database and offers one insert helper for each
// table, plus readers that reduce a table to something comparable.
class ZeltOverrideRowsTest : public ProjectDbTest {
 protected:
  // One fixed creation time for all inserted rows. Matching entries depends on it: the commit test
  // gives its entries a time three seconds later.
  static constexpr OdbcTimestamp kCreated{2024, 1, 2, 8, 0, 0, 0};

  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedTwoProjectsFor(doc_);
    doc_.projectDocId = 7; // project 1, the first with document id 7
    doc_.maxDepth = 1;
    doc_.units = {"Base"};
    doc_.unitsIndex = 0;
    doc_.title = "Shared keys";
    // This is M, the number of override rows. The reads keep formulas up to row 6 and comments up
    // to row 8, and the restore copies rows 1 to 3.
    doc_.settings.overrideRows = 3;
    for (const auto& keys : std::vector<std::vector<std::string>>{{"North"}, {"North", "Widget"}}) {
      ZeltItemRecord item;
      item.kind = keys.size() == 1 ? 3 : 1;
      item.levelKeys = keys;
      // January 2009 plus 12 periods of history ends at 2009 * 12 + 12 = 24120, which is kOrigin.
      // Changing the start or the length moves the forecast window away from the stored periods.
      item.startYear = 2009;
      item.startPeriod = 1;
      item.periodsPerYear = 12;
      item.periodsPerCycle = 12;
      item.historyLength = 12;
      doc_.items.push_back(item);
    }
    doc_.items[0].archiveItemId = 10;
    doc_.items[1].archiveItemId = 11;
    doc_.itemCount = 2;
    // 24 values, 12 for the history and 12 for the horizon, beginning at period 24109. Each
    // differs from the next, so a base taken from a neighbouring period shows up: kOrigin + 2
    // gives 113 and kOrigin + 3 gives 114.
    for (int n = 0; n < 24; ++n) doc_.baseline.push_back(100.0 + n);
    // Without this match to project 1 the later checks of what belongs to whom would mean nothing.
    ASSERT_EQ(ZeltDb().ProjectRows().GetProjectId(), kProjectA);
  }

  void Export(int id, int project, int origin = kOrigin) {
    Run("INSERT INTO " + Name(zelt::kExport) +
            " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, Abs_Period_Orig, Last_Updated, "
            "Last_User) "
            "VALUES (?, 'x', 1, 1, ?, ?, ?, 'u')",
        {std::int64_t{id}, std::int64_t{project}, std::int64_t{origin},
         OdbcTimestamp{2024, 1, 1, 12, 0, 0, 0}});
  }
  // The step id is chosen by the test and not by the database, so a test can place steps before or
  // after project 2's step 50.
  void Step(int step, int exportId) {
    Run("INSERT INTO " + Name(zelt::kRoadmap) + " (ExportId, Step_Id, Step_Type) VALUES (?, ?, 1)",
        {std::int64_t{exportId}, std::int64_t{step}});
  }
  // The row stores no project: it belongs to whichever project owns the export of its step. Item
  // and step have to exist already, since foreign keys are enforced.
  void Committed(int step, const Row& r) {
    Run("INSERT INTO " + Name(zelt::kOverrides) +
            " (ItemId, Step_Id, Override_Status, Abs_Period, Override_Row, Override_Base, Override_Value, "
            "Override_Formula, Override_Comment, Override_Created, Override_User) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'u')",
        {std::int64_t{r.item}, std::int64_t{step}, std::int64_t{r.status}, std::int64_t{r.period},
         std::int64_t{r.row}, Number(r.base), Number(r.value), Text(r.formula), Text(r.comment), kCreated});
  }
  // Here the project is stored in the row itself, so project 2 can hold a row on project 1's item.
  // The status of r is not used.
  void InProcess(int project, const Row& r) {
    Run("INSERT INTO " + Name(zelt::kIPOverrides) +
            " (ItemId, ProjectId, Abs_Period, Override_Row, Override_Base, Override_Value, Override_Formula, "
            "Override_Comment, Override_Created, Override_User) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'u')",
        {std::int64_t{r.item}, std::int64_t{project}, std::int64_t{r.period}, std::int64_t{r.row},
         Number(r.base), Number(r.value), Text(r.formula), Text(r.comment), kCreated});
  }
  // Status of each committed row of the step, by period (row 1).
  std::map<int, int> Statuses(int step) {
    SqlQuery query(Db());
    EXPECT_TRUE(query.Execute("SELECT Abs_Period, Override_Status FROM " + Name(zelt::kOverrides) +
                                  " WHERE Step_Id = ? ORDER BY Abs_Period",
                              true, {std::int64_t{step}}));
    // One entry for each period: with several rows in a period the last one read would win, so the
    // tests that use this keep to row 1.
    std::map<int, int> statuses;
    for (std::size_t n = 0; n < query.RowCount(); ++n) statuses[query.GetInt(n, 0)] = query.GetInt(n, 1);
    return statuses;
  }
  // Every column of a table's rows as text, ordered, for exact comparisons.
  std::vector<std::string> Dump(const std::string& sql) {
    SqlQuery query(Db());
    EXPECT_TRUE(query.Execute(sql, true));
    std::vector<std::string> rows;
    for (std::size_t n = 0; n < query.RowCount(); ++n) {
      std::string text;
      // The separator keeps neighbouring columns apart; without it 1 and 12 would read the same as
      // 11 and 2.
      for (std::size_t c = 0; c < query.ColumnCount(); ++c) text += CZeltDb::GetCharText(query, n, c) + "|";
      rows.push_back(text);
    }
    return rows;
  }
  // Project 2's stored override work: its committed rows with status, in-process rows, steps.
  std::vector<std::string> ProjectBState() {
    // Three dumps in one list, each with its own ORDER BY. Two calls can then be compared with ==,
    // and a row added, removed or changed in project 2 makes them differ.
    std::vector<std::string> state =
        Dump("SELECT o.ItemId, o.Step_Id, o.Override_Status, o.Abs_Period, o.Override_Value FROM " +
             Name(zelt::kOverrides) + " o WHERE o.ItemId IN (20, 21) ORDER BY o.Step_Id, o.Abs_Period");
    for (const std::string& row :
         Dump("SELECT ItemId, Abs_Period, Override_Row, Override_Value FROM " + Name(zelt::kIPOverrides) +
              " WHERE ProjectId = 2 ORDER BY ItemId, Abs_Period"))
      state.push_back(row);
    for (const std::string& row :
         Dump("SELECT r.Step_Id FROM " + Name(zelt::kRoadmap) + " r, " + Name(zelt::kExport) +
              " e WHERE r.ExportId = e.ExportId AND e.ProjectId = 2 ORDER BY r.Step_Id"))
      state.push_back(row);
    return state;
  }
  // Project 2: a step at the same origin with a higher id than any of project 1's, holding
  // committed rows of its items and one of project 1's keys, and in-process rows.
  void SeedProjectB() {
    // Step() expects an export id. Project 2's seeded export has the same number as the project,
    // so kProjectB serves as both.
    Step(50, kProjectB);
    for (const int item : {20, 21}) {
      // Statuses 1, 2 and 3 at kOrigin + 1, + 2 and + 3 for both items: six committed rows, among
      // them two that are delete pending.
      for (const int status : {1, 2, 3}) {
        Row r;
        r.item = item;
        r.period = kOrigin + status;
        r.status = status;
        Committed(50, r);
      }
      Row ip;
      ip.item = item;
      InProcess(kProjectB, ip);
    }
    // Row's default item is 11, so an operation that picks in-process rows by item and forgets the
    // project would hit this one. With items 20 and 21 it makes three in-process rows of project
    // 2.
    Row shared; // project 2's in-process row on project 1's item
    InProcess(kProjectB, shared);
  }

  RowsDocument doc_;
};

// The filter of override reads with M = 3 override rows, and with the single-row mode.
TEST(OverrideRowFilter, FormulaUpToRowMPlus3AndCommentUpToMPlus5) {
  struct Case {
    int row;
    const char* formula;
    const char* comment;
    bool singleRow;
    bool kept;
    const char* formulaAfter;
    int status;
  };
  // With M = 3 the limits are row 6 for a formula and row 8 for a comment. In single-row mode M
  // counts as 0, so row 4 is already past the formula limit of 3.
  const Case cases[] = {
      {6, "=1", "", false, true, "=1", 2},      // M + 3 keeps a formula
      {7, "=1", "note", false, false, "=1", 2}, // a formula beyond M + 3 drops the row, comment or not
      {7, "", "note", false, true, "", 2},      // a comment alone up to M + 5
      {8, "=1", "note", false, true, "", 2},    // M + 5 loses its formula, keeps its comment
      {9, "", "note", false, false, "", 2},     // beyond M + 5 nothing passes
      {9, "=1", "", false, false, "", 2},       // the status is set before the formula goes
      {2, "", "", false, false, "", 4},         // neither: soft delete pending, dropped
      {1, "=1", "", true, true, "=1", 1},       // single-row mode: saved, M = 0
      {4, "=1", "", true, false, "=1", 1},
  };
  for (const Case& c : cases) {
    OverrideEntry entry;
    entry.nRow = c.row;
    entry.strText1 = c.formula;
    entry.strComment = c.comment;
    // The filter works on the entry itself: it sets the status and may clear the formula even when
    // it returns false, so the text and the status are checked for dropped rows as well.
    EXPECT_EQ(ApplyOverrideRowFilter(entry, 3, c.singleRow), c.kept) << "row " << c.row << " " << c.formula;
    EXPECT_EQ(entry.strText1, c.formulaAfter) << "row " << c.row;
    EXPECT_EQ(entry.nState, c.status) << "row " << c.row;
  }
}

TEST(OverrideEntryRules, FormulaTextAndMatching) {
  OverrideEntry entry;
  entry.dValue = 3.0;
  // Blanks, tabs and line ends around the text are removed and the leading = is added.
  SetFormula(entry, "  2*3\t\r\n ");
  EXPECT_EQ(entry.strText1, "=2*3");
  // Text that already begins with = does not get a second one, and the value set earlier stays.
  SetFormula(entry, "=A+1");
  EXPECT_EQ(entry.strText1, "=A+1");
  EXPECT_EQ(entry.dValue, 3.0);
  // Text that is blank after trimming clears the formula and the value with it. Code that wants a
  // value without a formula has to set the value after this call.
  SetFormula(entry, "  ");
  EXPECT_EQ(entry.strText1, "");
  EXPECT_EQ(entry.dValue, kMissing);

  OverrideEntry a;
  a.nPeriod = 5;
  a.nRow = 1;
  a.strText1 = "=1";
  a.dValue = 1.0;
  a.created = platform::OleDate(2024, 1, 1, 10, 0, 0);
  OverrideEntry b = a;
  // Half of the tolerance of 1e-6, and 4 seconds is the largest whole-second gap that still
  // matches.
  b.dValue = 1.0 + 5e-7;
  b.created = platform::OleDate(2024, 1, 1, 10, 0, 4);
  EXPECT_TRUE(Matches(a, b)) << "within 1e-6 and 4 seconds";
  b.created = platform::OleDate(2024, 1, 1, 10, 0, 5);
  EXPECT_FALSE(Matches(a, b)) << "5 seconds apart";
  // Starting again from a copy leaves the letter case of the formula as the only difference.
  b = a;
  b.strText1 = "=A";
  a.strText1 = "=a";
  EXPECT_FALSE(Matches(a, b)) << "formulas compare with case";
  // a now has the formula =a; the fresh copy takes it over, so only the units differ in the last
  // check.
  b = a;
  b.strUnits = "Cases";
  EXPECT_FALSE(Matches(a, b));
}

TEST_P(ZeltOverrideRowsTest, InProcessAndProjectReadsApplyTheRowFilter) {
  SeedProjectB();
  // Export 3 and step 5 give project 1 a step of its own at the origin next to project 2's step
  // 50.
  Export(3, kProjectA);
  Step(5, 3);
  const std::vector<Row> rows = {
      {11, kOrigin + 1, 6, 1.0, "=1", "", 1},   {11, kOrigin + 1, 7, 2.0, "=2", "c7", 1},
      {11, kOrigin + 1, 8, 3.0, "=3", "c8", 1}, {11, kOrigin + 1, 9, 4.0, "", "c9", 1},
      {11, kOrigin + 1, 2, 5.0, "", "", 1},     {11, kOrigin + 2, 1, 6.5, "", "only a comment", 1},
      {11, kOrigin + 40, 1, 7.0, "=7", "", 1}, // beyond the horizon
  };
  // The same seven rows go into both tables, so differences between the two reads come from the
  // reads and not from the data.
  for (const Row& r : rows) {
    Committed(5, r);
    InProcess(kProjectA, r);
  }
  Row pending{11, kOrigin + 3, 1, 8.0, "=8", "", 3}; // delete pending: not read
  Committed(5, pending);

  std::vector<OverrideEntry> list;
  ASSERT_TRUE(ZeltDb().InPlaceOverrides().ReadItemIPOverrideRows(1, list, kProjectA, 1));
  std::vector<std::tuple<int, int, std::string, std::string>> kept;
  for (const OverrideEntry& e : list) kept.emplace_back(e.nPeriod, e.nRow, e.strText1, e.strComment);
  // Row 7 keeps its formula and so is dropped; row 8 loses it and stays as a comment; row 9
  // and the row with neither are dropped.
  const std::vector<std::tuple<int, int, std::string, std::string>> want = {
      {kOrigin + 1, 6, "=1", ""},
      {kOrigin + 1, 8, "", "c8"},
      {kOrigin + 2, 1, "", "only a comment"},
      {kOrigin + 40, 1, "=7", ""}};
  // The row at kOrigin + 40 is in this list although the horizon is 12: the in-process read does
  // not apply the forecast window, while the project read below does.
  EXPECT_EQ(kept, want);
  // Units and origin are not among the columns that InProcess() writes, so the read has to fill
  // them in; the status is 2 for each row, as nothing in this table has been saved.
  for (const OverrideEntry& e : list) {
    EXPECT_EQ(e.nState, kOverrideNotSaved);
    EXPECT_EQ(e.strUnits, "Base");
    EXPECT_EQ(e.projectId, kProjectA);
    EXPECT_EQ(e.originPeriod, kOrigin);
    EXPECT_EQ(e.strUser, "u");
    if (e.nRow == 1 && e.nPeriod == kOrigin + 2) {
      EXPECT_EQ(e.dValue, kMissing) << "in-process read: no formula, no value";
      // The stored number is kept apart from dValue, so a comment row can still be compared with
      // what the table holds.
      EXPECT_EQ(e.storedValue, 6.5);
    }
  }

  OverrideEntryMap map;
  EXPECT_TRUE(ZeltDb().OverrideReads().ReadProjectOverrides(map));
  // One key path: the seven rows and the pending one are all on item 11, and the group has none.
  ASSERT_EQ(map.size(), 1U);
  const auto& [keys, entries] = *map.begin();
  EXPECT_EQ(keys, (std::vector<std::string>{"North", "Widget"}));
  std::vector<std::pair<int, int>> places;
  for (const OverrideEntry& e : entries) {
    places.emplace_back(e.nPeriod, e.nRow);
    if (e.nPeriod == kOrigin + 2) {
      EXPECT_EQ(e.dValue, 6.5) << "project read keeps the value of a comment row";
      EXPECT_EQ(e.storedValue, 6.5);
    }
  }
  EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{kOrigin + 1, 6}, {kOrigin + 1, 8}, {kOrigin + 2, 1}}))
      << "window, filter and status 3 applied; project 2's step not read";

  // Only rows beyond the window: none taken, yet the read reports rows that passed.
  Run("DELETE FROM " + Name(zelt::kOverrides) + " WHERE Step_Id = 5 AND Abs_Period <> " +
      std::to_string(kOrigin + 40));
  EXPECT_TRUE(ZeltDb().OverrideReads().ReadProjectOverrides(map));
  // The map still held the Widget entries of the first read, so the read also has to empty it.
  EXPECT_TRUE(map.empty());
}

TEST_P(ZeltOverrideRowsTest, StepReadsByItemAndOrigin) {
  SeedProjectB();
  Export(3, kProjectA);
  Step(5, 3);
  Export(4, kProjectA);
  Step(6, 4);
  // Steps 5 and 6 both hold this cell; the comment tells which of them a read came from.
  Committed(5, {11, kOrigin + 1, 1, 1.0, "=1", "old", 1});
  Committed(6, {11, kOrigin + 1, 1, 2.0, "=2", "it's new", 2});
  Committed(6, {10, kOrigin + 2, 2, 3.0, "=3", "", 5});
  // A stored item that the document lacks: its path South, X finds no index, so its override row
  // cannot be assigned.
  Run("INSERT INTO " + Name(zelt::kItems) +
      " (ItemId, ExportId, ItemId0, ItemId1, Description, ItemType, Active) VALUES (12, 1, 'South', 'X', "
      "'x', 1, 'Y')");
  Committed(6, {12, kOrigin + 3, 1, 4.0, "=4", "", 1}); // no document item

  std::vector<OverrideEntry> list;
  // This read takes the stored ItemId and the step id, while the reads by item below return
  // document indices.
  EXPECT_EQ(ZeltDb().OverrideReads().ReadItemStepOverrides(11, 6, list), 1);
  ASSERT_EQ(list.size(), 1U);
  EXPECT_EQ(list[0].strComment, "it's new");
  // The status comes back as stored; the in-process read, in contrast, sets it to 2.
  EXPECT_EQ(list[0].nState, 2);
  EXPECT_EQ(list[0].strUnits, "Base");
  EXPECT_EQ(list[0].projectTitle, "Shared keys");
  EXPECT_EQ(list[0].originPeriod, kOrigin);
  EXPECT_EQ(ZeltDb().OverrideReads().ReadItemStepOverrides(11, 99, list), 0);
  EXPECT_EQ(list.size(), 1U) << "an empty step leaves the list";

  OverrideEntriesByItem byItem;
  EXPECT_EQ(ZeltDb().OverrideReads().ReadStepOverridesByItem(6, byItem), 2)
      << "the row of no document item is skipped";
  // Index 0 is the group, ItemId 10, whose row was committed with status 5.
  EXPECT_EQ(byItem.at(0).at(0).nState, 5);
  EXPECT_EQ(byItem.at(1).at(0).dValue, 2.0);

  OverrideEntryMap map;
  // This read goes by origin, hierarchy and units and not by project, so the other project's step
  // can be the one it finds.
  EXPECT_TRUE(ZeltDb().OverrideReads().ReadOriginOverrides(map, kOrigin));
  ASSERT_TRUE(map.contains({"North", "Widget"}));
  // Project 2's step 50 is the last of the origin with the same hierarchy and units.
  EXPECT_EQ(map.at({"North", "Widget"}).size(), 3U);
  EXPECT_EQ(map.at({"North", "Widget"}).at(0).projectId, kProjectB);
  // Emptied so that the entry at position 0 below can only come from the step read next.
  map.clear();
  std::vector<RoadmapStep> steps;
  ASSERT_TRUE(ZeltDb().Roadmap().ListRoadmap(steps, true, false));
  ASSERT_FALSE(steps.empty());
  // The last step listed is step 6, as the comment below shows, although project 2's step 50 has a
  // higher id.
  EXPECT_TRUE(ZeltDb().OverrideReads().ReadRoadmapStepOverrides(steps.back(), map));
  EXPECT_EQ(map.at({"North", "Widget"}).at(0).strComment, "it's new");
  EXPECT_EQ(map.at({"North", "NULL"}).at(0).dBase, kMissing) << "a blank key reads as NULL";

  // The import lists: the items overridden in the horizon, read from the chosen step.
  OverrideEntriesByItem lists;
  // Again two of step 6's three rows, one for each item that the document has.
  EXPECT_EQ(ZeltDb().OverrideReads().ReadOverridesForImport(6, lists), 2);
  EXPECT_EQ(lists.size(), 2U);
  EXPECT_EQ(lists.at(1).at(0).strComment, "it's new");
}

// The commit of one item's entries against its stored rows: match, changed, lost, by status.
TEST_P(ZeltOverrideRowsTest, ExportItemOverridesReplacesAndInactivatesStoredRows) {
  SeedProjectB();
  const std::vector<std::string> before = ProjectBState();
  // Project 1's step 5 at the origin is written into, not project 2's later step 50.
  Export(3, kProjectA);
  Step(5, 3);
  doc_.inProcess[1] = {};
  // With nothing on either side the commit succeeds and leaves the step empty.
  ASSERT_TRUE(ZeltDb().Roadmap().ExportItemOverrides(1, kProjectA, 1)) << "nothing stored, nothing current";
  EXPECT_EQ(Count(zelt::kOverrides, "Step_Id = 5"), 0);

  struct Case {
    int period;
    int storedStatus;
    const char* current; // formula of the in-process entry; "" none; "same" identical
    int after;           // status afterwards; -1 deleted (and the new row written with 2)
    bool written;
  };
  // Without a current entry, stored rows of status 0, 1 and 4 are marked 3, while those of status
  // 2 and 5 are deleted at once. A changed formula deletes the stored row, even one already marked
  // 3, and writes a new one with status 2. An identical entry leaves its row alone.
  const Case cases[] = {
      {kOrigin + 1, 1, "same", 1, false}, {kOrigin + 2, 1, "=7", -1, true}, {kOrigin + 3, 1, "", 3, false},
      {kOrigin + 4, 2, "", -1, false},    {kOrigin + 5, 5, "", -1, false},  {kOrigin + 6, 4, "", 3, false},
      {kOrigin + 7, 3, "=9", -1, true},   {kOrigin + 8, 0, "", 3, false},
  };
  std::vector<OverrideEntry> current;
  for (const Case& c : cases) {
    Row r{11, c.period, 1, 4.5, "=4.5", "it's", c.storedStatus};
    Committed(5, r);
    // The row is stored but gets no current entry, which the commit takes as an override the user
    // has removed.
    if (std::string(c.current).empty()) continue;
    OverrideEntry entry;
    entry.nPeriod = c.period;
    entry.nRow = 1;
    entry.nState = kOverrideNotSaved;
    entry.dValue = 4.5;
    entry.storedValue = 4.5;
    SetFormula(entry, std::string(c.current) == "same" ? "=4.5" : c.current);
    entry.strComment = "it's";
    entry.strUnits = "Base";
    entry.hierarchyId = 1;
    entry.originPeriod = kOrigin;
    entry.projectId = kProjectA;
    entry.strUser = "u";
    entry.created = platform::OleDate(2024, 1, 2, 8, 0, 3); // within 5 s of the stored time
    current.push_back(entry);
  }
  doc_.inProcess[1] = current;
  ASSERT_TRUE(ZeltDb().Roadmap().ExportItemOverrides(1, kProjectA, 1));
  const std::map<int, int> statuses = Statuses(5);
  for (const Case& c : cases) {
    const auto found = statuses.find(c.period);
    // Deleted with nothing in its place, so the period must be missing; a replaced row is there
    // again with status 2.
    if (c.after < 0 && !c.written) {
      EXPECT_EQ(found, statuses.end()) << c.period;
    } else {
      ASSERT_NE(found, statuses.end()) << c.period;
      EXPECT_EQ(found->second, c.written ? 2 : c.after) << c.period;
    }
  }
  // A replacement must not leave the old row beside the new one, which the map in Statuses() would
  // hide.
  EXPECT_EQ(Count(zelt::kOverrides, "Step_Id = 5 AND Abs_Period = " + std::to_string(kOrigin + 2)), 1);
  // Of the eight stored periods + 4 and + 5 are gone. The other six, two of them newly written,
  // still have the apostrophe in their comment.
  EXPECT_EQ(Count(zelt::kOverrides, "Step_Id = 5 AND Override_Comment = 'it''s'"), 6) << "quotes kept";
  EXPECT_NE(std::find(doc_.logLines.begin(), doc_.logLines.end(), "Wrote 2 override(s)"),
            doc_.logLines.end());

  // Entries of another origin are not this step's: the stored rows stay as they are.
  OverrideEntry other = doc_.inProcess[1].front();
  // The entry itself is still written, with status 2 at kOrigin + 11. What its foreign origin
  // prevents is that stored rows without a current entry are marked 3 or deleted.
  other.originPeriod = kOrigin - 1;
  other.nPeriod = kOrigin + 11;
  doc_.inProcess[1] = {other};
  ASSERT_TRUE(ZeltDb().Roadmap().ExportItemOverrides(1, kProjectA, 1));
  std::map<int, int> withOther = statuses;
  withOther[kOrigin + 11] = 2;
  EXPECT_EQ(Statuses(5), withOther);
  // Removed again, so that the next commit starts from the statuses of the first one.
  Run("DELETE FROM " + Name(zelt::kOverrides) + " WHERE Abs_Period = " + std::to_string(kOrigin + 11));
  // An item without in-process rows: every stored row goes or is marked for deletion.
  doc_.inProcess[1].clear();
  ASSERT_TRUE(ZeltDb().Roadmap().ExportItemOverrides(1, kProjectA, 1));
  const std::map<int, int> marked = Statuses(5);
  // The row at kOrigin + 1 goes from 1 to 3, the two written ones of status 2 are deleted, and the
  // rows already at 3 stay there.
  for (const auto& [period, status] : marked) EXPECT_EQ(status, 3) << period;
  // A replacement that cannot be written keeps the row it was to replace.
  if (IsSQLite()) {
    // SQLite refuses the insert through a trigger, PostgreSQL through a check constraint. No
    // stored row has the formula =99, so the constraint can be added to the filled table.
    Run("CREATE TRIGGER refuse_99 BEFORE INSERT ON " + Name(zelt::kOverrides) +
        " WHEN NEW.Override_Formula = '=99' BEGIN SELECT RAISE(ABORT, 'refused'); END");
  } else {
    Run("ALTER TABLE " + Name(zelt::kOverrides) +
        " ADD CONSTRAINT refuse_99 CHECK (Override_Formula <> '=99')");
  }
  OverrideEntry replacement = other;
  replacement.originPeriod = kOrigin;
  // Aims at the one period whose row has just gone from 1 to 3. The commit would delete that row
  // and insert =99, so the refused insert has to bring the old row back.
  replacement.nPeriod = kOrigin + 1;
  SetFormula(replacement, "=99");
  doc_.inProcess[1] = {replacement};
  EXPECT_FALSE(ZeltDb().Roadmap().ExportItemOverrides(1, kProjectA, 1));
  EXPECT_EQ(Statuses(5), marked);
  // A failed commit must end its transaction too, or later statements would run inside it.
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  EXPECT_EQ(ProjectBState(), before);
}

// Commit, save, close and open, with an older copy of the project file opened last.
TEST_P(ZeltOverrideRowsTest, StatusesThroughCommitSaveCloseAndOpen) {
  SeedProjectB();
  const std::vector<std::string> before = ProjectBState();
  doc_.lastSaved = 1;
  const auto entry = [](int period, const char* formula, double value) {
    OverrideEntry e;
    e.nPeriod = period;
    e.nRow = 1;
    e.dValue = value;
    SetFormula(e, formula);
    // The document's own rule in short: 2 for an entry with a formula, 4 for one with a value
    // alone.
    e.nState = e.strText1.empty() ? kOverrideSoftDeletePending : kOverrideNotSaved;
    e.originPeriod = kOrigin;
    e.projectId = kProjectA;
    e.hierarchyId = 1;
    e.strUnits = "Base";
    e.created = platform::OleDate(2024, 2, 1, 8, 0, 0);
    // Set a second time, because SetFormula with an empty formula has replaced the value with the
    // missing marker.
    e.dValue = value;
    return e;
  };
  // Commit: rows 2 (formula) and 4 (value only); 4 becomes 5.
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(kOrigin, "Exporting overrides", true));
  doc_.inProcess[1] = {entry(kOrigin + 1, "=5", 5.0), entry(kOrigin + 2, "", 3.0)};
  ASSERT_TRUE(ZeltDb().Roadmap().ExportAllOverrides());
  const int first = ZeltDb().Roadmap().GetLastRoadmapStep(true, true);
  ASSERT_GT(first, 50) << "step ids follow every project's steps";
  EXPECT_EQ(Count(zelt::kRoadmap, "Step_Type = 9 AND Step_Id = " + std::to_string(first)), 1)
      << "the commit added the origin's first step";
  ASSERT_TRUE(ZeltDb().Roadmap().FinishOverrideCommit());
  EXPECT_EQ(Statuses(first), (std::map<int, int>{{kOrigin + 1, 2}, {kOrigin + 2, 5}}));
  // Save: 2 becomes 1; the save records its export id.
  ASSERT_TRUE(ZeltDb().Roadmap().UpdateOverridesStatus(2, 1));
  ASSERT_TRUE(ZeltDb().Roadmap().FinishOverrideCommit());
  // From here on this export is the last one the project file knows, so steps of later exports
  // count as unsaved.
  doc_.lastSaved = ZeltDb().ExportId();
  EXPECT_EQ(Statuses(first), (std::map<int, int>{{kOrigin + 1, 1}, {kOrigin + 2, 5}}));

  // A new forecast opens a step; a commit deletes one saved row there (3) and adds one (2).
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(kOrigin, "Exporting forecasts", true));
  ASSERT_TRUE(ZeltDb().Roadmap().AddRoadmapStep(1));
  const int second = ZeltDb().Roadmap().GetLastRoadmapStep(true, true);
  ASSERT_GT(second, first);
  doc_.inProcess[1] = {entry(kOrigin + 3, "=8", 8.0)};
  ASSERT_TRUE(ZeltDb().Roadmap().ExportAllOverrides());
  // Plays the part of a commit that marks a saved row of the earlier step for deletion.
  Run("UPDATE " + Name(zelt::kOverrides) + " SET Override_Status = 3 WHERE Step_Id = " +
      std::to_string(first) + " AND Abs_Period = " + std::to_string(kOrigin + 1));
  // Close without saving: the unsaved row and its step go; the row marked 3 is 1 again.
  ASSERT_TRUE(ZeltDb().Roadmap().DiscardUnsavedOverrides(false));
  EXPECT_EQ(Count(zelt::kRoadmap, "Step_Id = " + std::to_string(second)), 0);
  EXPECT_EQ(Statuses(first), (std::map<int, int>{{kOrigin + 1, 1}, {kOrigin + 2, 5}}));

  // Work committed and saved in a later step, then an older copy of the file is opened:
  // the saved step stays, an unsaved one goes.
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(kOrigin, "Exporting forecasts", true));
  ASSERT_TRUE(ZeltDb().Roadmap().AddRoadmapStep(1));
  const int third = ZeltDb().Roadmap().GetLastRoadmapStep(true, true);
  // inProcess still holds the =8 entry, so it is committed again, this time into the third step.
  ASSERT_TRUE(ZeltDb().Roadmap().ExportAllOverrides());
  // The third step counts as saved from here, while the fourth one made below keeps its rows at
  // status 2.
  ASSERT_TRUE(ZeltDb().Roadmap().UpdateOverridesStatus(2, 1));
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(kOrigin, "Exporting forecasts", true));
  ASSERT_TRUE(ZeltDb().Roadmap().AddRoadmapStep(1));
  const int fourth = ZeltDb().Roadmap().GetLastRoadmapStep(true, true);
  ASSERT_TRUE(ZeltDb().Roadmap().ExportAllOverrides());
  // Export 1 is older than both steps, as in an old copy of the file. The export id alone would
  // condemn the third step too; its saved row is what sets it apart from the fourth.
  doc_.lastSaved = 1;
  ASSERT_TRUE(ZeltDb().Roadmap().DiscardUnsavedOverrides(true));
  EXPECT_EQ(Statuses(third), (std::map<int, int>{{kOrigin + 3, 1}}));
  EXPECT_EQ(Count(zelt::kRoadmap, "Step_Id = " + std::to_string(fourth)), 0);
  // The rows have to go together with their step, as they refer to it.
  EXPECT_EQ(Count(zelt::kOverrides, "Step_Id = " + std::to_string(fourth)), 0);
  // A last saved export id of 0 removes no step.
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(kOrigin, "Exporting forecasts", true));
  ASSERT_TRUE(ZeltDb().Roadmap().AddRoadmapStep(1));
  const int fifth = ZeltDb().Roadmap().GetLastRoadmapStep(true, true);
  doc_.lastSaved = 0;
  ASSERT_TRUE(ZeltDb().Roadmap().DeleteUncommittedRoadmapSteps());
  EXPECT_EQ(Count(zelt::kRoadmap, "Step_Id = " + std::to_string(fifth)), 1);
  EXPECT_EQ(ProjectBState(), before);
}

TEST_P(ZeltOverrideRowsTest, RestoreCopiesTheLastStepWithoutDeletePendingRowsInOneTransaction) {
  SeedProjectB();
  const std::vector<std::string> before = ProjectBState();
  Export(3, kProjectA);
  Step(5, 3);
  Export(4, kProjectA);
  Step(6, 4);
  Committed(5, {11, kOrigin + 1, 1, 1.0, "=1", "", 1}); // an earlier step: not restored
  // These three are what the restore should copy: statuses 1, 5 and 2, with and without a base,
  // one on the group and without a formula.
  const std::vector<Row> last = {
      {11, kOrigin + 1, 1, 2.0, "=2", "kept", 1, 100.0},
      {11, kOrigin + 2, 2, 3.0, "=3", "", 5},
      {10, kOrigin + 2, 1, 4.0, "", "group comment", 2},
  };
  for (const Row& r : last) Committed(6, r);
  Committed(6, {11, kOrigin + 3, 1, 5.0, "=5", "", 3}); // delete pending
  Committed(6, {11, kOrigin + 4, 4, 6.0, "=6", "", 1}); // beyond the override rows
  Committed(6, {11, kOrigin, 1, 7.0, "=7", "", 1});     // not after the origin
  // An in-process row from before the restore. Step 6 has nothing at kOrigin + 9, so it has to be
  // gone afterwards.
  InProcess(kProjectA, {11, kOrigin + 9, 1, 9.0, "=9", "", 1});

  EXPECT_TRUE(ZeltDb().InPlaceOverrides().HasIPOverridesInWindow(false));
  // Six rows are in step 6; the delete-pending one, the one in row 4 and the one at the origin
  // itself are left out.
  EXPECT_EQ(ZeltDb().InPlaceOverrides().RestoreIPOverrides(), 3);
  const std::string columns =
      "Abs_Period, Override_Row, Override_Base, Override_Value, Override_Formula, "
      "Override_Comment, Override_Created, Override_User";
  // Compares the copy with the rules written out in SQL, column by column, so that a lost base,
  // creation time or user is noticed as well. The literal 1 stands in for the project id, which
  // committed rows do not store.
  EXPECT_EQ(
      Dump("SELECT ItemId, ProjectId, " + columns + " FROM " + Name(zelt::kIPOverrides) +
           " WHERE ProjectId = 1 ORDER BY ItemId, Abs_Period, Override_Row"),
      Dump("SELECT o.ItemId, 1, " +
           [&] {
             std::string prefixed;
             for (const char* c :
                  {"Abs_Period", "Override_Row", "Override_Base", "Override_Value", "Override_Formula",
                   "Override_Comment", "Override_Created", "Override_User"})
               prefixed += std::string(prefixed.empty() ? "" : ", ") + "o." + c;
             return prefixed;
           }() +
           " FROM " + Name(zelt::kOverrides) +
           " o WHERE o.Step_Id = 6 AND o.Override_Status <> 3 AND o.Override_Row <= 3 AND o.Abs_Period > " +
           std::to_string(kOrigin) + " ORDER BY o.ItemId, o.Abs_Period, o.Override_Row"));

  // A copy that fails keeps the rows there were.
  const std::vector<std::string> restored = Dump(
      "SELECT ItemId, Abs_Period FROM " + Name(zelt::kIPOverrides) + " WHERE ProjectId = 1 ORDER BY 1, 2");
  // Refuses the row with value 3.0, one of the three to be copied, so the restore fails after its
  // work has begun.
  if (IsSQLite()) {
    Run("CREATE TRIGGER refuse_copy BEFORE INSERT ON " + Name(zelt::kIPOverrides) +
        " WHEN NEW.Override_Value = 3.0 BEGIN SELECT RAISE(ABORT, 'refused'); END");
  } else {
    // The first restore has already put a row of value 3.0 into this table. NOT VALID leaves
    // existing rows unchecked, without it the constraint could not be added; new rows are checked
    // all the same.
    Run("ALTER TABLE " + Name(zelt::kIPOverrides) +
        " ADD CONSTRAINT refuse_copy CHECK (Override_Value <> 3.0) NOT VALID");
  }
  // 0 is also the result when there is nothing to restore, so the dump that follows has to show
  // that the old rows survived.
  EXPECT_EQ(ZeltDb().InPlaceOverrides().RestoreIPOverrides(), 0);
  EXPECT_EQ(Dump("SELECT ItemId, Abs_Period FROM " + Name(zelt::kIPOverrides) +
                 " WHERE ProjectId = 1 ORDER BY 1, 2"),
            restored);
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);

  // Another units in force: no step has the key; the project's rows are removed.
  if (IsSQLite()) {
    Run("DROP TRIGGER refuse_copy");
  } else {
    Run("ALTER TABLE " + Name(zelt::kIPOverrides) + " DROP CONSTRAINT refuse_copy");
  }
  // Units that no step was exported with. With unitsIndex at 1 the document looks for steps in
  // Cases and finds none, although step 6 is still there for Base.
  Run("INSERT INTO " + Name(zelt::kUnits) + " (UnitsId, Description) VALUES (2, 'Cases')");
  doc_.units = {"Base", "Cases"};
  doc_.unitsIndex = 1;
  EXPECT_EQ(ZeltDb().InPlaceOverrides().RestoreIPOverrides(), 0);
  EXPECT_EQ(Count(zelt::kIPOverrides, "ProjectId = 1"), 0);
  EXPECT_FALSE(ZeltDb().InPlaceOverrides().HasIPOverridesInWindow(false))
      << "project 2's rows are not the project's";
  EXPECT_EQ(ProjectBState(), before);
}

TEST_P(ZeltOverrideRowsTest, RefreshListsChangedValuesAndReportsFormulaErrors) {
  SeedProjectB();
  const std::vector<std::string> before = ProjectBState();
  // Baseline of the end item at period p: 100 + (p - 24109).
  const std::vector<Row> rows = {
      {11, kOrigin + 1, 1, 12.0, "=A", "", 1, 112.0},    // same value within 0.001, base known
      {11, kOrigin + 2, 1, 12.0, "=B", "note", 1, 1.0},  // 15 now: changed
      {11, kOrigin + 3, 1, 20.0, "=C", "", 1, kMissing}, // base was missing: changed
      {11, kOrigin + 4, 1, 20.0, "=BAD", "", 1, 1.0},    // formula error
      {11, kOrigin + 30, 1, 20.0, "=D", "", 1, 1.0},     // outside the window
      {10, kOrigin + 1, 1, 20.0, "=E", "", 1, 1.0},      // the group: inactive below
  };
  for (const Row& r : rows) InProcess(kProjectA, r);
  doc_.items[0].active = false;
  // kOrigin + 4 is missing, so =BAD fails. kOrigin + 30 has a result that differs from its stored
  // 20, so it would be listed as changed if the window did not leave it out.
  doc_.evaluated = {{kOrigin + 1, 12.0005}, {kOrigin + 2, 15.0}, {kOrigin + 3, 20.0}, {kOrigin + 30, 1.0}};
  ZeltDb().ItemRows().BuildItemIndexMap();

  int total = 0;
  std::vector<OverrideEntry> changed;
  // Counts the rows looked at: kOrigin + 1 to + 4 of the end item, the one with the formula error
  // included. The row outside the window and the inactive group's row are not counted.
  EXPECT_EQ(ZeltDb().InPlaceOverrides().RefreshIPOverrideValues(false, total, changed), 4);
  EXPECT_EQ(total, 6 + 3) << "every project's rows";
  // The first row is not listed: 12.0005 is within 0.001 of 12, and its base 112 agrees with 100 +
  // (24121 - 24109).
  ASSERT_EQ(changed.size(), 2U);
  EXPECT_EQ(changed[0].nPeriod, kOrigin + 2);
  EXPECT_EQ(changed[0].dValue, 15.0);
  EXPECT_EQ(changed[0].dBase, 113.0);
  EXPECT_EQ(changed[1].nPeriod, kOrigin + 3);
  // The value is still 20 here; the row is listed because its missing base can now be filled in
  // with 114.
  EXPECT_EQ(changed[1].dBase, 114.0);
  ASSERT_EQ(doc_.formulaErrors.size(), 1U);
  EXPECT_EQ(doc_.formulaErrors[0],
            std::make_tuple(1, kOrigin + 4, std::string("=BAD"), std::string("Row 1")));
  EXPECT_TRUE(doc_.itemMessages.empty()) << "no advisories outside the diagnostic mode";
  EXPECT_EQ(doc_.editedCells.size(), 4U);

  doc_.diagnostic = true;
  // Emptied so that the list handed to the update below comes from one run only.
  changed.clear();
  ZeltDb().InPlaceOverrides().RefreshIPOverrideValues(false, total, changed);
  EXPECT_EQ(doc_.itemMessages.size(), 2U);

  const int exports = Count(zelt::kExport);
  // The refresh only lists changes; this call stores them, under a new export record.
  EXPECT_EQ(ZeltDb().InPlaceOverrides().UpdateIPOverrideValues(changed), 2);
  EXPECT_EQ(Count(zelt::kExport), exports + 1);
  // Both numbers must reach the table: the new value 15 and the base 113 taken from the baseline.
  EXPECT_EQ(Count(zelt::kIPOverrides, "ProjectId = 1 AND Override_Value = 15 AND Override_Base = 113"), 1);
  EXPECT_EQ(ZeltDb().InPlaceOverrides().UpdateIPOverrideValues({}), 0);
  EXPECT_EQ(Count(zelt::kExport), exports + 2) << "the export record is made first";
  EXPECT_EQ(ProjectBState(), before);
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltOverrideRowsTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
