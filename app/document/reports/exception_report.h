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
class ReportWriterTable; // app/document/document/seams/report_writer_table.h

// Scores of the closest-series column: absolute distance -> series name.
using ClosestSeriesScores = std::multimap<double, std::string>;

// "NA" for no scores, the one name for one, else the lowest score's name, or "Tied score"
// when the two lowest are equal.
std::string GetLowestScoreName(const ClosestSeriesScores& scores);

// Forecasts versus history (exception type 0, view kind 7): the compared forecast series
// against the history one lag earlier, per period or as window totals.
void WriteVsHistoryExceptions(CScriptDoc& doc, const std::vector<int>& items, app::CSheetTable& table,
                              std::map<int, int>& rowItems, std::map<int, int>& rowPeriods);

// Archived forecasts versus the actual history (type 3, view kind 18): the forecasts
// archived one lead time before each period of the window against the history there.
void WriteAccuracyExceptions(CScriptDoc& doc, const std::vector<int>& items, app::CSheetTable& table,
                             std::map<int, int>& rowItems, std::map<int, int>& rowPeriods);

// Forecasts versus archive (type 4, view kind 17): the current forecast against the
// forecasts stored at earlier origins.
void WriteVsArchiveExceptions(CScriptDoc& doc, const std::vector<int>& items, app::CSheetTable& table,
                              std::map<int, int>& rowItems, std::map<int, int>& rowPeriods);

// Custom (type 7, view kind 19): the chosen series against the custom comparison rows.
void WriteCustomExceptions(CScriptDoc& doc, const std::vector<int>& items, app::CSheetTable& table,
                           std::map<int, int>& rowItems, std::map<int, int>& rowPeriods);

// Waterfall (type 5, view kind 20): the accuracy of the archived forecasts of one lead time
// per item and judged kind; the end-position and component analyses judge every group.
void WriteWaterfallExceptions(CScriptDoc& doc, int scope, app::CSheetTable& table,
                              std::map<int, int>& rowItems, std::map<int, int>& rowPeriods);

// FVA global (type 9, view kind 22): per item and process step, the step's forecast of the
// origin one lead time ahead, its error and the value added over the earlier steps.
void WriteFvaExceptions(CScriptDoc& doc, const std::vector<int>& items, app::CSheetTable& table,
                        std::map<int, int>& rowItems, std::map<int, int>& rowPeriods);

// The project's FVA step list: naive, original (debug keys only), statistical, baseline,
// inherited overrides and the override rows (unless the per-period override mode is on),
// forecast; the step set holds the same names.
void FillForecastRowNames(CScriptDoc& doc);

// Registers the exception writers built here in a document's writer table.
void RegisterExceptionReportWriters(ReportWriterTable& writers);

} // namespace vantrel
