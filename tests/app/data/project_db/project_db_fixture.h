// The project-database fixture: a fresh database per test on SQLite (foreign keys enforced)
// and on the private PostgreSQL server, a stand-in document, a recording prompt on the connection, and
// two projects that share item keys, so every test can prove that an operation on one
// project leaves the other's rows alone.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/core/utilities/date_helpers.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/schema/zelt_forecast_counts.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/schema/zelt_table_columns.h"
#include "app/data/project_db/zelt_db.h"
#include "platform/ui_services/user_prompt.h"
#include "tests/app/data/odbc/odbc_test_database.h"
#include "tests/app/data/project_db/fake_zelt_db_document.h"

namespace vantrel::data {

// Finds the document's items by their keys as the database gives them (a blank level
// "NULL", trailing blank levels left out of the items' keys).
struct KeyedItemsDocument : FakeZeltDbDocument {
  int FindItemByPath(const std::vector<std::string>& keys) const override {
    std::vector<std::string> trimmed = keys;
    while (!trimmed.empty() && (trimmed.back() == "NULL" || trimmed.back().empty())) trimmed.pop_back();
    for (std::size_t index = 0; index < items.size(); ++index)
      if (items[index].levelKeys == trimmed) return static_cast<int>(index);
    return -1;
  }
};

class ProjectDbTest : public OdbcDatabaseTest {
 protected:
  static constexpr int kLevels = 2;
  static constexpr int kProjectA = 1;
  static constexpr int kProjectB = 2;

  void SetUp() override {
    OdbcDatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    db_ = std::make_unique<CZeltDb>(&document_, &Db());
    db_->ReadDbmsInfo();
  }

  std::string SqliteOptions() const override { return "FKSupport=yes;"; }

  CZeltDb& ZeltDb() { return *db_; }
  std::string Name(int tableId) const { return zelt::ZeltSqlName(zelt::GetZeltTableName(tableId), kind_); }

  // The texts of the messages shown so far, in order, and the text of a string-table
  // message with its arguments, to compare them with.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& message : prompt_->Messages()) texts.push_back(message.text);
    return texts;
  }
  static std::string Message(int stringId, const std::vector<std::string>& arguments = {}) {
    return FormatResourceMessage(stringId, arguments);
  }
  // The texts of the messages after the first `count`.
  std::vector<std::string> MessagesAfter(std::size_t count) const {
    std::vector<std::string> texts = Messages();
    texts.erase(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(std::min(count, texts.size())));
    return texts;
  }
  // PostgreSQL: records the server process of every insert statement on the table in the
  // table writers (pid); returns the process of the test's own connection.
  int RecordWriters(int tableId) {
    Run("CREATE TABLE writers (pid INTEGER)");
    Run("CREATE FUNCTION record_writer() RETURNS trigger AS $$ BEGIN INSERT INTO writers VALUES "
        "(pg_backend_pid()); RETURN NULL; END $$ LANGUAGE plpgsql");
    Run("CREATE TRIGGER record_writer AFTER INSERT ON " + Name(tableId) +
        " FOR EACH STATEMENT EXECUTE FUNCTION record_writer()");
    return QueryIntValue(Db(), "SELECT pg_backend_pid()", {});
  }

  // How many write transactions the SQLite file has committed: the file change counter, the
  // four big-endian bytes at offset 24 of its header, which every commit increments.
  std::uint32_t SqliteCommitCount() const {
    std::ifstream file(databaseFile_, std::ios::binary);
    unsigned char bytes[28] = {};
    file.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    if (file.gcount() != sizeof bytes) return 0;
    return static_cast<std::uint32_t>(bytes[24]) << 24 | static_cast<std::uint32_t>(bytes[25]) << 16 |
           static_cast<std::uint32_t>(bytes[26]) << 8 | static_cast<std::uint32_t>(bytes[27]);
  }

  // Binds the database to a test's own document and seeds the two projects, at kLevels
  // levels.
  void SeedTwoProjectsFor(FakeZeltDbDocument& document) {
    db_ = std::make_unique<CZeltDb>(&document, &Db());
    db_->ReadDbmsInfo();
    SeedTwoProjects();
    ZeltDb().SetLevelCount(kLevels);
  }
  // The same, with the document project 1 (document id 7) and its two seeded items: the
  // group North (archive id 10) and North > Widget (11).
  void SeedAsProjectOne(FakeZeltDbDocument& document) {
    SeedTwoProjectsFor(document);
    document.projectDocId = 7;
    document.maxDepth = 1;
    for (const auto& [keys, kind, id] : std::vector<std::tuple<std::vector<std::string>, int, int>>{
             {{"North"}, 3, 10}, {{"North", "Widget"}, 1, 11}}) {
      ZeltItemRecord item;
      item.kind = kind;
      item.levelKeys = keys;
      item.archiveItemId = id;
      document.items.push_back(item);
    }
    document.itemCount = 2;
  }
  // Makes the database refuse every statement of the kind ("DELETE", "INSERT" or "UPDATE")
  // on the table, as a full disk or a file another process locks would. By default a
  // statement is refused when it touches a row; `evenWithoutRows` refuses it on PostgreSQL
  // whatever it touches (SQLite's triggers fire per row only).
  void Refuse(const std::string& statement, int tableId, bool evenWithoutRows = false) {
    const std::string trigger = "refuse_" + statement + "_" + std::to_string(tableId);
    if (IsSQLite()) {
      Run("CREATE TRIGGER " + trigger + " BEFORE " + statement + " ON " + Name(tableId) +
          " BEGIN SELECT RAISE(ABORT, 'refused'); END");
      return;
    }
    Run("CREATE OR REPLACE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
        "LANGUAGE plpgsql");
    Run("CREATE TRIGGER " + trigger + " BEFORE " + statement + " ON " + Name(tableId) +
        (evenWithoutRows ? " FOR EACH STATEMENT" : " FOR EACH ROW") + " EXECUTE FUNCTION refuse()");
  }
  // The rows of the table that meet the condition.
  int Count(int tableId, const std::string& where = "1 = 1") {
    return QueryIntValue(Db(), "SELECT COUNT(*) FROM " + Name(tableId) + " WHERE " + where);
  }
  // The forecast value counts held, by statistics row ({-1: -1} when unreadable).
  std::string ForecastCountTable() {
    return ForecastCountTableName(Name(zelt::kForecasts), ZeltDb().GetDbmsKind());
  }
  std::map<int, int> StoredForecastCounts() {
    SqlQuery query(Db());
    std::map<int, int> counts;
    if (!query.Execute("SELECT ForecastId, Value_Count FROM " + ForecastCountTable(), true))
      return {{-1, -1}};
    for (std::size_t row = 0; row < query.RowCount(); ++row)
      counts[query.GetInt(row, 0)] = query.GetInt(row, 1);
    return counts;
  }
  // The same, with the document a third project (id 9) beside them.
  void SeedBesideTwoProjects(FakeZeltDbDocument& document) {
    SeedTwoProjectsFor(document);
    document.projectDocId = 9;
  }

  // Creates every table with two levels and two projects whose items share their keys:
  // each project has its export, two items (an end item and its group), history, modifiers,
  // settings and script lines.
  void SeedTwoProjects() {
    ASSERT_TRUE(ZeltDb().Schema().CreateAllTables(kLevels));
    Run("INSERT INTO " + Name(zelt::kHierarchy) + " (HierarchyId, BaseColId0, BaseColId1) VALUES (1, 0, 1)");
    Run("INSERT INTO " + Name(zelt::kUnits) + " (UnitsId, Description) VALUES (1, 'Base')");
    for (const int project : {kProjectA, kProjectB}) {
      const std::vector<platform::OdbcParam> p = {std::int64_t{project}};
      Run("INSERT INTO " + Name(zelt::kProjects) +
              " (ProjectId, ProjectDocId, Consolidated, Project_Title) "
              "VALUES (?, 7, 0, 'Shared keys')",
          p);
      Run("INSERT INTO " + Name(zelt::kExport) +
              " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, "
              "Abs_Period_Orig, Last_User) VALUES (?, 'Init', 1, 1, ?, 24120, 'planner')",
          {std::int64_t{project}, std::int64_t{project}});
      const std::int64_t group = std::int64_t{project} * 10;
      const std::int64_t item = group + 1;
      Run("INSERT INTO " + Name(zelt::kItems) +
              " (ItemId, ExportId, ItemId0, Description, ItemType, Active) "
              "VALUES (?, ?, 'North', 'Region', 3, 'Y')",
          {group, std::int64_t{project}});
      Run("INSERT INTO " + Name(zelt::kItems) +
              " (ItemId, ExportId, ItemId0, ItemId1, Description, ItemType, "
              "Active) VALUES (?, ?, 'North', 'Widget', 'Blue widget', 1, 'Y')",
          {item, std::int64_t{project}});
      for (const std::int64_t id : {group, item}) {
        Run("INSERT INTO " + Name(zelt::kHistory) +
                " (ItemId, ExportId, Abs_Period, Hist_Value) VALUES (?, ?, "
                "24119, 5.5)",
            {id, std::int64_t{project}});
        Run("INSERT INTO " + Name(zelt::kModifiers) + " (ItemId, Modifier) VALUES (?, 'EXPERT')", {id});
      }
      Run("INSERT INTO " + Name(zelt::kSettings) + " (ExportId, ForecastHorizon) VALUES (?, 12)", p);
      Run("INSERT INTO " + Name(zelt::kProjScript) +
              " (ProjectId, LineNum, ScriptLine) VALUES (?, 0, "
              "'North\\Widget')",
          p);
    }
  }

  // The rows of a seeded table that belong to the project: by ProjectId, by ExportId
  // through the export records, or by ItemId through the items and their export records.
  int RowsOfProject(int tableId, int project) {
    std::vector<SqlColumnDef> columns;
    GetZeltTableColumns(nullptr, kind_, tableId, kLevels, columns);
    const auto has = [&](const char* name) {
      for (const auto& column : columns) {
        if (column.name == name) return true;
      }
      return false;
    };
    const std::string exports = "SELECT ExportId FROM " + Name(zelt::kExport) + " WHERE ProjectId = ?";
    std::string where;
    if (has("ProjectId")) {
      where = "ProjectId = ?";
    } else if (has("ExportId")) {
      where = "ExportId IN (" + exports + ")";
    } else {
      where = "ItemId IN (SELECT ItemId FROM " + Name(zelt::kItems) + " WHERE ExportId IN (" + exports + "))";
    }
    return QueryIntValue(Db(), "SELECT COUNT(*) FROM " + Name(tableId) + " WHERE " + where,
                         {std::int64_t{project}});
  }

  // Row counts of both projects over the seeded tables.
  std::map<int, std::pair<int, int>> ProjectRows() {
    std::map<int, std::pair<int, int>> rows;
    for (const int table : {zelt::kProjects, zelt::kExport, zelt::kItems, zelt::kHistory, zelt::kModifiers,
                            zelt::kSettings, zelt::kProjScript}) {
      rows[table] = {RowsOfProject(table, kProjectA), RowsOfProject(table, kProjectB)};
    }
    return rows;
  }

  FakeZeltDbDocument document_;
  std::unique_ptr<CZeltDb> db_;
};

} // namespace vantrel::data
