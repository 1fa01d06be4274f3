// The project of the override delete and clear tests on both engines, read, forecast and
// exported, with the rows those tests store: in-process rows, per-period rows with their
// inherited overrides, and a database that refuses every change of a table.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/core/items/item.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/data/project_db/zelt_tables.h"
#include "tests/app/document/database/both_engines_project_fixture.h"

namespace vantrel::testing {

class OverrideRowsTest : public BothEnginesProjectTest {
 protected:
  void SetUp() override {
    BothEnginesProjectTest::SetUp();
    if (IsSkipped()) return;
    doc_ = ReadForecastAndExport();
    ASSERT_TRUE(doc_->Database().Connection().IsConnected());
    p1_ = FindByName(*doc_, "P1");
    p2_ = FindByName(*doc_, "P2");
    north_ = doc_->GetItem(p1_)->nParent;
    ASSERT_GE(north_, 0);
  }

  std::string Table(int id) { return Db(*doc_).SqlTableName(id); }
  int Rows(int table, const std::string& where = "1 = 1") {
    return static_cast<int>(Number(*doc_, "SELECT COUNT(*) FROM " + Table(table) + " WHERE " + where));
  }
  void Run(const std::string& sql) { ASSERT_TRUE(Db(*doc_).ExecuteSql(sql, true)) << sql; }

  // An in-process row of the item in the grid row at the period.
  void InProcessRow(int item, int period, int row) {
    data::OverrideEntry entry;
    entry.nPeriod = period;
    entry.nRow = row;
    entry.dValue = 20.0;
    entry.strText1 = "=20";
    entry.created = platform::OleDate(2024, 1, 5, 10, 30, 0);
    ASSERT_TRUE(Db(*doc_).InPlaceOverrides().InsertIPOverride(item, entry, false, true));
    doc_->GetItem(item)->bHasOverrides = true;
  }
  // A per-period override row of the item, written as the override editor writes it, with
  // an inherited override beside it.
  void OverrideRow(int item, int period) {
    std::map<int, data::ItemOverrideRows> rows;
    data::OverrideEntry entry;
    entry.nItem = item;
    entry.nPeriod = period;
    entry.dValue = 30.0;
    entry.strText1 = "=30";
    entry.nState = data::kOverrideNotSaved;
    entry.created = platform::OleDate(2024, 1, 5, 10, 30, 0);
    rows[item][period] = entry;
    ASSERT_TRUE(Db(*doc_).Overrides83().WriteOverrides83(rows));
    Run("INSERT INTO " + Table(data::zelt::kInherOverrides) +
        " (ExportId, ItemId, Abs_Period, Override_Locked, Override_Value) VALUES (" +
        std::to_string(Db(*doc_).ExportId()) + ", " + std::to_string(doc_->GetItem(item)->nDbItemId) + ", " +
        std::to_string(period) + ", 0, 30)");
    OverrideRecord record;
    record.dValue = 30.0;
    doc_->GetItem(item)->overrideRecords[period] = record;
    doc_->GetItem(item)->bHasOverrides = true;
  }
  // Makes every change of the table's rows refused by the database.
  void RefuseChangesOf(int id) {
    const std::string table = Table(id);
    if (GetParam() == Engine::Sqlite) {
      for (const char* change : {"UPDATE", "DELETE"})
        Run(std::string("CREATE TRIGGER refuse_") + change + std::to_string(id) + " BEFORE " + change +
            " ON " + table + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    } else {
      Run("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
          "LANGUAGE plpgsql");
      Run("CREATE TRIGGER refuse BEFORE UPDATE OR DELETE ON " + table +
          " FOR EACH ROW EXECUTE FUNCTION refuse()");
    }
  }
  std::string LastQuestion() {
    const auto asked = prompt_->Messages();
    return asked.empty() ? std::string() : asked.back().text;
  }

  std::unique_ptr<CScriptDoc> doc_;
  int p1_ = -1, p2_ = -1, north_ = -1;
};

} // namespace vantrel::testing
