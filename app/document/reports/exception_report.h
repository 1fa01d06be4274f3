// The exception reports: for every item of the scope, compared series side by side with a
// reference value, one row per period or one row of window totals per item, so that a
// planner can find the few items whose forecasts stray. The report frame (WriteReport)
// collects the scope and finishes the table; the writers here fill it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/data/sheet/sheet_table.h"

namespace vantrel {

class CScriptDoc;

// Scores of the closest-series column: absolute distance -> series name.
using ClosestSeriesScores = std::multimap<double, std::string>;

// "NA" for no scores, the one name for one, else the lowest score's name, or "Tied score"
// when the two lowest are equal.
std::string GetLowestScoreName(const ClosestSeriesScores& scores);

// Forecasts versus history (exception type 0, view kind 7): the compared forecast series
// against the history one lag earlier, per period or as window totals.
void WriteVsHistoryExceptions(CScriptDoc& doc, const std::vector<int>& items, app::CSheetTable& table,
                              std::map<int, int>& rowItems, std::map<int, int>& rowPeriods);

// Registers the exception writers built here with the report frame.
void RegisterExceptionReportWriters();

} // namespace vantrel
