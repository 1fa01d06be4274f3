// Archived forecasts at one lead for the waterfall cache, item rows by their key values, and
// the check that the project database connection still answers.
#include <filesystem>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_rows.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_project_rows.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

double NumberOrMissing(const SqlQuery& query, std::size_t row, std::size_t column) {
  const DbValue value = query.GetValue(row, column);
  return value.kind == DbKind::Null ? kWaterfallMissing : DBVariantToDouble(value);
}

// The value of a "KEY=value" pair of a connect string (key compared without case).
std::string ConnectStringValue(const std::string& connect, std::string_view key) {
  std::size_t start = 0;
  while (start < connect.size()) {
    const std::size_t end = std::min(connect.find(';', start), connect.size());
    const std::string pair = connect.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    if (equals != std::string::npos && equals == key.size()) {
      bool same = true;
      for (std::size_t n = 0; n < key.size(); ++n) {
        same = same && std::toupper(static_cast<unsigned char>(pair[n])) == key[n];
      }
      if (same) return pair.substr(equals + 1);
    }
    start = end + 1;
  }
  return {};
}

// A statement every system answers without touching a project table.
std::string ProbeSql(DbmsKind kind) {
  if (kind == DbmsKind::Oracle) return "SELECT 1 FROM DUAL";
  if (kind == DbmsKind::Db2) return "SELECT 1 FROM SYSIBM.SYSDUMMY1";
  return "SELECT 1";
}

} // namespace

int CZeltDb::ReadArchivedForecastsAtLead(int firstPeriod, int lastPeriod, int lead, WaterfallLeadMap& items) {
  ItemRows().EnsureItemIndexMap();
  ZeltProjectRows::GetUnitsId(document_, *connection_,
                              projectDoc_ != nullptr ? projectDoc_->CurrentUnitsIndex() : -1);
  // MAX(): two history rows of one period (two exports) must not break the subquery; a
  // period without history reads as NULL, which stays missing.
  const std::string sql =
      "SELECT s.ItemId, f.Abs_Period, e.Abs_Period_Orig, f.FC_Original, f.FC_Statistical, f.FC_Baseline, "
      "f.FC_Inherited, f.FC_Adjusted, (SELECT MAX(h.Hist_Value) FROM " +
      SqlTableName(zelt::kHistory) +
      " h WHERE h.ItemId = s.ItemId AND h.Abs_Period = f.Abs_Period) AS Hist_Value FROM " +
      SqlTableName(zelt::kForecasts) + " f, " + SqlTableName(zelt::kStats) + " s, " +
      SqlTableName(zelt::kItems) + " i, " + SqlTableName(zelt::kExport) +
      " e WHERE s.ExportId = e.ExportId AND e.ProjectId = ? AND s.ItemId = i.ItemId AND s.ForecastId = "
      "f.ForecastId AND i.ItemType = 0 AND f.Abs_Period - e.Abs_Period_Orig = ? AND f.Abs_Period >= ? "
      "AND f.Abs_Period <= ? ORDER BY s.ItemId, f.Abs_Period, e.Abs_Period_Orig";
  SqlQuery query(*connection_);
  if (!query.Execute(sql, true,
                     {IntParam(ProjectRows().GetProjectId()), IntParam(lead), IntParam(firstPeriod),
                      IntParam(lastPeriod)})) {
    return 0;
  }
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const auto index = ItemRows().ItemIndexMap().find(query.GetInt(row, 0));
    if (index == ItemRows().ItemIndexMap().end() || index->second < 0) continue;
    const auto wanted = items.find(index->second);
    if (wanted == items.end()) continue;
    WaterfallCell& cell = wanted->second[{query.GetInt(row, 1), query.GetInt(row, 2)}];
    cell.original = query.GetDouble(row, 3);
    cell.statistical = query.GetDouble(row, 4);
    cell.baseline = query.GetDouble(row, 5);
    cell.inherited = query.GetDouble(row, 6);
    cell.adjusted = query.GetDouble(row, 7);
    cell.actual = NumberOrMissing(query, row, 8);
  }
  return 0;
}

bool CZeltDb::EnsureConnection() {
  const std::string connect = connection_->ConnectString();
  if (connection_->IsOpen()) {
    bool usable = false;
    if (dbmsKind_ == DbmsKind::Access) {
      std::error_code error;
      const std::string file = ConnectStringValue(connect, "DBQ");
      usable = !file.empty() && std::filesystem::exists(file, error);
    } else {
      SqlQuery probe(*connection_);
      usable = probe.Execute(ProbeSql(dbmsKind_), false) && probe.RowCount() > 0;
    }
    if (usable) return true;
    // The handle is closed before it is opened again, on every system.
    connection_->Close();
  }
  const std::string reopen = schemaDoc_ != nullptr && !schemaDoc_->ProjectConnectString().empty()
                                 ? schemaDoc_->ProjectConnectString()
                                 : connect;
  if (reopen.empty()) return false;
  OpenDatabaseConnection(*connection_, reopen);
  return connection_->IsOpen();
}

} // namespace vantrel::data
