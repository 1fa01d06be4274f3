// ZeltForecastCounts: the per-statistics-row value counts and the triggers that keep them
// true. SQLite's triggers run per row; PostgreSQL's run once per statement over the rows it
// changed (its transition tables), through one function shared by both tables' triggers.
#include "app/data/project_db/schema/zelt_forecast_counts.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "app/data/odbc/catalog.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

struct CountTrigger {
  std::string name;
  std::string table;
  std::string definition; // after "CREATE TRIGGER <name> "
};

// An object name from a table name that may carry its owner ("owner.table").
std::string PlainName(std::string name) {
  std::replace(name.begin(), name.end(), '.', '_');
  return name;
}

std::string ForgetFunctionName(const std::string& forecastTable) {
  return ForecastCountTableName(forecastTable, DbmsKind::PostgreSql) + "_forget";
}

// The start of a SQLite trigger's body that forgets the count of the row it names.
std::string SqliteForgetAction(const std::string& forecasts) {
  return " FOR EACH ROW BEGIN DELETE FROM " + ForecastCountTableName(forecasts, DbmsKind::SQLite) +
         " WHERE ForecastId ";
}

// The SQLite trigger by which an added value forgets its row's count.
CountTrigger SqliteAddedTrigger(const std::string& forecasts) {
  return {PlainName(forecasts) + "_Count_Added", forecasts,
          "AFTER INSERT ON " + forecasts + SqliteForgetAction(forecasts) + "= NEW.ForecastId; END"};
}

// SQLite: every added, removed or moved value forgets its row's count; so does a removed or
// renumbered statistics row, so that a later row of the same id starts without one.
std::vector<CountTrigger> SqliteTriggers(const std::string& stats, const std::string& forecasts) {
  const std::string base = PlainName(forecasts) + "_Count_";
  const std::string counts = ForecastCountTableName(forecasts, DbmsKind::SQLite);
  const std::string forget = SqliteForgetAction(forecasts);
  const std::string moved = " FOR EACH ROW WHEN OLD.ForecastId IS NOT NEW.ForecastId BEGIN DELETE FROM " +
                            counts + " WHERE ForecastId IN (OLD.ForecastId, NEW.ForecastId); END";
  return {
      SqliteAddedTrigger(forecasts),
      {base + "Removed", forecasts, "AFTER DELETE ON " + forecasts + forget + "= OLD.ForecastId; END"},
      {base + "Moved", forecasts, "AFTER UPDATE OF ForecastId ON " + forecasts + moved},
      {base + "Stats_Removed", stats, "AFTER DELETE ON " + stats + forget + "= OLD.ForecastId; END"},
      {base + "Stats_Moved", stats, "AFTER UPDATE OF ForecastId ON " + stats + moved},
  };
}

std::vector<CountTrigger> PostgreSqlTriggers(const std::string& stats, const std::string& forecasts) {
  const std::string base = PlainName(forecasts) + "_count_";
  const std::string run = " FOR EACH STATEMENT EXECUTE FUNCTION " + ForgetFunctionName(forecasts) + "()";
  const std::string added = "REFERENCING NEW TABLE AS new_rows";
  const std::string removed = "REFERENCING OLD TABLE AS old_rows";
  const std::string both = "REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows";
  return {
      {base + "added", forecasts, "AFTER INSERT ON " + forecasts + " " + added + run},
      {base + "removed", forecasts, "AFTER DELETE ON " + forecasts + " " + removed + run},
      {base + "moved", forecasts, "AFTER UPDATE ON " + forecasts + " " + both + run},
      {base + "emptied", forecasts, "AFTER TRUNCATE ON " + forecasts + run},
      {base + "stats_removed", stats, "AFTER DELETE ON " + stats + " " + removed + run},
      {base + "stats_moved", stats, "AFTER UPDATE ON " + stats + " " + both + run},
      {base + "stats_emptied", stats, "AFTER TRUNCATE ON " + stats + run},
  };
}

// An update forgets only the ids whose number of rows it changed: rewriting a value's
// figures keeps the count.
//
// Each delete is planned afresh for its statement (EXECUTE): a plan kept for the session is
// made for the counts as they were at the first change, often none, and would go on reading
// every count, by then one per statistics row, where the key's index finds the few ids a
// statement changed. The table's name is a plain identifier and no statement has quotes of
// its own, so each goes into its literal as it is.
std::string PostgreSqlForgetFunction(const std::string& forecasts) {
  const std::string counts = ForecastCountTableName(forecasts, DbmsKind::PostgreSql);
  const auto forget = [&](const std::string& ids) {
    return "EXECUTE 'DELETE FROM " + counts + " WHERE forecastid IN (" + ids + ")'; ";
  };
  return "CREATE OR REPLACE FUNCTION " + ForgetFunctionName(forecasts) +
         "() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
         "IF TG_OP = 'TRUNCATE' THEN DELETE FROM " +
         counts + "; ELSIF TG_OP = 'INSERT' THEN " + forget("SELECT forecastid FROM new_rows") +
         "ELSIF TG_OP = 'DELETE' THEN " + forget("SELECT forecastid FROM old_rows") + "ELSE " +
         forget(
             "SELECT forecastid FROM (SELECT forecastid FROM old_rows EXCEPT ALL SELECT forecastid FROM "
             "new_rows) gone UNION SELECT forecastid FROM (SELECT forecastid FROM new_rows EXCEPT ALL "
             "SELECT forecastid FROM old_rows) came") +
         "END IF; RETURN NULL; END $$";
}

std::vector<CountTrigger> CountTriggers(DbmsKind kind, const std::string& stats,
                                        const std::string& forecasts) {
  return kind == DbmsKind::PostgreSql ? PostgreSqlTriggers(stats, forecasts)
                                      : SqliteTriggers(stats, forecasts);
}

bool KeepsCounts(DbmsKind kind) { return kind == DbmsKind::SQLite || kind == DbmsKind::PostgreSql; }

// How many of the triggers are there, on their own tables.
int CountPresentTriggers(platform::OdbcConnection& connection, DbmsKind kind,
                         const std::vector<CountTrigger>& triggers) {
  std::string markers;
  std::vector<platform::OdbcParam> params;
  for (const CountTrigger& trigger : triggers) {
    markers += markers.empty() ? "?" : ", ?";
    params.emplace_back(trigger.name);
  }
  if (kind == DbmsKind::SQLite) {
    return QueryIntValue(
        connection, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name IN (" + markers + ")",
        params);
  }
  params.emplace_back(triggers.front().table);
  params.emplace_back(triggers.back().table);
  return QueryIntValue(connection,
                       "SELECT COUNT(*) FROM pg_trigger WHERE NOT tgisinternal AND tgname IN (" + markers +
                           ") AND tgrelid IN (to_regclass(?), to_regclass(?))",
                       params);
}

bool CountsKept(platform::OdbcConnection& connection, DbmsKind kind, const std::string& stats,
                const std::string& forecasts) {
  if (!KeepsCounts(kind) || !TableExists(connection, ForecastCountTableName(forecasts, kind))) return false;
  const std::vector<CountTrigger> triggers = CountTriggers(kind, stats, forecasts);
  return CountPresentTriggers(connection, kind, triggers) == static_cast<int>(triggers.size());
}

bool TriggerPresent(platform::OdbcConnection& connection, DbmsKind kind, const CountTrigger& trigger) {
  return CountPresentTriggers(connection, kind, {trigger}) == 1;
}

} // namespace

std::string ForecastCountTableName(const std::string& forecastTable, DbmsKind kind) {
  return zelt::ZeltSqlName(forecastTable + "_Counts", kind);
}

void EnsureForecastCounts(platform::OdbcConnection& connection, DbmsKind kind, const std::string& statsTable,
                          const std::string& forecastTable) {
  if (!KeepsCounts(kind) || !TableExists(connection, statsTable) || !TableExists(connection, forecastTable))
    return;
  const std::string counts = ForecastCountTableName(forecastTable, kind);
  if (!TableExists(connection, counts) &&
      !ExecuteSql(connection,
                  "CREATE TABLE " + counts +
                      " (ForecastId INTEGER NOT NULL PRIMARY KEY, Value_Count INTEGER NOT NULL)",
                  true))
    return;
  if (CountsKept(connection, kind, statsTable, forecastTable)) return;
  // Values may have changed while a trigger was missing: the counts held are not trusted.
  if (!ExecuteSql(connection, "DELETE FROM " + counts, true)) return;
  if (kind == DbmsKind::PostgreSql && !ExecuteSql(connection, PostgreSqlForgetFunction(forecastTable), true))
    return;
  for (const CountTrigger& trigger : CountTriggers(kind, statsTable, forecastTable)) {
    if (!TriggerPresent(connection, kind, trigger) &&
        !ExecuteSql(connection, "CREATE TRIGGER " + trigger.name + " " + trigger.definition, true))
      return;
  }
}

bool ForecastCountsKept(CZeltDb& db) {
  return CountsKept(db.Connection(), db.GetDbmsKind(), db.SqlTableName(zelt::kStats),
                    db.SqlTableName(zelt::kForecasts));
}

namespace {

// The counts of the statistics rows firstId .. lastId replaced by those of their values,
// each statement run by `execute` with the range's two values.
bool RecordCounts(
    const std::function<bool(const std::string&, const std::vector<platform::OdbcParam>&)>& execute,
    DbmsKind kind, const std::string& forecasts, int firstId, int lastId) {
  const std::string counts = ForecastCountTableName(forecasts, kind);
  const std::vector<platform::OdbcParam> range = {std::int64_t{firstId}, std::int64_t{lastId}};
  return execute("DELETE FROM " + counts + " WHERE ForecastId BETWEEN ? AND ?", range) &&
         execute("INSERT INTO " + counts + " (ForecastId, Value_Count) SELECT ForecastId, COUNT(*) FROM " +
                     forecasts + " WHERE ForecastId BETWEEN ? AND ? GROUP BY ForecastId",
                 range);
}

} // namespace

bool RecordForecastCounts(CZeltDb& db, int firstId, int lastId) {
  if (lastId < firstId || !ForecastCountsKept(db)) return true;
  return RecordCounts(
      [&db](const std::string& sql, const std::vector<platform::OdbcParam>& range) {
        return db.ExecuteSql(sql, true, range);
      },
      db.GetDbmsKind(), db.SqlTableName(zelt::kForecasts), firstId, lastId);
}

bool RecordForecastCounts(platform::OdbcConnection& connection, DbmsKind kind,
                          const std::string& forecastTable, int firstId, int lastId) {
  if (lastId < firstId) return true;
  return RecordCounts(
      [&connection](const std::string& sql, const std::vector<platform::OdbcParam>& range) {
        return ExecutePreparedSql(connection, sql, true, range);
      },
      kind, forecastTable, firstId, lastId);
}

AddedValueTriggerPause::AddedValueTriggerPause(CZeltDb& db) : db_(db) {
  if (db.GetDbmsKind() != DbmsKind::SQLite || !ForecastCountsKept(db)) return;
  const CountTrigger added = SqliteAddedTrigger(db.SqlTableName(zelt::kForecasts));
  paused_ = db.ExecuteSql("DROP TRIGGER " + added.name, true);
}

AddedValueTriggerPause::~AddedValueTriggerPause() {
  // A write that failed is rolled back with its transaction, the trigger's drop with it; should
  // it be kept instead, the trigger comes back here, or the counts are no longer trusted.
  if (paused_) static_cast<void>(Resume());
}

bool AddedValueTriggerPause::Resume() {
  if (!paused_) return true;
  paused_ = false;
  const CountTrigger added = SqliteAddedTrigger(db_.SqlTableName(zelt::kForecasts));
  return db_.ExecuteSql("CREATE TRIGGER " + added.name + " " + added.definition, true);
}

} // namespace vantrel::data
