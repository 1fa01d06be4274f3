// The family fills of the model-details section and what they share: each takes the row
// and column cursors and the item, writes its family's table and leaves the row cursor
// below its last line.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/document/reports/report_sheet_pen.h"

namespace vantrel {

class CDynRegrTerm;
class CItem;
class CModel;
class CScriptDoc;
struct ReportOptions;

namespace details {

void FillExSmDetails(ReportSheetPen& pen, int& row, int& column, int itemIndex, const CItem& item);
void FillBoxJDetails(ReportSheetPen& pen, int& row, int& column, const CItem& item);
void FillCrostonDetails(ReportSheetPen& pen, int& row, int& column, const CItem& item);
void FillDiscreteDetails(ReportSheetPen& pen, int& row, int& column, const CItem& item);
void FillCurveFitDetails(ReportSheetPen& pen, int& row, int& column, const CItem& item);
void FillAnalogyDetails(ReportSheetPen& pen, int& row, int& column, const CItem& item);
void FillBassDetails(ReportSheetPen& pen, int& row, int& column, const CItem& item);
void FillMachLearnDetails(ReportSheetPen& pen, int& row, int& column, const CItem& item);
void FillDynRegrDetails(ReportSheetPen& pen, int& row, int& column, const CItem& item);
void FillComponentDetails(ReportSheetPen& pen, int& row, int& column, int itemIndex, const CItem& item);

// Indexes by position in the cycle (from 1), three or four per row after a label of the row's
// positions, from column 5 two columns apart; `count` positions, "NA" where one is missing.
void WriteIndexBlock(ReportSheetPen& pen, int& row, int column, const CItem& item, int ppc, int count,
                     const std::map<int, double>& indexes);

// The conclusion of a test battery: a suggestion to add the best eligible candidate (largest
// test value, then probability) when its probability is above 0.99, else the battery's
// success message; empty without an eligible candidate.
std::string BatteryConclusion(const std::vector<CDynRegrTerm>& candidates, bool dynamics);

// The text of the string id.
std::string Text(int id);
// The first "%d" of the string replaced by the number.
std::string WithInteger(int id, long long number);
// The first "%s" of the string replaced by the text.
std::string WithText(int id, const std::string& text);
// The string's "%3.1f" replaced by the percentile with one decimal, "%%" by "%".
std::string WithPercentile(int id, double percentile);
// Tabs and line breaks become blanks; a text longer than a cell shows is cut with "…".
std::string CellText(const std::string& text);

// Style 3 or 4, or the custom style with "InclModelDetails" 4: the full family tables.
bool ShowsFullDetails(const ReportOptions& report);
// The project's "ModelPrecision" significant digits (4 when not set).
int ModelPrecision(const CScriptDoc& doc);
// The name the project's event-code map holds for the code; else "Event code" and the code
// rounded to 6 decimals, or "No events" for code 0.
std::string EventCodeLabel(const CScriptDoc& doc, double code);
// The row belongs to the helper series of that name (the view's row-to-item map) when the
// project has one; false when it has none.
bool LinkRowToHelper(ReportSheetPen& pen, int row, const std::string& name);

// "Box-Jenkins", "Dynamic regression" or the simple methods' description; empty for the
// other families.
std::string ModelParameterText(const CModel& model);
// The power transform's text; empty for power 1.
std::string ModelPowerText(const CModel& model, const CScriptDoc& doc);

// The number of rows a family table writes at most; further entries are left out.
inline constexpr int kMaxTableRows = 2000;

} // namespace details
} // namespace vantrel
