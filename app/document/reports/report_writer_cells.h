// Cells the outlier, product-mapping and item comments writers write alike: texts, numbers
// and period labels with the widths text outputs reserve, the comment cells of an item, and
// the items of a report's scope.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/document/document/reports/report_row_cells.h"
#include "app/document/document/seams/forecast_steps.h" // kScopeAllItems
#include "platform/time/ole_date.h"

namespace vantrel {

class CScriptDoc;
class CItem;
struct CViewSlot;

inline constexpr int kScopeOfSlot = 10;
inline constexpr int kDecimalCellWidth = 100;

// The kind's slot, made when the document has none yet.
CViewSlot& ReportSlot(CScriptDoc& doc, int kind);

// The items of the scope (10: the slot's own), with the slot's include-discontinued switch,
// down to `depth` (-1 any).
std::vector<int> CollectReportItems(CScriptDoc& doc, const CViewSlot& slot, int scope, int depth);

// Row 1 from column 1: the headings as text cells.
void WriteHeadingRow(ReportRowTarget target, const std::vector<std::string>& headings);

app::SheetCell& PutTextCell(ReportRowTarget& target, const std::string& text, int width = 0);
app::SheetCell& PutNumberCell(ReportRowTarget& target, double value, int decimals,
                              int width = kDecimalCellWidth);
app::SheetCell& PutIntegerCell(ReportRowTarget& target, int value, int width = 0);
// The period's label, carrying the period so that the column sorts by period.
app::SheetCell& PutPeriodCell(const CScriptDoc& doc, ReportRowTarget& target, int period);

// The local date and time of a UTC time as a date cell; the column stays empty for a time
// that is not valid or 0.
void PutLocalDateCell(ReportRowTarget& target, const platform::OleDate& utc);
// The "NA" cell (not-applicable mark) and the "ERR" cell (error mark).
app::SheetCell& PutNotApplicableCell(ReportRowTarget& target);
app::SheetCell& PutErrorCell(ReportRowTarget& target);
// A yes or a no cell.
app::SheetCell& PutYesNoCell(ReportRowTarget& target, bool yes);

// The comments yes/no cell and the first comment's one-line text, each when the slot asks.
void WriteCommentCells(const CViewSlot& slot, ReportRowTarget& target, const CItem* item);

// The cells that start an item's row: its names over `levels` levels, the status, attribute,
// description, Pareto and comment cells as the slot of the kind asks.
void WriteItemRowPrefix(CScriptDoc& doc, int kind, const CViewSlot& slot, const std::vector<int>& attributes,
                        int levels, int index, const CItem& item, ReportRowTarget& target);

} // namespace vantrel
