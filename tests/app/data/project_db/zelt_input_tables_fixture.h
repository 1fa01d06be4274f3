// Input tables for the readers' tests: a document that answers the readers' settings and
// records what they hand back, and a builder of tables in the input layouts, on SQLite and
// the private PostgreSQL server.
#pragma once

#include <string>
#include <vector>

#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {

struct InputDocument : FakeZeltDbDocument {
  ZeltInputSettings settings{0, false, false, -1, 12};
  int periodsPerYear = 12;
  bool debug = false;
  std::string nullToken = "N/A";
  int lastHistoric = 0;
  int horizon = 0;
  std::map<std::vector<std::string>, int> itemsByPath;
  mutable platform::ProgressSink progress;

  platform::ProgressSink* Progress() const override { return &progress; }
  ZeltInputSettings InputSettings() const override { return settings; }
  int PeriodsPerYear() const override { return periodsPerYear; }
  bool DiagnosticMode() const override { return debug; }
  std::string NullOutputToken() const override { return nullToken; }
  int LastHistoricPeriod() const override { return lastHistoric; }
  int ForecastHorizon() const override { return horizon; }
  std::string PeriodLabel(int absPeriod) const override { return "P" + std::to_string(absPeriod); }
  std::string FormatDateText(double oleDate, int ppy) const override {
    return "date " + std::to_string(static_cast<int>(oleDate)) + "/" + std::to_string(ppy);
  }
  int FindItemByPath(const std::vector<std::string>& levelKeys) const override {
    const auto found = itemsByPath.find(levelKeys);
    return found == itemsByPath.end() ? -1 : found->second;
  }
};

// One row of an input table: the level keys, then the other columns' values.
using TableRow = std::vector<platform::OdbcParam>;

inline platform::OdbcParam Null(int sqlType = 8) { return platform::OdbcNull{sqlType}; }
inline platform::OdbcParam Int(int value) { return std::int64_t{value}; }

class InputTableTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    db_ = std::make_unique<CZeltDb>(&doc_, &Db());
    db_->ReadDbmsInfo();
  }

  // A table with the given column definitions ("Name TYPE" each) and rows.
  void MakeTable(const std::string& name, const std::vector<std::string>& columns,
                 const std::vector<TableRow>& rows) {
    std::string sql = "CREATE TABLE " + name + " (";
    std::string marks;
    for (std::size_t n = 0; n < columns.size(); ++n) {
      sql += (n > 0 ? ", " : "") + columns[n];
      marks += n > 0 ? ", ?" : "?";
    }
    Run(sql + ")");
    for (const TableRow& row : rows) Run("INSERT INTO " + name + " VALUES (" + marks + ")", row);
  }

  // A series table in the input layout with two levels; `value` is the value column's type.
  void MakeSeriesTable(const std::string& name, const std::vector<TableRow>& rows,
                       const std::string& value = "DOUBLE PRECISION") {
    MakeTable(name,
              {"ItemId0 VARCHAR(40)", "ItemId1 VARCHAR(40)", "Description VARCHAR(240)", "Hist_Year INTEGER",
               "Hist_Period INTEGER", "Ppy INTEGER", "Ppc INTEGER", "Hist_Value " + value},
              rows);
  }
  static TableRow SeriesRow(const std::string& a, const std::string& b, int year, int period,
                            platform::OdbcParam value, int ppy = 12, int ppc = 12) {
    return {a, b, std::string("desc ") + a, Int(year), Int(period), Int(ppy), Int(ppc), std::move(value)};
  }

  InputDocument doc_;
};

} // namespace vantrel::data
