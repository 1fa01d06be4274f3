// Reporting views of history, forecasts, statistics, item rows and export records.
#include <string>

#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/schema/zelt_view_sql.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data::zelt_views {

namespace {

// The context supplies the repeated pieces of each statement: Head opens it through SELECT, Keys
// gives the level keys and YearPeriod a year and period column, both ending in a comma, so the
// next column follows directly. Unqualified ids such as kHistory name views, while zelt::kHistory
// names a stored table. T accepts either, so the wrong qualifier would still compile and read from
// another object.
std::string History(const ViewContext& c) {
  return c.Head(kHistory) + "i.ItemId, " + c.Keys("i") + "h.Abs_Period, " +
         c.YearPeriod("h", "Abs_Period", "Hist_Year", "Hist_Period", Cast::OnSQLite) + "h.Hist_Value FROM " +
         c.T(zelt::kHistory) + " h, " + c.T(zelt::kItems) + " i WHERE i.ItemId = h.ItemId";
}

// The count of values per year and period; the GROUP BY repeats the uncast expressions.
std::string Audit(const ViewContext& c, int viewId, std::string_view alias, std::string_view count,
                  const std::string& from) {
  // The uncast expressions are kept in variables because they are needed twice: cast and aliased
  // in the select list, then plain in the GROUP BY, where standard SQL doesn't accept a select
  // alias. The alias passed in must be one that the from text declares for a table with
  // Abs_Period.
  const std::string year = c.db.Schema().YearExpression(alias, "Abs_Period");
  const std::string period = c.db.Schema().PeriodExpression(alias, "Abs_Period");
  // The from text carries its own WHERE clause, which is why GROUP BY can follow it at once. The
  // count is of joined rows, so a join that multiplied rows would raise it.
  return c.Head(viewId) + c.As(year, "FC_Year", Cast::OnSQLite) + c.As(period, "FC_Period", Cast::OnSQLite) +
         "COUNT(*) AS " + std::string(count) + " FROM " + from + " GROUP BY " + year + ", " + period + "  ";
}

// Only active items of type 0 are given, and their history comes without the item number. The year
// and period are derived from h.Abs_Period, while Ppy and Ppc are taken from the item row.
std::string Input(const ViewContext& c) {
  return c.Head(kInput) + c.Keys("i") + "i.Description, " +
         c.YearPeriod("h", "Abs_Period", "Hist_Year", "Hist_Period", Cast::Never) +
         "i.Ppy, i.Ppc, h.Hist_Value FROM " + c.T(zelt::kHistory) + " h, " + c.T(zelt::kItems) +
         " i WHERE i.ItemId = h.ItemId AND i.ItemType = 0 AND i.Active = 'Y'";
}

// The overrides are counted in a correlated subquery instead of a join. A step without overrides
// therefore still appears with 0, and a step with three overrides stays one row showing 3.
std::string Roadmap(const ViewContext& c) {
  return c.Head(kRoadmap) +
         "d.Description AS Origin, r.Step_Id, r.Step_Type, e.HierarchyId, u.Description AS Units, "
         "p.Project_Title, e.ExportComment, (SELECT COUNT(*) FROM " +
         c.T(zelt::kOverrides) +
         " o WHERE o.Step_Id = r.Step_Id) AS Overrides, e.Last_User, e.Last_Updated FROM " +
         c.T(zelt::kRoadmap) + " r, " + c.T(zelt::kExport) + " e, " + c.T(zelt::kProjects) + " p, " +
         c.T(zelt::kUnits) + " u, " + c.T(zelt::kDates) +
         " d WHERE r.ExportId = e.ExportId AND e.ProjectId = p.ProjectId AND e.UnitsId = u.UnitsId AND "
         "e.Abs_Period_Orig = d.Abs_Period";
}

// This gives one row per statistics row, as the subquery counts the matching forecasts without
// joining them. A ForecastId with 24 forecast rows shows 24, and one with none shows 0.
std::string StatsRollup(const ViewContext& c) {
  return c.Head(kStatsRollup) + "s.ForecastId, (SELECT COUNT(*) FROM " + c.T(zelt::kForecasts) +
         " f WHERE s.ForecastId = f.ForecastId) AS Forecasts FROM " + c.T(zelt::kStats) + " s";
}

// The text ends inside its ORDER BY clause so that the loop below can go on adding sort terms; a
// condition can't be appended after this point.
std::string Stats(const ViewContext& c) {
  std::string sql =
      c.Head(kStats) + "d.Description AS Origin, " + c.Keys("i") +
      "s.FC_Model, s.FC_N, s.FC_Complexity, s.FC_Mean, s.FC_StdDev, s.FC_RSqr, s.FC_AdjRSqr, "
      "s.FC_DW, s.FC_LBDF, s.FC_LB, s.FC_Error, s.FC_BIC, s.FC_MAPE, s.FC_SMAPE, s.FC_RMSE, "
      "s.FC_MAD, s.FC_MMR, s.FC_AIC, s.FC_FStat FROM " +
      c.T(zelt::kStats) + " s, " + c.T(zelt::kItems) + " i, " + c.T(zelt::kExport) + " e, " +
      c.T(zelt::kDates) +
      " d WHERE s.ItemId = i.ItemId AND s.ExportId = e.ExportId AND e.Abs_Period_Orig = d.Abs_Period "
      "ORDER BY e.Abs_Period_Orig DESC ";
  // Each term brings its own leading comma because the origin is already the first sort term. With
  // two levels the clause reads "e.Abs_Period_Orig DESC , i.ItemId0 , i.ItemId1 ", so the newest
  // origin comes first and keys ascend within it. With no levels only the origin sorts.
  for (int n = 0; n < c.levels; ++n) sql += ", i." + ItemIdColumnName(n) + " ";
  return sql;
}

// The forecast values with their limits, shared by the output and forecast views.
constexpr const char* kForecastValues =
    "f.FC_Adjusted AS FC_Value, f.FC_Lower, f.FC_Upper, f.FC_CumConfLimit, "
    "f.FC_Statistical AS FC_Stat, f.FC_Baseline AS FC_Base FROM ";

// A forecast row is tied to its item and export through the statistics row: f joins s on
// ForecastId, and s supplies ItemId and ExportId. Without s in the join there would be no
// condition linking f to i or e. kForecastValues ends in "FROM ", so the table list must follow it
// directly.
std::string Output(const ViewContext& c) {
  return c.Head(kOutput) + c.Keys("i") +
         c.YearPeriod("f", "Abs_Period", "FC_Year", "FC_Period", Cast::Never) +
         c.YearPeriod("e", "Abs_Period_Orig", "Origin_Year", "Origin_Period", Cast::Never) + kForecastValues +
         c.T(zelt::kForecasts) + " f, " + c.T(zelt::kStats) + " s, " + c.T(zelt::kItems) + " i, " +
         c.T(zelt::kExport) +
         " e WHERE s.ForecastId = f.ForecastId AND s.ItemId = i.ItemId AND s.ExportId = e.ExportId";
}

// The absolute period is computed from the item's own start and periods per year: year 2024, Ppy
// 12 and period 3 give 2024 * 12 + 3 = 24291. MIN_YEAR and MIN_PERIOD are separate minima and may
// come from different items, so they can't be combined into the earliest start; MIN_ABS_PERIOD is
// the column for that.
std::string ProjectItems(const ViewContext& c) {
  return c.Head(kProjectItems) +
         "p.Project_Title, COUNT(*) AS ITEMS, MIN(i.StartYear) AS MIN_YEAR, MAX(i.StartYear) AS MAX_YEAR, "
         "MIN(i.StartPeriod) AS MIN_PERIOD, MAX(i.StartPeriod) AS MAX_PERIOD, "
         "MIN(i.StartYear * i.Ppy + i.StartPeriod) AS MIN_ABS_PERIOD, "
         "MAX(i.StartYear * i.Ppy + i.StartPeriod) AS MAX_ABS_PERIOD, MIN(i.Ppy) AS MIN_PPY, "
         "MAX(i.Ppy) AS MAX_PPY, MIN(i.Ppc) AS MIN_PPC, MAX(i.Ppc) AS MAX_PPC FROM " +
         c.T(zelt::kProjects) + " p, " + c.T(zelt::kExport) + " e, " + c.T(zelt::kItems) +
         " i WHERE p.ProjectId = e.ProjectId AND i.ExportId = e.ExportId GROUP BY p.Project_Title";
}

// The view id is a parameter because the time-fence view uses this same select under its own name.
// The statement must therefore end within its WHERE clause, without ORDER BY or GROUP BY, so that
// further AND conditions can be appended. The dates table is joined twice, d1 for the forecast
// period and d2 for the origin.
std::string Forecasts(const ViewContext& c, int viewId) {
  return c.Head(viewId) + c.Keys("i") + c.YearPeriod("f", "Abs_Period", "FC_Year", "FC_Period", Cast::Never) +
         "d1.Description AS Forecast_Date, " +
         c.YearPeriod("e", "Abs_Period_Orig", "Origin_Year", "Origin_Period", Cast::Never) +
         "d2.Description AS Origin, (f.Abs_Period - e.Abs_Period_Orig) AS Lead_Time, " + kForecastValues +
         c.T(zelt::kForecasts) + " f, " + c.T(zelt::kStats) + " s, " + c.T(zelt::kItems) + " i, " +
         c.T(zelt::kExport) + " e, " + c.T(zelt::kDates) + " d1, " + c.T(zelt::kDates) +
         " d2 WHERE s.ForecastId = f.ForecastId AND s.ItemId = i.ItemId AND s.ExportId = e.ExportId AND "
         "f.Abs_Period = d1.Abs_Period AND e.Abs_Period_Orig = d2.Abs_Period";
}

// The latest origin beyond the fence T, and for each of the T origins before it the
// forecast made exactly T periods ahead.
std::string ForecastsTimeFence(const ViewContext& c) {
  const std::string fence = std::to_string(c.timeFence);
  const std::string exports = c.T(zelt::kExport);
  // The outer parenthesis opened here holds all the OR branches together. AND binds tighter than
  // OR, so without it each later branch would escape the join conditions and combine unrelated
  // rows.
  std::string sql = Forecasts(c, kForecastsTimeFence) +
                    " AND ((e.Abs_Period_Orig = (SELECT MAX(Abs_Period_Orig) FROM " + exports +
                    ") AND (f.Abs_Period - e.Abs_Period_Orig) > " + fence + ") ";
  // Each pass adds one earlier origin, counted back from the latest one. With a fence of 2 the
  // branches take the origins MAX - 1 and MAX - 2, both at lead time 2. A fence of 0 adds no
  // branch, which leaves the latest origin with lead times above 0.
  for (int k = 1; k <= c.timeFence; ++k) {
    sql += "OR (e.Abs_Period_Orig = (SELECT MAX(Abs_Period_Orig) - " + std::to_string(k) + " FROM " +
           exports + ") AND (f.Abs_Period - e.Abs_Period_Orig) = " + fence + ") ";
  }
  // This closes the group opened before the first branch.
  return sql + ") ";
}

std::string Items(const ViewContext& c) {
  return c.Head(kItems) + c.Keys("i") +
         "e.HierarchyId, i.Active, i.StartYear, i.StartPeriod, i.Ppy, i.Ppc, " +
         c.YearPeriod("e", "Abs_Period_Orig", "Create_Year", "Create_Period", Cast::Never) +
         "e.Last_User, e.Last_Updated FROM " + c.T(zelt::kItems) + " i, " + c.T(zelt::kExport) +
         " e WHERE i.ExportId = e.ExportId ORDER BY " + c.OrderKeys("i");
}

// The outlier row holds only the corrected value, so the original one is read from history by item
// and period together. Matching on the item alone would pair each outlier with the item's whole
// history.
std::string Outliers(const ViewContext& c) {
  return c.Head(kOutliers) + "d1.Description AS Origin, " + c.Keys("i") +
         "i.Description, d2.Description AS Hist_Date, h.Hist_Value AS Outlier, o.Corr_Value FROM " +
         c.T(zelt::kOutliers) + " o, " + c.T(zelt::kHistory) + " h, " + c.T(zelt::kItems) + " i, " +
         c.T(zelt::kDates) + " d1, " + c.T(zelt::kExport) + " e, " + c.T(zelt::kDates) +
         " d2 WHERE o.ExportId = e.ExportId AND o.ItemId = i.ItemId AND o.Abs_Period = h.Abs_Period AND "
         "o.ItemId = h.ItemId AND i.ItemId = h.ItemId AND e.Abs_Period_Orig = d1.Abs_Period AND "
         "o.Abs_Period = d2.Abs_Period";
}

// Keys can serve in the GROUP BY as well because it yields plain prefixed columns without aliases.
// Two items with equal keys, type and active flag form one group with count 2; if one is 'Y' and
// the other 'N', they form two groups of 1 and neither is listed.
std::string ItemsDupeCount(const ViewContext& c) {
  return c.Head(kItemsDupeCount) + c.Keys("i") + "i.ItemType, i.Active, COUNT(*) FROM " + c.T(zelt::kItems) +
         " i GROUP BY " + c.Keys("i") + "i.ItemType, i.Active HAVING COUNT(*) > 1";
}

std::string ItemsDupes(const ViewContext& c) {
  std::string sql = c.Head(kItemsDupes) + c.Keys("i") +
                    "i.ItemType, e.ExportComment, e.Last_Updated, e.Last_User FROM " + c.T(zelt::kItems) +
                    " i, " + c.T(zelt::kExport) + " e, " + c.T(kItemsDupeCount) +
                    " v WHERE i.ExportId = e.ExportId ";
  // The keys are the link between an item and its duplicate group, one condition per level. The
  // trailing space lets the next "AND" follow on.
  for (int n = 0; n < c.levels; ++n) {
    const std::string column = ItemIdColumnName(n);
    sql += "AND i." + column + " = v." + column + " ";
  }
  return sql;
}

std::string Export(const ViewContext& c) {
  return c.Head(kExport) +
         "e.ExportId, e.ExportComment, e.HierarchyId, u.Description AS Units, e.ProjectId, "
         "d.Description AS Origin, e.Last_Updated, e.Last_User FROM " +
         c.T(zelt::kExport) + " e, " + c.T(zelt::kUnits) + " u, " + c.T(zelt::kDates) +
         " d WHERE e.Abs_Period_Orig = d.Abs_Period AND e.UnitsId = u.UnitsId";
}

// An aggregate without GROUP BY returns exactly one row, so other views can join this one without
// multiplying their rows. While the export table is empty, that row holds NULL.
std::string Origin(const ViewContext& c) {
  return c.Head(kOrigin) + "MAX(Abs_Period_Orig) AS Max_Abs_Period_Orig FROM " + c.T(zelt::kExport);
}

std::string IntForecasts(const ViewContext& c) {
  return c.Head(kIntForecasts) + "d1.Description AS Origin, " + c.Keys("i") +
         "i.Description, d2.Description AS VTDate, f.IntStat, f.IntFC FROM " + c.T(zelt::kExport) + " e, " +
         c.T(zelt::kIntForecasts) + " f, " + c.T(zelt::kItems) + " i, " + c.T(zelt::kDates) + " d1, " +
         c.T(zelt::kDates) +
         " d2 WHERE i.ItemId = f.ItemId AND e.ExportId = f.ExportId AND e.Abs_Period_Orig = d1.Abs_Period "
         "AND "
         "f.Abs_Period = d2.Abs_Period";
}

} // namespace

// An id that doesn't belong to this group gives an empty string, as in InputViewSql and
// OverrideViewSql. A new view needs both its builder and a case here.
std::string HistoryViewSql(const ViewContext& c, int viewId) {
  switch (viewId) {
    case kHistory:
      return History(c);
    case kHistoryAudit:
      return Audit(c, kHistoryAudit, "h", "History_Records",
                   c.T(zelt::kHistory) + " h, " + c.T(zelt::kItems) + " i WHERE h.ItemId = i.ItemId");
    case kForecastsAudit:
      return Audit(c, kForecastsAudit, "f", "Forecast_Records",
                   c.T(zelt::kStats) + " s, " + c.T(zelt::kForecasts) + " f, " + c.T(zelt::kItems) +
                       " i WHERE s.ItemId = i.ItemId AND s.ForecastId = f.ForecastId");
    case kInput:
      return Input(c);
    case kRoadmap:
      return Roadmap(c);
    case kStatsRollup:
      return StatsRollup(c);
    case kStats:
      return Stats(c);
    case kOutput:
      return Output(c);
    case kProjectItems:
      return ProjectItems(c);
    case kForecasts:
      return Forecasts(c, kForecasts);
    case kForecastsTimeFence:
      return ForecastsTimeFence(c);
    case kItems:
      return Items(c);
    case kOutliers:
      return Outliers(c);
    case kItemsDupeCount:
      return ItemsDupeCount(c);
    case kItemsDupes:
      return ItemsDupes(c);
    case kExport:
      return Export(c);
    case kOrigin:
      return Origin(c);
    case kIntForecasts:
      return IntForecasts(c);
    default:
      return {};
  }
}

} // namespace vantrel::data::zelt_views
