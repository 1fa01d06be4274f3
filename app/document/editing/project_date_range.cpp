// The project's date range.
#include "app/document/editing/project_date_range.h"

#include <algorithm>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/utilities/year_index.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/rows/calculated_row_origin.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/waterfall_cache.h"
#include "app/document/forecast/forecast_invalidation.h"
#include "app/document/navigation/navigator_labels.h"

namespace vantrel {
namespace {

constexpr int kMarkAllForecastsPending = 3;
constexpr int kHintDataChanged = 1;

// Puts year and period on one running scale, so periods can be compared and subtracted across
// years. With 12 periods, period 12 of 2020 is 24252 and period 1 of 2021 is 24253.
int Absolute(int year, int period, int periodsPerYear) { return year * periodsPerYear + period; }

// The bounds of the data as read, within which the project's window (firstYear to lastPeriod) must
// stay.
int DataStart(const ProjectCalendar& c) {
  return Absolute(c.readFirstYear, c.readFirstPeriod, c.periodsPerYear);
}
int DataEnd(const ProjectCalendar& c) { return Absolute(c.readLastYear, c.readLastPeriod, c.periodsPerYear); }
int WindowStart(const ProjectCalendar& c) { return Absolute(c.firstYear, c.firstPeriod, c.periodsPerYear); }
int WindowEnd(const ProjectCalendar& c) { return Absolute(c.lastYear, c.lastPeriod, c.periodsPerYear); }

// A positive number of periods per year is required before anything converts between running
// numbers and years.
bool HasDataAndItems(const CScriptDoc& doc) {
  return doc.GetProjectState() >= kStateDataRead && doc.GetMainItemCount() > 0 &&
         doc.Calendar().periodsPerYear > 0;
}

// The holdout leaves at least one period of the window to fit.
int ClampHoldout(const ProjectCalendar& c, int holdout) {
  // Both ends count, so 24 periods allow a holdout of at most 23 and a single period allows 0. The
  // inner maximum keeps the upper bound from falling below 0, which std::clamp does not permit.
  const int window = WindowEnd(c) - WindowStart(c) + 1;
  return std::clamp(holdout, 0, std::max(0, std::min(kDateRangeMaxHoldout, window - 1)));
}

// The holdout is limited after both ends are stored, because ClampHoldout reads them from the
// calendar. A window cut to 12 periods lowers a holdout of 12 to 11, or further if the fixed
// maximum is smaller.
void StoreWindow(ProjectCalendar& c, int start, int end) {
  std::tie(c.firstYear, c.firstPeriod) = YearAndPeriod(start, c.periodsPerYear);
  std::tie(c.lastYear, c.lastPeriod) = YearAndPeriod(end, c.periodsPerYear);
  c.Holdout = ClampHoldout(c, c.Holdout);
}

} // namespace

ProjectDateBoxes DescribeProjectDates(const CScriptDoc& doc) {
  const ProjectCalendar& c = doc.Calendar();
  ProjectDateBoxes boxes{c.firstYear, c.firstPeriod, c.lastYear, c.lastPeriod, c.Holdout, {}, {}};
  boxes.startLabel = GetPeriodLabel(doc, WindowStart(c));
  boxes.endLabel = GetPeriodLabel(doc, WindowEnd(c));
  return boxes;
}

bool OnUpdateChangeProjectDates(const CScriptDoc& doc) {
  return HasDataAndItems(doc) && CanModifyProject(doc);
}

bool OnUpdateResetProjectDates(const CScriptDoc& doc) {
  if (!OnUpdateChangeProjectDates(doc)) return false;
  const ProjectCalendar& c = doc.Calendar();
  // There is something to reset as soon as either end differs from the data or a holdout is set.
  return WindowStart(c) != DataStart(c) || WindowEnd(c) != DataEnd(c) || c.Holdout != 0;
}

bool OnChangeProjectDates(CScriptDoc& doc, int startYear, int startPeriod, int endYear, int endPeriod) {
  if (!OnUpdateChangeProjectDates(doc)) return false;
  ProjectCalendar& c = doc.Calendar();
  // Has to be read before the calendar changes, since the row types are later shifted from this
  // old origin.
  const int previousOrigin = GetForecastOriginPeriod(doc);
  const int ppy = c.periodsPerYear;
  const auto year = [](int y) { return std::clamp(y, kDateRangeMinYear, kDateRangeMaxYear); };
  const auto period = [](int p) { return std::clamp(p, kDateRangeMinPeriod, kDateRangeMaxPeriod); };
  const int first = DataStart(c);
  const int last = DataEnd(c);
  // Each box is limited by itself first, then the combined number to the data's range.
  const int start = std::clamp(Absolute(year(startYear), period(startPeriod), ppy), first, last);
  // An end before the start is moved up to it, so the window has at least one period: start 24250
  // with end 24240 gives 24250 for both.
  const int end = std::max(std::clamp(Absolute(year(endYear), period(endPeriod), ppy), first, last), start);
  StoreWindow(c, start, end);
  ChangeProjectDateRange(doc, true, previousOrigin);
  return true;
}

bool OnChangeHoldout(CScriptDoc& doc, int holdout) {
  if (!OnUpdateChangeProjectDates(doc)) return false;
  const int previousOrigin = GetForecastOriginPeriod(doc);
  // The window stays as it is, and a holdout too large for it is lowered rather than refused.
  doc.Calendar().Holdout = ClampHoldout(doc.Calendar(), holdout);
  ChangeProjectDateRange(doc, true, previousOrigin);
  return true;
}

bool OnResetProjectDates(CScriptDoc& doc) {
  if (!OnUpdateResetProjectDates(doc)) return false;
  ProjectCalendar& c = doc.Calendar();
  const int previousOrigin = GetForecastOriginPeriod(doc);
  // Cleared explicitly, because StoreWindow only limits the holdout and would keep one that fits.
  c.Holdout = 0;
  StoreWindow(c, DataStart(c), DataEnd(c));
  ChangeProjectDateRange(doc, true, previousOrigin);
  return true;
}

// Expects the calendar to hold the new dates already. Without recompute, only caches and the
// ribbon are refreshed, and previousOrigin is not used.
void ChangeProjectDateRange(CScriptDoc& doc, bool recompute, int previousOrigin) {
  doc.Views().ClearActiveItemCaches();
  if (recompute) {
    doc.SetModified(true);
    // Forecasts and row types are brought in line with the new dates before labels and views are
    // refreshed, so that the views draw the new state.
    MarkForecastsPending(doc, kMarkAllForecastsPending, true);
    ShiftRowTypesToOrigin(doc, previousOrigin);
    CItemHierarchy& mains = doc.MainHierarchy();
    mains.ClearArchivedForecasts();
    mains.UpdateInactiveItems();
    RefreshItemLabels(doc);
    if (const auto& views = doc.Services().views) {
      views->InvalidateGraphViews();
      views->UpdateView(-1, kHintDataChanged);
    }
  }
  // Archived forecasts by lead time are counted from the origin: a new origin reads them anew.
  InvalidateWaterfallCache(doc);
  // The frame, like the views above, may be absent, and the date change works without either.
  if (doc.Services().frame) doc.Services().frame->RefreshRibbon();
}

} // namespace vantrel
