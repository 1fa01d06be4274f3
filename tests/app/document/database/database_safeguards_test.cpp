// The guard before the project database is written, and what clears stored modifiers and
// in-process overrides, over the real project database on SQLite and on the private
// PostgreSQL server; the calculated rows that follow the forecast origin.
#include "app/document/database/database_safeguards.h"

#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/rows/calculated_row_origin.h"
#include "app/document/imports/overrides/in_process_overrides.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/database/both_engines_project_fixture.h"

namespace vantrel::testing {
namespace {

// Builds an entry for row 1 that carries a formula and no number: the value is the missing marker,
// and the creation time is fixed so that it does not depend on the clock.
data::OverrideEntry FormulaOverrideEntry(int period, const std::string& formula,
                                         const std::string& comment = {}) {
  data::OverrideEntry entry;
  entry.nPeriod = period;
  entry.nRow = 1;
  entry.strText1 = formula;
  entry.strComment = comment;
  entry.dValue = data::kMissingOverrideValue;
  entry.created = platform::OleDate(2024, 1, 5, 10, 30, 0);
  return entry;
}

// The helpers count rows in the database itself, apart from what the document's items hold, so a
// test can see when the two copies differ.
class DatabaseSafeguardsTest : public BothEnginesProjectTest {
 protected:
  // The table name comes from SqlTableName, which lets one query text serve both engines.
  static int StoredModifiers(CScriptDoc& doc) {
    return static_cast<int>(
        Number(doc, "SELECT COUNT(*) FROM " + Db(doc).SqlTableName(data::zelt::kModifiers)));
  }
  static int StoredIPOverrides(CScriptDoc& doc) {
    return static_cast<int>(
        Number(doc, "SELECT COUNT(*) FROM " + Db(doc).SqlTableName(data::zelt::kIPOverrides)));
  }
  // Looks through all prompts shown so far, since the loss need not be the first or the last of
  // them.
  bool LostConnectionTold() const {
    const std::string lost = platform::GetResourceString(platform::kIdsDatabaseConnectionLost);
    for (const auto& message : prompt_->Messages())
      if (message.text == lost) return true;
    return false;
  }
};

TEST_P(DatabaseSafeguardsTest, ASecondCheckWithinASecondTrustsTheFirstAndALostConnectionFailsTheCommand) {
  auto doc = ReadForecastAndExport();
  ASSERT_TRUE(CheckDatabaseConnection(*doc));
  // Closing the connection simulates its loss; the check made a moment ago still answers.
  Connection(*doc).Close();
  // One millisecond short of the 1000 ms limit: the earlier answer still stands, although the
  // connection is already closed.
  clock_.Advance(999);
  EXPECT_TRUE(CheckDatabaseConnection(*doc)) << "no second query within 1000 ms";
  EXPECT_FALSE(LostConnectionTold());

  // Batch mode is switched on before the failing check, because the check itself has to mark the
  // run session as failed.
  LetTheConnectionCheckExpire();
  RunAsBatch();
  EXPECT_FALSE(CheckDatabaseConnection(*doc));
  EXPECT_TRUE(LostConnectionTold()) << "the loss is told, the program goes on";
  EXPECT_TRUE(doc->RunSession().Failed()) << "a batch run fails instead of ending as a success";
  EXPECT_TRUE(HasMessage(*doc, platform::GetResourceString(platform::kIdsDatabaseConnectionLost)));
}

TEST_P(DatabaseSafeguardsTest, StoredModifiersAreClearedWithTheItemsModifiers) {
  auto doc = ReadForecastAndExport();
  const int p1 = FindByName(*doc, "P1");
  doc->GetItem(p1)->line.ReplaceModifiers("\\LEADTIME=2", true);
  doc->Database().Items().StoreItemModifiers(p1, "");
  // Proves that there is something to clear; without it the zero after the clearing would show
  // nothing.
  ASSERT_GT(StoredModifiers(*doc), 0);
  ASSERT_TRUE(ClearAllModifiers(*doc));
  EXPECT_EQ(StoredModifiers(*doc), 0);
  EXPECT_EQ(doc->GetItem(p1)->line.GetModifierText(false, false), "");
  EXPECT_TRUE(doc->GetItem(p1)->bForecastPending) << "a changed line is forecast again";
}

// Stored modifiers the database refuses to delete fail the clearing, and the items keep
// theirs: cleared in memory alone, they would come back with the next read.
TEST_P(DatabaseSafeguardsTest, ARefusedDeleteOfStoredModifiersClearsNothing) {
  auto doc = ReadForecastAndExport();
  const int p1 = FindByName(*doc, "P1");
  doc->GetItem(p1)->line.ReplaceModifiers("\\LEADTIME=2", true);
  doc->Database().Items().StoreItemModifiers(p1, "");
  const int stored = StoredModifiers(*doc);
  ASSERT_GT(stored, 0);
  const std::string before = doc->GetItem(p1)->line.GetModifierText(false, false);
  const std::string table = Db(*doc).SqlTableName(data::zelt::kModifiers);
  // Both triggers fire per row, so a delete is refused only while the table has rows, which the
  // count above ensures. SQLite takes the refusal inside the trigger body.
  if (GetParam() == Engine::Sqlite) {
    ASSERT_TRUE(Db(*doc).ExecuteSql(
        "CREATE TRIGGER refuse BEFORE DELETE ON " + table + " BEGIN SELECT RAISE(ABORT, 'refused'); END",
        true));
  } else {
    // PostgreSQL needs the refusal in a trigger function, and that function must exist before the
    // trigger that names it.
    ASSERT_TRUE(
        Db(*doc).ExecuteSql("CREATE OR REPLACE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE "
                            "EXCEPTION 'refused'; END $$ LANGUAGE plpgsql",
                            true));
    ASSERT_TRUE(Db(*doc).ExecuteSql(
        "CREATE TRIGGER refuse BEFORE DELETE ON " + table + " FOR EACH ROW EXECUTE FUNCTION refuse()", true));
  }
  // Counted after the triggers are made, so that only prompts from the clearing itself are
  // compared.
  const std::size_t shown = prompt_->Messages().size();
  EXPECT_FALSE(ClearAllModifiers(*doc));
  EXPECT_GT(prompt_->Messages().size(), shown) << "the refusal is shown";
  // The stored rows and the item's text are checked separately, because a clearing that stopped
  // halfway would change just one of them.
  EXPECT_EQ(StoredModifiers(*doc), stored);
  EXPECT_EQ(doc->GetItem(p1)->line.GetModifierText(false, false), before) << "nothing half-cleared";
}

TEST_P(DatabaseSafeguardsTest, ALostConnectionClearsNothing) {
  auto doc = ReadForecastAndExport();
  const int p1 = FindByName(*doc, "P1");
  doc->GetItem(p1)->line.ReplaceModifiers("\\LEADTIME=2", true);
  const std::string before = doc->GetItem(p1)->line.GetModifierText(false, false);
  // An empty text would compare equal even after a clearing, so the modifier has to be visible
  // first.
  ASSERT_FALSE(before.empty());
  Connection(*doc).Close();
  // Without this, the answer of a check made less than a second ago could still stand and the
  // closed connection would go unnoticed.
  LetTheConnectionCheckExpire();
  EXPECT_FALSE(ClearAllModifiers(*doc));
  EXPECT_EQ(doc->GetItem(p1)->line.GetModifierText(false, false), before) << "nothing half-cleared";
  EXPECT_TRUE(LostConnectionTold());
}

TEST_P(DatabaseSafeguardsTest, InProcessOverridesAreCountedAndDeleted) {
  auto doc = ReadForecastAndExport();
  const int p1 = FindByName(*doc, "P1");
  const int p2 = FindByName(*doc, "P2");
  ASSERT_TRUE(Db(*doc).InPlaceOverrides().InsertIPOverride(p1, FormulaOverrideEntry(kJanuary2022, "=25"),
                                                           false, true));
  ASSERT_TRUE(Db(*doc).InPlaceOverrides().InsertIPOverride(p2, FormulaOverrideEntry(kJanuary2022 + 1, "=3"),
                                                           false, true));
  // Only P1 gets a record in memory, while both items have a stored row. The count of 2 below
  // therefore comes from the database and not from the items' records.
  doc->GetItem(p1)->overrideRecords[kJanuary2022].strText1 = "=25";

  // In this mode the call returns 0 and leaves both rows alone; the same call with the mode off
  // deletes them.
  doc->Options().OverrideMode83 = 1;
  EXPECT_EQ(DeleteInProcessOverrides(*doc), 0) << "override records keep no in-process rows";
  EXPECT_EQ(StoredIPOverrides(*doc), 2);

  doc->Options().OverrideMode83 = 0;
  EXPECT_TRUE(doc->Database().Roadmap().HasIPOverrideRows());
  EXPECT_EQ(DeleteInProcessOverrides(*doc), 2);
  EXPECT_EQ(StoredIPOverrides(*doc), 0);
  EXPECT_FALSE(doc->Database().Roadmap().HasIPOverrideRows());
  // The record in memory has to go with its stored row, or the item would still show an override
  // that the database no longer has.
  EXPECT_TRUE(doc->GetItem(p1)->overrideRecords.empty());
}

// Runs every TEST_P of the suite once per engine. EngineName can be named here, outside the class,
// because the fixture declares it public.
INSTANTIATE_TEST_SUITE_P(Engines, DatabaseSafeguardsTest,
                         ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

// Calculated rows against the origin of a read CSV: the flat project's last history period
// is December 2021, its horizon 6.
class DatabaseSafeguardsOriginTest : public SqliteProjectTest {
 protected:
  // Each formula is stored under its absolute period, and pinned decides whether the row stays on
  // its dates or moves with the origin.
  static ExtType CalculatedRow(const std::string& name, bool pinned, std::map<int, std::string> formulas) {
    ExtType row = MakeRowType(kRowCalculated);
    row.SetName(name);
    row.PinToDate = pinned;
    for (auto& [period, text] : formulas) {
      ExtTypeCell cell;
      cell.text = text;
      row.formulas[period] = cell;
    }
    return row;
  }
  // Gives the periods in the order the row holds them; the expectations list them in ascending
  // order.
  static std::vector<int> Periods(const ExtType& row) {
    std::vector<int> periods;
    for (const auto& entry : row.formulas) periods.push_back(entry.first);
    return periods;
  }
};

TEST_F(DatabaseSafeguardsOriginTest, UnpinnedRowsMoveWithTheOriginAndStablePinnedRowsGrow) {
  auto doc = MakeSqliteDocument();
  doc->Calendar().periodsPerYear = 12;
  doc->Calendar().lastYear = 2021;
  doc->Calendar().lastPeriod = 12;
  const int origin = GetForecastOriginPeriod(*doc);
  const int end = origin + doc->Options().Horizon;
  // With a threshold of 2, a pinned row gets an entry at end only if end - 2 and end - 1 both have
  // one and the formulas agree. STABLE differs in case alone and grows, CHANGED has =1 and =2, and
  // GAP has nothing at end - 2.
  doc->Options().CGFExtensThreshPeriods = 2;
  RowList& rows = doc->ProjectSettings().Rows(kRowCalculated);
  rows.rows = {CalculatedRow("MOVING", false, {{origin - 1, "=1"}}),
               CalculatedRow("STABLE", true, {{end - 2, "=2*{BASE}"}, {end - 1, "=2*{base}"}}),
               CalculatedRow("CHANGED", true, {{end - 2, "=1"}, {end - 1, "=2"}}),
               CalculatedRow("GAP", true, {{end - 1, "=1"}})};
  // A copy of STABLE in a second list: the shift has to extend this copy too, from two formulas to
  // three.
  doc->ProjectSettings().customYRows.rows = {rows.rows[1]};

  // The second argument is the previous origin, and 0 stands for none. The pinned rows are still
  // extended in this call.
  ShiftRowTypesToOrigin(*doc, 0);
  EXPECT_EQ(Periods(rows.rows[0]), std::vector<int>{origin - 1}) << "no earlier origin: nothing moves";
  EXPECT_EQ(Periods(rows.rows[1]), (std::vector<int>{end - 2, end - 1, end}));
  // The lower-case text shows that the new entry copies its nearest neighbour, end - 1, and not
  // end - 2.
  EXPECT_EQ(rows.rows[1].formulas.at(end).text, "=2*{base}");
  EXPECT_EQ(Periods(rows.rows[2]), (std::vector<int>{end - 2, end - 1})) << "two formulas: not extended";
  EXPECT_EQ(Periods(rows.rows[3]), std::vector<int>{end - 1}) << "a missing entry stops the extension";
  EXPECT_EQ(doc->ProjectSettings().customYRows.rows[0].formulas.size(), 3u) << "the display row follows";

  // The origin moved from origin - 3 to origin, so the entry at origin - 1 goes three periods on,
  // to origin + 2.
  ShiftRowTypesToOrigin(*doc, origin - 3);
  EXPECT_EQ(Periods(rows.rows[0]), std::vector<int>{origin + 2})
      << "moved by the three periods the origin moved";

  doc->Options().CGFExtensThreshPeriods = 0;
  // Passing the current origin makes the distance zero, which leaves the extension as the only
  // effect to look for.
  ShiftRowTypesToOrigin(*doc, origin);
  EXPECT_EQ(Periods(rows.rows[3]), (std::vector<int>{end - 1, end}))
      << "threshold 0: an entry at E - 1 suffices";
}

} // namespace
} // namespace vantrel::testing
