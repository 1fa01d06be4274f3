// The pieces every reporting-view statement is made of, shared by the three files of view
// definitions: table names for the connection's system, the run of level columns, and the
// year and period of an absolute-period column.
#pragma once

#include <string>
#include <string_view>

#include "app/data/project_db/zelt_db.h"

namespace vantrel::data::zelt_views {

// The reporting views by id.
inline constexpr int kOverrides = 38;
inline constexpr int kOverridesState = 39;
inline constexpr int kHistory = 41;
inline constexpr int kHistoryAudit = 42;
inline constexpr int kForecastsAudit = 43;
inline constexpr int kInput = 44;
inline constexpr int kHelpers = 45;
inline constexpr int kInputConversions = 46;
inline constexpr int kInputFilters = 47;
inline constexpr int kInputDefinitions = 48;
inline constexpr int kRoadmap = 49;
inline constexpr int kStatsRollup = 50;
inline constexpr int kStats = 51;
inline constexpr int kOutput = 52;
inline constexpr int kProjectItems = 53;
inline constexpr int kForecasts = 54;
inline constexpr int kForecastsTimeFence = 55;
inline constexpr int kExtDataValues = 57;
inline constexpr int kCalcGlobFormulaeBase = 58;
inline constexpr int kCalcGlobFormulae = 59;
inline constexpr int kCalcGlobValues = 60;
inline constexpr int kItemBaselineSrc = 61;
inline constexpr int kExtDataOdbc = 62;
inline constexpr int kModifiers = 63;
inline constexpr int kBaselines = 64;
inline constexpr int kEvents = 65;
inline constexpr int kEventIndices = 66;
inline constexpr int kItems = 67;
inline constexpr int kOutliers = 70;
inline constexpr int kEventsIndices = 71;
inline constexpr int kEventsIndicesHist = 72;
inline constexpr int kItemsDupeCount = 73;
inline constexpr int kItemsDupes = 74;
inline constexpr int kExport = 75;
inline constexpr int kOrigin = 76;
inline constexpr int kBookmarkHotList = 86;
inline constexpr int kBookmarkNavLayout = 87;
inline constexpr int kBookmarkActItem = 88;
inline constexpr int kBookmarkGraphItems = 89;
inline constexpr int kIntForecasts = 91;
inline constexpr int kHistRollupTo = 92;      // per level
inline constexpr int kOverrideHistLevel = 93; // per level
inline constexpr int kOverrideHist = 94;
inline constexpr int kBookmarkGraphHelpers = 96;
inline constexpr int kIPOverrides = 97;
inline constexpr int kItemExplVars = 100;
inline constexpr int kExplVarsOdbc = 101;
inline constexpr int kTSConversions = 104;
inline constexpr int kTSConversionsOdbc = 105;
inline constexpr int kSupersession = 109;
inline constexpr int kSupersessionSource = 110;
inline constexpr int kCalcRowsItemSpec = 113;
inline constexpr int kSupersessionOdbc = 114;
inline constexpr int kOverridesOdbc = 115;
inline constexpr int kItemComments = 117;
inline constexpr int kItemStatuses = 119;
inline constexpr int kTimeFence = 121;
inline constexpr int kSigmaValues = 125;
inline constexpr int kInherOverrides = 127;
inline constexpr int kOverrides83 = 129;
inline constexpr int kOverridesStd = 132;

// Where a year or period column is cast to an integer: never, only on SQLite (whose round
// gives a real number), or on every system.
enum class Cast { Never, OnSQLite, Always };

struct ViewContext {
  const CZeltDb& db;
  int levels = 0;    // the object's level count
  int level = 0;     // the level of a per-level view
  int timeFence = 0; // the default time fence of the time-fence view

  // The name of a table or view as statements use it.
  std::string T(int tableId, int dimension = 0) const { return db.SqlTableName(tableId, dimension); }
  // "CREATE VIEW <name> AS SELECT ".
  std::string Head(int viewId) const { return "CREATE VIEW " + T(viewId, level) + " AS SELECT "; }
  // "a.ItemId0, a.ItemId1, ": one per level, each followed by ", ".
  std::string Keys(std::string_view alias) const;
  // "a.ItemId0 , a.ItemId1 ": the ORDER BY run, "a.ItemId<n> " joined by ", ".
  std::string OrderKeys(std::string_view alias) const;
  // "expression AS name, ", cast to an integer where asked.
  std::string As(const std::string& expression, std::string_view name, Cast cast) const;
  // The year and the period of the column as two select items.
  std::string YearPeriod(std::string_view alias, std::string_view column, std::string_view yearName,
                         std::string_view periodName, Cast cast) const;
};

// The statement of a view of each definition group; empty when the id is not of the group.
std::string HistoryViewSql(const ViewContext& context, int viewId);
std::string InputViewSql(const ViewContext& context, int viewId);
std::string OverrideViewSql(const ViewContext& context, int viewId);

} // namespace vantrel::data::zelt_views
