// ZeltArchiveStats: read-only queries about what the archive holds: row counts, archived origins
// and periods, dates of the last writes, export listings and overrides at an origin.
//
// A failing query gives 0, an empty text or an empty list. Aliases: e ZELT_Export,
// s ZELT_Stats, f ZELT_Forecasts, i the table counted, o ZELT_Overrides, r ZELT_Roadmap,
// t the dated table.
#include "app/data/project_db/archive/zelt_archive_stats.h"

#include <climits>

#include "app/core/utilities/date_helpers.h"
#include "app/data/odbc/catalog.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_forecast_counts.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/text/text_case.h"

namespace vantrel::data {

// The text opens with AND and ends with a space, so it must follow an existing WHERE condition and
// more SQL may be joined straight on. The statement has to give ZELT_Export the alias e. Project 7
// gives "AND e.ProjectId = 7 "; without projectOnly nothing is added and the statement stays
// valid.
std::string ZeltArchiveStats::ProjectFilter(bool projectOnly) {
  return projectOnly ? "AND e.ProjectId = " + std::to_string(db_.ProjectRows().GetProjectId()) + " "
                     : std::string();
}

// Code 0 gives MIN, 3 gives COUNT and any other code falls to MAX. The answer is a double for
// every aggregate, so the counting methods cast it back to int.
double ZeltArchiveStats::QueryAggregate(int aggregateCode, int tableId, std::string_view column,
                                        bool projectOnly) {
  const char* aggregate = aggregateCode == 0 ? "MIN" : aggregateCode == 3 ? "COUNT" : "MAX";
  // The project form reads two tables, and a column such as ExportId stands in both, so a bare
  // name would be ambiguous. "*" must stay unprefixed to be usable in COUNT.
  const std::string target = projectOnly && column != "*" ? "i." + std::string(column) : std::string(column);
  std::string sql =
      std::string("SELECT ") + aggregate + "(" + target + ") FROM " + db_.SqlTableName(tableId) + " ";
  // The table needs an ExportId column for this form. Code 3 with "*" for project 7 becomes
  // "SELECT COUNT(*) FROM <table> i, <export table> e WHERE i.ExportId = e.ExportId AND
  // e.ProjectId = 7 ". Rows without an export record drop out here, though the count over all
  // projects includes them.
  if (projectOnly) {
    sql +=
        "i, " + db_.SqlTableName(zelt::kExport) + " e WHERE i.ExportId = e.ExportId " + ProjectFilter(true);
  }
  return db_.QueryDouble(sql);
}

// An absent table counts as an empty one: the schema is asked first, so no statement is run
// against a table that is not there. The other counts with this check follow the same rule.
int ZeltArchiveStats::CountSettingsRows() {
  return db_.Schema().TableExists(zelt::kSettings)
             ? static_cast<int>(QueryAggregate(3, zelt::kSettings, "*", false))
             : 0;
}

int ZeltArchiveStats::CountAttributeRows() {
  return db_.Schema().TableExists(zelt::kAttributes)
             ? static_cast<int>(QueryAggregate(3, zelt::kAttributes, "*", false))
             : 0;
}

namespace {

// Tables without an ExportId reach the project through their items.
std::string ItemsOfProject(const CZeltDb& db) {
  // The text starts with the table names and stops inside the WHERE clause: the caller writes
  // SELECT and FROM before it and can append a ProjectFilter text directly. The alias e is the one
  // that filter expects.
  return db.SqlTableName(zelt::kItems) + " ii, " + db.SqlTableName(zelt::kExport) +
         " e WHERE ii.ExportId = e.ExportId ";
}

} // namespace

ZeltArchiveStats::ZeltArchiveStats(CZeltDb& db) : db_(db) {}

// With projectOnly an item belongs to the project through the export record its row names, not
// through the items loaded in the project document.
int ZeltArchiveStats::CountItems(bool projectOnly) {
  return db_.Schema().TableExists(zelt::kItems)
             ? static_cast<int>(QueryAggregate(3, zelt::kItems, "*", projectOnly))
             : 0;
}

int ZeltArchiveStats::CountHistoryRows(bool projectOnly) {
  return db_.Schema().TableExists(zelt::kHistory)
             ? static_cast<int>(QueryAggregate(3, zelt::kHistory, "*", projectOnly))
             : 0;
}

// The hot list carries no ExportId: its rows name their project.
int ZeltArchiveStats::CountHotlistRows(bool projectOnly) {
  if (!db_.Schema().TableExists(zelt::kHotlist)) return 0;
  std::string sql = "SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kHotlist);
  // ProjectFilter cannot serve here: it begins with AND and refers to the alias e, while this
  // statement has neither a WHERE clause yet nor the export table.
  if (projectOnly) sql += " WHERE ProjectId = " + std::to_string(db_.ProjectRows().GetProjectId());
  return db_.QueryInt(sql);
}

int ZeltArchiveStats::CountHelpers(bool projectOnly) {
  if (!db_.Schema().TableExists(zelt::kHelpers)) return 0;
  return static_cast<int>(QueryAggregate(3, zelt::kHelpers, "*", projectOnly));
}

// The project comes from the argument, not from the open project as in the other counts. ItemType
// 0 marks the end items; rows of any other type are left out.
int ZeltArchiveStats::CountProjectEndItems(int projectId) {
  return db_.QueryInt("SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kItems) +
                      " WHERE ExportId IN (SELECT ExportId FROM " + db_.SqlTableName(zelt::kExport) +
                      " WHERE ProjectId = " + std::to_string(projectId) + ") AND ItemType = 0");
}

// The subquery joins items and exports even without projectOnly, so a modifier whose item or
// export record is gone is not counted in either form. IN tests each modifier row once, so the
// join cannot count it twice.
int ZeltArchiveStats::CountModifiers(bool projectOnly) {
  return db_.QueryInt("SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kModifiers) +
                      " WHERE ItemId IN (SELECT ii.ItemId FROM " + ItemsOfProject(db_) +
                      ProjectFilter(projectOnly) + ") ");
}

// The forecast values of the archived statistics rows in scope. The statistics rows lead:
// each takes its count from the count table where the database keeps one for it, else
// counts its values in the forecast table's key index (ForecastId, Abs_Period). A join led by
// the far larger forecast table would look up a statistics row for every value. SQLite
// would walk the statistics rows in the order of their item index, and so visit the other
// tables at random all over a large file; in the table's own order (ForecastId, its row id)
// the visits go forward through them.
int ZeltArchiveStats::CountForecastValues(bool projectOnly) {
  if (!db_.Schema().TableExists(zelt::kForecasts) || !db_.Schema().TableExists(zelt::kStats)) return 0;
  const char* tableOrder = db_.GetDbmsKind() == DbmsKind::SQLite ? " NOT INDEXED" : "";
  const std::string forecasts = db_.SqlTableName(zelt::kForecasts);
  // Correlated with the statistics row s of the outer statement, so this text is only valid inside
  // a query that defines that alias.
  std::string count = "(SELECT COUNT(*) FROM " + forecasts + " f WHERE f.ForecastId = s.ForecastId)";
  if (ForecastCountsKept(db_)) {
    // A statistics row without an entry in the count table makes the inner SELECT give NULL, and
    // COALESCE then falls back to counting. A stored 0 is not NULL and is taken as it stands. With
    // a stored 12 for one row and 5 uncounted values for another, the sum is 17.
    count = "COALESCE((SELECT c.Value_Count FROM " + ForecastCountTableName(forecasts, db_.GetDbmsKind()) +
            " c WHERE c.ForecastId = s.ForecastId), " + count + ")";
  }
  // The NOT INDEXED text has to come right after the alias s, since it qualifies that table alone;
  // on other databases it is empty.
  return db_.QueryInt("SELECT SUM(" + count + ") FROM " + db_.SqlTableName(zelt::kStats) + " s" + tableOrder +
                      ", " + db_.SqlTableName(zelt::kExport) + " e WHERE e.ExportId = s.ExportId " +
                      ProjectFilter(projectOnly));
}

int ZeltArchiveStats::CountOverrideRows() {
  return CountTableRows(db_.Connection(), db_.SqlTableName(zelt::kOverrides));
}

// These rows carry their own ProjectId, so the project's count needs no join with the export
// table. The id is bound as a parameter to the one question mark.
int ZeltArchiveStats::CountProjectIPOverrides(bool projectOnly) {
  if (!db_.Schema().TableExists(zelt::kIPOverrides)) return 0;
  const std::string sql = "SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kIPOverrides);
  if (!projectOnly) return db_.QueryInt(sql);
  return db_.QueryInt(sql + " WHERE ProjectId = ?", {std::int64_t{db_.ProjectRows().GetProjectId()}});
}

// ---- origins and period ranges ----

int ZeltArchiveStats::GetFirstArchivedOrigin(bool projectOnly) {
  // The join with the statistics table leaves out exports that archived no statistics. An archive
  // with no matching row gives 0, which a caller cannot tell from an origin whose period number is
  // 0.
  return QueryPeriodInCalendar(db_,
                               "SELECT MIN(e.Abs_Period_Orig) FROM " + db_.SqlTableName(zelt::kExport) +
                                   " e, " + db_.SqlTableName(zelt::kStats) +
                                   " s WHERE e.ExportId = s.ExportId " + ProjectFilter(projectOnly),
                               {}, "the first archived origin")
      .value_or(0);
}

int ZeltArchiveStats::GetLastArchivedOrigin(bool projectOnly) {
  // A missing statistics table gives INT_MIN, while an existing table without a matching row gives
  // 0 below. A caller that takes the result as a period must handle both values.
  if (!db_.Schema().TableExists(zelt::kStats)) return INT_MIN;
  return QueryPeriodInCalendar(db_,
                               "SELECT MAX(e.Abs_Period_Orig) FROM " + db_.SqlTableName(zelt::kExport) +
                                   " e, " + db_.SqlTableName(zelt::kStats) +
                                   " s WHERE e.ExportId = s.ExportId " + ProjectFilter(projectOnly),
                               {}, "the last archived origin")
      .value_or(0);
}

// The period index gives the newest values first: the database stops at the first one in
// scope.
int ZeltArchiveStats::GetLastForecastPeriod(bool projectOnly) {
  // The forecast condition is appended after the filter, which works because the filter is either
  // empty or ends with a space. Both outcomes leave a correctly spaced AND.
  return QueryPeriodInCalendar(db_,
                               "SELECT MAX(f.Abs_Period) FROM " + db_.SqlTableName(zelt::kStats) + " s, " +
                                   db_.SqlTableName(zelt::kForecasts) + " f, " +
                                   db_.SqlTableName(zelt::kExport) + " e WHERE e.ExportId = s.ExportId " +
                                   ProjectFilter(projectOnly) + "AND s.ForecastId = f.ForecastId",
                               {}, "the last archived forecast period")
      .value_or(0);
}

// Over every forecast value, whichever statistics row it has: read from the period index.
int ZeltArchiveStats::GetFirstForecastPeriod() {
  return QueryPeriodInCalendar(db_,
                               "SELECT MIN(f.Abs_Period) FROM " + db_.SqlTableName(zelt::kForecasts) + " f",
                               {}, "the first archived forecast period")
      .value_or(0);
}

namespace {

// An override row names only its step, so the project is reached from the step's roadmap row to
// that row's export record. The aggregate and the filter go into the text unchanged: the callers
// pass MIN or MAX and the text from ProjectFilter.
std::string OverridePeriodQuery(CZeltDb& db, const char* aggregate, const std::string& filter) {
  return std::string("SELECT ") + aggregate + "(o.Abs_Period) FROM " + db.SqlTableName(zelt::kExport) +
         " e, " + db.SqlTableName(zelt::kRoadmap) + " r, " + db.SqlTableName(zelt::kOverrides) +
         " o WHERE r.Step_Id = o.Step_Id AND e.ExportId = r.ExportId " + filter;
}

} // namespace

int ZeltArchiveStats::GetFirstOverridePeriod(bool projectOnly) {
  return QueryPeriodInCalendar(db_, OverridePeriodQuery(db_, "MIN", ProjectFilter(projectOnly)), {},
                               "the first override period")
      .value_or(0);
}

int ZeltArchiveStats::GetLastOverridePeriod(bool projectOnly) {
  return QueryPeriodInCalendar(db_, OverridePeriodQuery(db_, "MAX", ProjectFilter(projectOnly)), {},
                               "the last override period")
      .value_or(0);
}

// Covers the whole table, whatever project its rows belong to, and needs a column named Abs_Period
// in it. An empty table gives 0.
int ZeltArchiveStats::GetMinPeriod(int tableId) {
  return QueryPeriodInCalendar(db_, "SELECT MIN(Abs_Period) FROM " + db_.SqlTableName(tableId), {},
                               "the first period of " + db_.SqlTableName(tableId))
      .value_or(0);
}

// Labels made with another item's periods per year would name other periods: an archive of
// mixed calendars gives none.
int ZeltArchiveStats::ReadArchivePeriodsPerYear() {
  if (!db_.Schema().TableExists(zelt::kItems)) return 0;
  SqlQuery query(db_.Connection());
  // Rows with a Ppy of 0 or less are ignored instead of making the calendar look mixed: 12, 12 and
  // 0 give 12. The values 12 and 52 give two distinct rows and so 0, as does a table with no
  // positive value.
  if (!query.Execute("SELECT DISTINCT Ppy FROM " + db_.SqlTableName(zelt::kItems) + " WHERE Ppy > 0",
                     false) ||
      query.RowCount() != 1)
    return 0;
  return query.GetInt(0, 0);
}

int ZeltArchiveStats::GetMaxPeriod(int tableId) {
  return QueryPeriodInCalendar(db_, "SELECT MAX(Abs_Period) FROM " + db_.SqlTableName(tableId), {},
                               "the last period of " + db_.SqlTableName(tableId))
      .value_or(0);
}

// ---- dates and export listings ----

// PostgreSQL compares the timestamps themselves (a timestamp has no substring there);
// elsewhere the text's first 19 characters, so fractions of seconds play no part.
platform::OleDate ZeltArchiveStats::GetLatestDate(int tableId, std::string_view column) {
  const std::string name = column.empty() ? std::string("Last_Updated") : std::string(column);
  // The form YYYY-MM-DD hh:mm:ss is exactly 19 characters long. Texts in that form sort in time
  // order, which is what lets MAX on text find the latest date.
  const std::string expression =
      db_.GetDbmsKind() == DbmsKind::PostgreSql ? "MAX(" + name + ")" : "MAX(SUBSTR(" + name + ", 1, 19))";
  DbValue value;
  // The connection is checked first, and a failure is reported with the statement that was to run.
  // The result then is an invalid date with the value 0.0.
  if (!db_.CanRunStatements() ||
      !QueryScalar(db_.Connection(), "SELECT " + expression + " FROM " + db_.SqlTableName(tableId), value)) {
    ReportDatabaseError(db_.Connection(), "SELECT " + expression + " FROM " + db_.SqlTableName(tableId));
    return platform::OleDate(0.0, platform::OleDate::Status::Invalid);
  }
  if (value.kind == DbKind::Date) return DBVariantToOleDateTime(value);
  // MAX over an empty table, or over a column holding only NULL, is NULL. That is no error, so it
  // gives the same invalid date as a failure but without a report.
  if (value.kind == DbKind::Null) return platform::OleDate(0.0, platform::OleDate::Status::Invalid);
  // The text is cut again because the PostgreSQL expression does not shorten it, and a fraction of
  // a second may still follow the first 19 characters.
  const std::string text = FormatDbValue(value).substr(0, 19);
  platform::OleDate date = app::ParseIsoDateTime(text);
  // The ISO form is tried first, since its meaning does not depend on the user's settings; the
  // locale's form is only the fallback. Text that neither parser reads gives an invalid date with
  // the value -1.0, unlike the 0.0 used when there was no date at all.
  if (!date.IsValid()) date = app::ParseDateTimeLocale(text);
  return date.IsValid() ? date : platform::OleDate(-1.0, platform::OleDate::Status::Invalid);
}

std::string ZeltArchiveStats::GetLastUpdateText(int tableId) {
  DbValue value;
  // The date is that of the newest export record with at least one row in the given table, not a
  // date of the table's own rows. The table therefore needs an ExportId column.
  const std::string sql = "SELECT MAX(e.Last_Updated) FROM " + db_.SqlTableName(zelt::kExport) + " e, " +
                          db_.SqlTableName(tableId) + " t WHERE e.ExportId = t.ExportId";
  return db_.CanRunStatements() && QueryScalar(db_.Connection(), sql, value) ? FormatDbValue(value)
                                                                             : std::string();
}

std::string ZeltArchiveStats::GetLastOverrideCreated(bool projectOnly) {
  DbValue value;
  const std::string sql = "SELECT MAX(o.Override_Created) FROM " + db_.SqlTableName(zelt::kExport) + " e, " +
                          db_.SqlTableName(zelt::kRoadmap) + " r, " + db_.SqlTableName(zelt::kOverrides) +
                          " o WHERE r.Step_Id = o.Step_Id AND e.ExportId = r.ExportId " +
                          ProjectFilter(projectOnly);
  return db_.CanRunStatements() && QueryScalar(db_.Connection(), sql, value) ? FormatDbValue(value)
                                                                             : std::string();
}

// One entry comes from each statistics row of the item, so an export holding two of them for it
// appears twice. Only the export id, comment, origin, date and user are filled in; the other
// fields keep their default 0.
std::vector<ExportListEntry> ZeltArchiveStats::ListItemExports(int itemId) {
  SqlQuery query(db_.Connection());
  const std::string sql =
      "SELECT e.ExportId, e.ExportComment, e.Abs_Period_Orig, e.Last_Updated, e.Last_User FROM " +
      db_.SqlTableName(zelt::kExport) + " e, " + db_.SqlTableName(zelt::kStats) +
      " s WHERE e.ExportId = s.ExportId AND s.ItemId = ? ORDER BY e.ExportId";
  std::vector<ExportListEntry> entries;
  if (!query.Execute(sql, false, {std::int64_t{itemId}})) return entries;
  RefuseRowsOutsideCalendar(db_, query, zelt::kExport);
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    ExportListEntry entry;
    entry.exportId = query.GetInt(row, 0);
    entry.comment = query.GetText(row, 1);
    entry.origin = query.GetInt(row, 2);
    entry.lastUpdated = DBVariantToOleDateTime(query.GetValue(row, 3));
    entry.lastUser = CZeltDb::GetCharText(query, row, 4);
    entries.push_back(std::move(entry));
  }
  return entries;
}

// Covers the exports of every project and groups them here by user name: an entry holds the user,
// the newest date and the number of export rows. The remaining fields keep their defaults.
std::vector<ExportListEntry> ZeltArchiveStats::ListExportUsers() {
  SqlQuery query(db_.Connection());
  std::vector<ExportListEntry> entries;
  if (!query.Execute("SELECT e.Last_User, e.Last_Updated FROM " + db_.SqlTableName(zelt::kExport) + " e",
                     false))
    return entries;
  std::map<std::string, ExportListEntry> users;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const std::string user = CZeltDb::GetCharText(query, row, 0);
    const platform::OleDate date = DBVariantToOleDateTime(query.GetValue(row, 1));
    // try_emplace leaves an existing entry untouched and tells through added whether this is the
    // user's first row. The reference stays valid while further users are inserted, as a map does
    // not move its elements.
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
  // The map hands the users over in the order of their names. Its entries are moved out, so users
  // must not be read after this loop.
  for (auto& [user, entry] : users) entries.push_back(std::move(entry));
  return entries;
}

// ---- overrides at an origin ----

int ZeltArchiveStats::CountOverrideStepsAtOrigin(int origin) {
  if (!db_.Schema().TableExists(zelt::kOverrides)) return 0;
  SqlQuery query(db_.Connection());
  // Exports whose hierarchy and units ids are both 1 or less do not count. Grouping gives one row
  // per step: three overrides in step 5 and one in step 6 make two rows, hence 2 steps and not 4.
  const std::string sql =
      "SELECT r.Step_Id, COUNT(*) FROM " + db_.SqlTableName(zelt::kOverrides) + " o, " +
      db_.SqlTableName(zelt::kRoadmap) + " r, " + db_.SqlTableName(zelt::kExport) +
      " e WHERE o.Step_Id = r.Step_Id AND r.ExportId = e.ExportId AND e.Abs_Period_Orig = ? " +
      "AND (e.HierarchyId > 1 OR e.UnitsId > 1) " + ProjectFilter(true) + "GROUP BY r.Step_Id";
  if (!db_.CanRunStatements() || !query.Execute(sql, true, {std::int64_t{origin}})) return 0;
  int steps = 0;
  for (std::size_t row = 0; row < query.RowCount(); ++row) steps += query.GetInt(row, 1) > 0 ? 1 : 0;
  return steps;
}

int ZeltArchiveStats::CountOverridesAtOrigin(int origin) {
  if (!db_.Schema().TableExists(zelt::kOverrides)) return 0;
  // Counts override rows, not steps, and sets no condition on the hierarchy or units ids. For one
  // origin it can thus be above 0 while CountOverrideStepsAtOrigin gives 0.
  return static_cast<int>(db_.QueryDouble("SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kOverrides) +
                                              " o, " + db_.SqlTableName(zelt::kRoadmap) + " r, " +
                                              db_.SqlTableName(zelt::kExport) +
                                              " e WHERE e.Abs_Period_Orig = ? " + ProjectFilter(true) +
                                              "AND e.ExportId = r.ExportId AND r.Step_Id = o.Step_Id",
                                          {std::int64_t{origin}}));
}

// ---- table names and columns ----

} // namespace vantrel::data
