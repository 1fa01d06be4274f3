// The window of the input data a project works on: its start and end (year and period) and
// the holdout of the last periods of that window, edited through the "Project Date Range"
// boxes, reset to the data's own range, and applied to the document: forecasts marked out
// of date, calculated rows moved to the new origin, archived forecasts and the waterfall
// cache emptied, inactive items flagged again.
#pragma once

#include <string>

namespace vantrel {

class CScriptDoc;

inline constexpr int ID_OPER_CHANGE_START_YEAR = 2969;
inline constexpr int ID_OPER_CHANGE_START_PERIOD = 2970;
inline constexpr int ID_OPER_CHANGE_END_YEAR = 2971;
inline constexpr int ID_OPER_CHANGE_END_PERIOD = 2972;
inline constexpr int IDM_MODEL_CHANGE_HOLDOUT = 2955;
inline constexpr int ID_OPER_CHANGE_RESET_DATES = 2976;

// The limits of the boxes.
inline constexpr int kDateRangeMinYear = 1;
inline constexpr int kDateRangeMaxYear = 10000;
inline constexpr int kDateRangeMinPeriod = 0;
inline constexpr int kDateRangeMaxPeriod = 10000;
inline constexpr int kDateRangeMaxHoldout = 100;

// What the boxes show: the window, the holdout and the labels of its first and last period.
struct ProjectDateBoxes {
  int startYear = 0, startPeriod = 0, endYear = 0, endPeriod = 0, holdout = 0;
  std::string startLabel, endLabel;
};
ProjectDateBoxes DescribeProjectDates(const CScriptDoc& doc);

// The date boxes: data read, items, not a collaboration child, forecasts not locked.
bool OnUpdateChangeProjectDates(const CScriptDoc& doc);
// Reset: data read, items, forecasts not locked, not a collaboration child (the data's
// range is the parent's to choose), and a window that differs from the data's range.
bool OnUpdateResetProjectDates(const CScriptDoc& doc);

// The boxes' values (each held to its box's limits first; period 0 is the last period of
// the year before, P + 1 the first of the next): the start held to the data's range, the
// end to the data's range and to no earlier than the start, the holdout to less than the
// window; then the range is applied. False when the command is not enabled.
bool OnChangeProjectDates(CScriptDoc& doc, int startYear, int startPeriod, int endYear, int endPeriod);
// A new holdout (0 .. 100, and less than the window), applied with the range.
bool OnChangeHoldout(CScriptDoc& doc, int holdout);
// The window back to the data's range with no holdout.
bool OnResetProjectDates(CScriptDoc& doc);
// Applies the window: the date caches emptied and, with `recompute`, the forecasts marked
// out of date and the row types, archived forecasts, inactive items, labels and views
// brought to the new origin (`previousOrigin`: the origin before the change). The waterfall
// cache is emptied either way.
void ChangeProjectDateRange(CScriptDoc& doc, bool recompute, int previousOrigin);

} // namespace vantrel
