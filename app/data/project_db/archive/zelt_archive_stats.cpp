// CZeltDb: read-only queries about what the archive holds: row counts, archived origins
// and periods, dates of the last writes, export listings and overrides at an origin.
//
// A failing query gives 0, an empty text or an empty list. Aliases: e ZELT_Export,
// s ZELT_Stats, f ZELT_Forecasts, i the table counted, o ZELT_Overrides, r ZELT_Roadmap,
// t the dated table.
#include <climits>

#include "app/core/utilities/date_helpers.h"
#include "app/data/odbc/catalog.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_project_rows.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/text/text_case.h"

namespace vantrel::data {

std::string CZeltDb::ProjectFilter(bool projectOnly) {
  return projectOnly ? "AND e.ProjectId = " + std::to_string(ProjectRows().GetProjectId()) + " "
                     : std::string();
}

double CZeltDb::QueryAggregate(int aggregateCode, int tableId, std::string_view column, bool projectOnly) {
  const char* aggregate = aggregateCode == 0 ? "MIN" : aggregateCode == 3 ? "COUNT" : "MAX";
  const std::string target = projectOnly && column != "*" ? "i." + std::string(column) : std::string(column);
  std::string sql =
      std::string("SELECT ") + aggregate + "(" + target + ") FROM " + SqlTableName(tableId) + " ";
  if (projectOnly) {
    sql += "i, " + SqlTableName(zelt::kExport) + " e WHERE i.ExportId = e.ExportId " + ProjectFilter(true);
  }
  return QueryDouble(sql);
}

int CZeltDb::CountSettingsRows() {
  return Schema().TableExists(zelt::kSettings)
             ? static_cast<int>(QueryAggregate(3, zelt::kSettings, "*", false))
             : 0;
}

int CZeltDb::CountAttributeRows() {
  return Schema().TableExists(zelt::kAttributes)
             ? static_cast<int>(QueryAggregate(3, zelt::kAttributes, "*", false))
             : 0;
}

namespace {

// Tables without an ExportId reach the project through their items.
std::string ItemsOfProject(const CZeltDb& db) {
  return db.SqlTableName(zelt::kItems) + " ii, " + db.SqlTableName(zelt::kExport) +
         " e WHERE ii.ExportId = e.ExportId ";
}

} // namespace

int CZeltDb::CountItems(bool projectOnly) {
  return Schema().TableExists(zelt::kItems)
             ? static_cast<int>(QueryAggregate(3, zelt::kItems, "*", projectOnly))
             : 0;
}

int CZeltDb::CountHistoryRows(bool projectOnly) {
  return Schema().TableExists(zelt::kHistory)
             ? static_cast<int>(QueryAggregate(3, zelt::kHistory, "*", projectOnly))
             : 0;
}

// The hot list carries no ExportId: its rows name their project.
int CZeltDb::CountHotlistRows(bool projectOnly) {
  if (!Schema().TableExists(zelt::kHotlist)) return 0;
  std::string sql = "SELECT COUNT(*) FROM " + SqlTableName(zelt::kHotlist);
  if (projectOnly) sql += " WHERE ProjectId = " + std::to_string(ProjectRows().GetProjectId());
  return QueryInt(sql);
}

int CZeltDb::CountHelpers(bool projectOnly) {
  if (!Schema().TableExists(zelt::kHelpers)) return 0;
  return static_cast<int>(QueryAggregate(3, zelt::kHelpers, "*", projectOnly));
}

int CZeltDb::CountProjectEndItems(int projectId) {
  return QueryInt("SELECT COUNT(*) FROM " + SqlTableName(zelt::kItems) +
                  " WHERE ExportId IN (SELECT ExportId FROM " + SqlTableName(zelt::kExport) +
                  " WHERE ProjectId = " + std::to_string(projectId) + ") AND ItemType = 0");
}

int CZeltDb::CountModifiers(bool projectOnly) {
  return QueryInt("SELECT COUNT(*) FROM " + SqlTableName(zelt::kModifiers) +
                  " WHERE ItemId IN (SELECT ii.ItemId FROM " + ItemsOfProject(*this) +
                  ProjectFilter(projectOnly) + ") ");
}

int CZeltDb::CountForecastValues(bool projectOnly) {
  if (!Schema().TableExists(zelt::kForecasts) || !Schema().TableExists(zelt::kStats)) return 0;
  return QueryInt("SELECT COUNT(*) FROM " + SqlTableName(zelt::kStats) + " s, " +
                  SqlTableName(zelt::kForecasts) + " f, " + SqlTableName(zelt::kExport) +
                  " e WHERE e.ExportId = s.ExportId " + ProjectFilter(projectOnly) +
                  "AND s.ForecastId = f.ForecastId");
}

int CZeltDb::CountOverrideRows() { return CountTableRows(*connection_, SqlTableName(zelt::kOverrides)); }

int CZeltDb::CountProjectIPOverrides(bool projectOnly) {
  if (!Schema().TableExists(zelt::kIPOverrides)) return 0;
  const std::string sql = "SELECT COUNT(*) FROM " + SqlTableName(zelt::kIPOverrides);
  if (!projectOnly) return QueryInt(sql);
  return QueryInt(sql + " WHERE ProjectId = ?", {std::int64_t{ProjectRows().GetProjectId()}});
}

// ---- origins and period ranges ----

int CZeltDb::GetFirstArchivedOrigin(bool projectOnly) {
  return QueryInt("SELECT MIN(e.Abs_Period_Orig) FROM " + SqlTableName(zelt::kExport) + " e, " +
                  SqlTableName(zelt::kStats) + " s WHERE e.ExportId = s.ExportId " +
                  ProjectFilter(projectOnly));
}

int CZeltDb::GetLastArchivedOrigin(bool projectOnly) {
  if (!Schema().TableExists(zelt::kStats)) return INT_MIN;
  return QueryInt("SELECT MAX(e.Abs_Period_Orig) FROM " + SqlTableName(zelt::kExport) + " e, " +
                  SqlTableName(zelt::kStats) + " s WHERE e.ExportId = s.ExportId " +
                  ProjectFilter(projectOnly));
}

int CZeltDb::GetLastForecastPeriod(bool projectOnly) {
  return QueryInt("SELECT MAX(f.Abs_Period) FROM " + SqlTableName(zelt::kStats) + " s, " +
                  SqlTableName(zelt::kForecasts) + " f, " + SqlTableName(zelt::kExport) +
                  " e WHERE e.ExportId = s.ExportId " + ProjectFilter(projectOnly) +
                  "AND s.ForecastId = f.ForecastId");
}

int CZeltDb::GetFirstForecastPeriod() {
  return QueryInt("SELECT MIN(f.Abs_Period) FROM " + SqlTableName(zelt::kForecasts) + " f");
}

namespace {

std::string OverridePeriodQuery(CZeltDb& db, const char* aggregate, const std::string& filter) {
  return std::string("SELECT ") + aggregate + "(o.Abs_Period) FROM " + db.SqlTableName(zelt::kExport) +
         " e, " + db.SqlTableName(zelt::kRoadmap) + " r, " + db.SqlTableName(zelt::kOverrides) +
         " o WHERE r.Step_Id = o.Step_Id AND e.ExportId = r.ExportId " + filter;
}

} // namespace

int CZeltDb::GetFirstOverridePeriod(bool projectOnly) {
  return QueryInt(OverridePeriodQuery(*this, "MIN", ProjectFilter(projectOnly)));
}

int CZeltDb::GetLastOverridePeriod(bool projectOnly) {
  return QueryInt(OverridePeriodQuery(*this, "MAX", ProjectFilter(projectOnly)));
}

int CZeltDb::GetMinPeriod(int tableId) {
  return QueryInt("SELECT MIN(Abs_Period) FROM " + SqlTableName(tableId));
}

int CZeltDb::GetMaxPeriod(int tableId) {
  return QueryInt("SELECT MAX(Abs_Period) FROM " + SqlTableName(tableId));
}

// ---- dates and export listings ----

// PostgreSQL compares the timestamps themselves (a timestamp has no substring there);
// elsewhere the text's first 19 characters, so fractions of seconds play no part.
platform::OleDate CZeltDb::GetLatestDate(int tableId, std::string_view column) {
  const std::string name = column.empty() ? std::string("Last_Updated") : std::string(column);
  const std::string expression =
      dbmsKind_ == DbmsKind::PostgreSql ? "MAX(" + name + ")" : "MAX(SUBSTR(" + name + ", 1, 19))";
  DbValue value;
  if (!TransactionUsable() ||
      !QueryScalar(*connection_, "SELECT " + expression + " FROM " + SqlTableName(tableId), value)) {
    ReportDatabaseError(*connection_, "SELECT " + expression + " FROM " + SqlTableName(tableId));
    return platform::OleDate(0.0, platform::OleDate::Status::Invalid);
  }
  if (value.kind == DbKind::Date) return DBVariantToOleDateTime(value);
  if (value.kind == DbKind::Null) return platform::OleDate(0.0, platform::OleDate::Status::Invalid);
  const std::string text = FormatDbValue(value).substr(0, 19);
  platform::OleDate date = app::ParseIsoDateTime(text);
  if (!date.IsValid()) date = app::ParseDateTimeLocale(text);
  return date.IsValid() ? date : platform::OleDate(-1.0, platform::OleDate::Status::Invalid);
}

std::string CZeltDb::GetLastUpdateText(int tableId) {
  DbValue value;
  const std::string sql = "SELECT MAX(e.Last_Updated) FROM " + SqlTableName(zelt::kExport) + " e, " +
                          SqlTableName(tableId) + " t WHERE e.ExportId = t.ExportId";
  return TransactionUsable() && QueryScalar(*connection_, sql, value) ? FormatDbValue(value) : std::string();
}

std::string CZeltDb::GetLastOverrideCreated(bool projectOnly) {
  DbValue value;
  const std::string sql = "SELECT MAX(o.Override_Created) FROM " + SqlTableName(zelt::kExport) + " e, " +
                          SqlTableName(zelt::kRoadmap) + " r, " + SqlTableName(zelt::kOverrides) +
                          " o WHERE r.Step_Id = o.Step_Id AND e.ExportId = r.ExportId " +
                          ProjectFilter(projectOnly);
  return TransactionUsable() && QueryScalar(*connection_, sql, value) ? FormatDbValue(value) : std::string();
}

std::vector<ExportListEntry> CZeltDb::ListItemExports(int itemId) {
  SqlQuery query(*connection_);
  const std::string sql =
      "SELECT e.ExportId, e.ExportComment, e.Abs_Period_Orig, e.Last_Updated, e.Last_User FROM " +
      SqlTableName(zelt::kExport) + " e, " + SqlTableName(zelt::kStats) +
      " s WHERE e.ExportId = s.ExportId AND s.ItemId = ? ORDER BY e.ExportId";
  std::vector<ExportListEntry> entries;
  if (!query.Execute(sql, false, {std::int64_t{itemId}})) return entries;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    ExportListEntry entry;
    entry.exportId = query.GetInt(row, 0);
    entry.comment = query.GetText(row, 1);
    entry.origin = query.GetInt(row, 2);
    entry.lastUpdated = DBVariantToOleDateTime(query.GetValue(row, 3));
    entry.lastUser = GetCharText(query, row, 4);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<ExportListEntry> CZeltDb::ListExportUsers() {
  SqlQuery query(*connection_);
  std::vector<ExportListEntry> entries;
  if (!query.Execute("SELECT e.Last_User, e.Last_Updated FROM " + SqlTableName(zelt::kExport) + " e", false))
    return entries;
  std::map<std::string, ExportListEntry> users;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const std::string user = GetCharText(query, row, 0);
    const platform::OleDate date = DBVariantToOleDateTime(query.GetValue(row, 1));
    auto [it, added] = users.try_emplace(user);
    ExportListEntry& entry = it->second;
    if (added) {
      entry.lastUser = user;
      entry.lastUpdated = date;
    } else if (date.IsValid() && (!entry.lastUpdated.IsValid() || entry.lastUpdated < date)) {
      entry.lastUpdated = date;
    }
    ++entry.count;
  }
  for (auto& [user, entry] : users) entries.push_back(std::move(entry));
  return entries;
}

// ---- overrides at an origin ----

int CZeltDb::CountOverrideStepsAtOrigin(int origin) {
  if (!Schema().TableExists(zelt::kOverrides)) return 0;
  SqlQuery query(*connection_);
  const std::string sql =
      "SELECT r.Step_Id, COUNT(*) FROM " + SqlTableName(zelt::kOverrides) + " o, " +
      SqlTableName(zelt::kRoadmap) + " r, " + SqlTableName(zelt::kExport) +
      " e WHERE o.Step_Id = r.Step_Id AND r.ExportId = e.ExportId AND e.Abs_Period_Orig = ? " +
      "AND (e.HierarchyId > 1 OR e.UnitsId > 1) " + ProjectFilter(true) + "GROUP BY r.Step_Id";
  if (!TransactionUsable() || !query.Execute(sql, true, {std::int64_t{origin}})) return 0;
  int steps = 0;
  for (std::size_t row = 0; row < query.RowCount(); ++row) steps += query.GetInt(row, 1) > 0 ? 1 : 0;
  return steps;
}

int CZeltDb::CountOverridesAtOrigin(int origin) {
  if (!Schema().TableExists(zelt::kOverrides)) return 0;
  return static_cast<int>(QueryDouble(
      "SELECT COUNT(*) FROM " + SqlTableName(zelt::kOverrides) + " o, " + SqlTableName(zelt::kRoadmap) +
          " r, " + SqlTableName(zelt::kExport) + " e WHERE e.Abs_Period_Orig = ? " + ProjectFilter(true) +
          "AND e.ExportId = r.ExportId AND r.Step_Id = o.Step_Id",
      {std::int64_t{origin}}));
}

// ---- table names and columns ----

} // namespace vantrel::data
