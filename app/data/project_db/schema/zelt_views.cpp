// ZeltSchema: creating, replacing and dropping the reporting views, and the pieces of their statements.
//
// Each view is created in its own transaction. PostgreSQL refuses to drop a view that other
// views select from, so replacing a view first drops those dependents and afterwards creates
// them again; the override history views need the views they select from to exist first.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/data/odbc/catalog.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/schema/zelt_schema_upgrade.h"
#include "app/data/project_db/schema/zelt_view_sql.h"
#include "app/data/project_db/zelt_db.h"

namespace vantrel::data {

namespace zelt_views {

std::string ViewContext::Keys(std::string_view alias) const {
  std::string run;
  for (int n = 0; n < levels; ++n) run += std::string(alias) + "." + ItemIdColumnName(n) + ", ";
  return run;
}

std::string ViewContext::OrderKeys(std::string_view alias) const {
  std::string run;
  for (int n = 0; n < levels; ++n) {
    if (n > 0) run += ", ";
    run += std::string(alias) + "." + ItemIdColumnName(n) + " ";
  }
  return run;
}

std::string ViewContext::As(const std::string& expression, std::string_view name, Cast cast) const {
  const bool casted =
      cast == Cast::Always || (cast == Cast::OnSQLite && db.GetDbmsKind() == DbmsKind::SQLite);
  return (casted ? "CAST(" + expression + " AS INTEGER)" : expression) + " AS " + std::string(name) + ", ";
}

std::string ViewContext::YearPeriod(std::string_view alias, std::string_view column,
                                    std::string_view yearName, std::string_view periodName, Cast cast) const {
  return As(db.Schema().YearExpression(alias, column), yearName, cast) +
         As(db.Schema().PeriodExpression(alias, column), periodName, cast);
}

} // namespace zelt_views

namespace {

namespace views = zelt_views;

// A view by id and level.
using ViewKey = std::pair<int, int>;

// The views that select from the view (same level for the per-level ones).
std::vector<ViewKey> Dependents(int viewId, int level) {
  switch (viewId) {
    case views::kCalcGlobFormulaeBase:
      return {{views::kCalcGlobFormulae, 0}};
    case views::kItemsDupeCount:
      return {{views::kItemsDupes, 0}};
    case views::kOrigin:
      return {{views::kOverridesOdbc, 0}};
    case views::kHistRollupTo:
      return {{views::kOverrideHistLevel, level}};
    case views::kOverrideHistLevel:
      return {{views::kOverrideHist, 0}};
    default:
      return {};
  }
}

// The views the view selects from, which must exist before it is created.
std::vector<ViewKey> Prerequisites(int viewId, int level, int levelCount) {
  std::vector<ViewKey> needed;
  switch (viewId) {
    case views::kCalcGlobFormulae:
      needed.emplace_back(views::kCalcGlobFormulaeBase, 0);
      break;
    case views::kItemsDupes:
      needed.emplace_back(views::kItemsDupeCount, 0);
      break;
    case views::kOverridesOdbc:
      needed.emplace_back(views::kOrigin, 0);
      break;
    case views::kOverrideHistLevel:
      needed.emplace_back(views::kHistRollupTo, level);
      break;
    case views::kOverrideHist:
      for (int n = 0; n < levelCount; ++n) needed.emplace_back(views::kOverrideHistLevel, n);
      break;
    default:
      break;
  }
  return needed;
}

std::string DropViewSql(DbmsKind kind, const std::string& name) {
  return (kind == DbmsKind::Access ? "DROP TABLE " : "DROP VIEW ") + name;
}

// Drops the existing views that select from the view, theirs first; appends what it dropped
// in the order it dropped them. False when a drop failed.
bool DropDependents(CZeltDb& db, int viewId, int level, std::vector<ViewKey>& dropped) {
  bool ok = true;
  for (const auto& [dependent, dependentLevel] : Dependents(viewId, level)) {
    const std::string name = db.SqlTableName(dependent, dependentLevel);
    if (!TableExists(db.Connection(), name)) continue;
    ok = DropDependents(db, dependent, dependentLevel, dropped) && ok;
    ok = ok && db.ExecuteSql(DropViewSql(db.GetDbmsKind(), name), false);
    if (ok) dropped.emplace_back(dependent, dependentLevel);
  }
  return ok;
}

// The views of CreateAllViews in order: every view after the views it selects from. The
// debug-only views are listed apart.
constexpr std::array kViewOrderHead = {
    views::kOverrides,
    views::kOverridesState,
    views::kHistory,
    views::kInput,
    views::kHelpers,
    views::kInputConversions,
    views::kInputFilters,
    views::kInputDefinitions,
    views::kHistoryAudit,
    views::kForecastsAudit,
    views::kRoadmap,
    views::kForecasts,
    views::kForecastsTimeFence,
    views::kExtDataValues,
    views::kCalcGlobFormulaeBase,
    views::kCalcGlobFormulae,
    views::kCalcGlobValues,
    views::kItemBaselineSrc,
    views::kExtDataOdbc,
    views::kExplVarsOdbc,
    views::kModifiers,
    views::kBaselines,
    views::kEvents,
    views::kEventIndices,
    views::kItems,
    views::kOutliers,
    views::kEventsIndices,
    views::kEventsIndicesHist,
    views::kExport,
    views::kOrigin,
    views::kStats,
    views::kTSConversions,
    views::kTSConversionsOdbc,
    views::kCalcRowsItemSpec,
    views::kItemStatuses,
    views::kItemsDupeCount,
};
constexpr std::array kDebugViews = {views::kItemsDupes, views::kStatsRollup, views::kOutput,
                                    views::kProjectItems};
constexpr std::array kViewOrderTail = {
    views::kBookmarkHotList,    views::kBookmarkNavLayout,    views::kBookmarkActItem,
    views::kBookmarkGraphItems, views::kBookmarkGraphHelpers, views::kIntForecasts,
    views::kIPOverrides,        views::kItemExplVars,         views::kSupersession,
    views::kSupersessionSource, views::kSupersessionOdbc,     views::kOverridesOdbc,
    views::kOverridesStd,       views::kItemComments,         views::kTimeFence,
    views::kSigmaValues,        views::kInherOverrides,       views::kOverrides83,
};

} // namespace

std::string ZeltSchema::YearExpression(std::string_view alias, std::string_view column) const {
  // A zero periods-per-year gives NULL rather than a division error that aborts the query.
  return std::string(SqlIntegerFunction(db_.GetDbmsKind())) + "((" + std::string(alias) + "." +
         std::string(column) + " - 1) / NULLIF(i.Ppy, 0))";
}

std::string ZeltSchema::PeriodExpression(std::string_view alias, std::string_view column) const {
  return std::string(SqlIntegerFunction(db_.GetDbmsKind())) + "(" + std::string(alias) + "." +
         std::string(column) + " - i.Ppy * " + YearExpression(alias, column) + ")";
}

std::string ZeltSchema::BuildViewSql(int viewId, int level) const {
  const views::ViewContext context{db_, db_.LevelCount(), level,
                                   schemaDoc_ != nullptr ? schemaDoc_->DefaultTimeFence() : 0};
  std::string sql = views::HistoryViewSql(context, viewId);
  if (sql.empty()) sql = views::InputViewSql(context, viewId);
  if (sql.empty()) sql = views::OverrideViewSql(context, viewId);
  return sql;
}

bool ZeltSchema::CreateView(int viewId, bool replace, int level) {
  const std::string name = db_.SqlTableName(viewId, level);
  if (name.empty()) return false;
  const bool exists = data::TableExists(db_.Connection(), name);
  if (exists && !replace) return true;
  if (!db_.BeginTransaction("Begin creating view")) return false;
  bool ok = true;
  for (const auto& [needed, neededLevel] : Prerequisites(viewId, level, db_.LevelCount())) {
    ok = ok && CreateView(needed, false, neededLevel);
  }
  std::vector<ViewKey> dropped;
  if (ok && exists) {
    ok = DropDependents(db_, viewId, level, dropped) &&
         db_.ExecuteSql(DropViewSql(db_.GetDbmsKind(), name), false);
  }
  const std::string sql = BuildViewSql(viewId, level);
  ok = ok && !sql.empty() && db_.ExecuteSql(sql, true);
  // The dependents come back on the new definition, each after the views it selects from.
  for (auto it = dropped.rbegin(); ok && it != dropped.rend(); ++it)
    ok = CreateView(it->first, false, it->second);
  if (ok) return db_.CommitTransaction(false);
  db_.RollbackTransaction(name);
  return false;
}

bool ZeltSchema::DropView(int viewId, int level) {
  const std::string name = db_.SqlTableName(viewId, level);
  if (name.empty()) return false;
  if (!data::TableExists(db_.Connection(), name)) return true;
  if (!db_.BeginTransaction("Begin dropping view")) return false;
  std::vector<ViewKey> dropped;
  if (DropDependents(db_, viewId, level, dropped) &&
      db_.ExecuteSql(DropViewSql(db_.GetDbmsKind(), name), false))
    return db_.CommitTransaction(false);
  db_.RollbackTransaction(name);
  return false;
}

bool ZeltSchema::CreateAllViews(bool replace) {
  const bool timeFence = schemaDoc_ != nullptr && schemaDoc_->DefaultTimeFence() > 0;
  const bool debugViews = runDoc_ != nullptr && runDoc_->DiagnosticMode();
  bool ok = true;
  const auto create = [&](int viewId) { ok = CreateView(viewId, replace, 0) && ok; };
  for (const int viewId : kViewOrderHead) {
    if (viewId != views::kForecastsTimeFence || timeFence) create(viewId);
  }
  if (debugViews) {
    for (const int viewId : kDebugViews) create(viewId);
  }
  for (const int viewId : kViewOrderTail) create(viewId);
  return ok;
}

bool ZeltDbViewMaker::CreateView(int viewId, int level, bool replace) {
  return db_.Schema().CreateView(viewId, replace, level);
}

bool ZeltDbViewMaker::DropView(int viewId, int level) { return db_.Schema().DropView(viewId, level); }

} // namespace vantrel::data
