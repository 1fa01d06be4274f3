// The finishing pass of a written report: the slot's column settings become the table's
// hidden rows and columns, cell colours and row order. It runs over the report-table
// operations of app/data/report_table; the column settings kept in the project file are
// translated into their filters here.
#pragma once

#include <map>

#include "app/core/settings/colour.h"
#include "app/data/report_table/column_filters.h"
#include "app/data/sheet/sheet_table.h"
#include "app/document/document/view_state/view_options.h"

namespace vantrel {

class CScriptDoc;

struct ColourScalePalette {
  Colour coldest = 0;
  Colour middle = 0;
  Colour hottest = 0;
};

// The palette of a colour-scale code: 2 to 6 the built-in ones, any other code the column's
// own colours.
ColourScalePalette PaletteOfScale(const ViewColumnSettings& settings);

// The filter the report-table operations apply for one column's settings.
app::ColumnFilter ToColumnFilter(const ViewColumnSettings& settings);

// Whether two column settings filter, sort and colour alike (app::ColumnFilter::Equals).
bool SameColumnFilter(const ViewColumnSettings& a, const ViewColumnSettings& b);

// Evaluates the setting's two conditions against the column's values (its value table, with
// the user's grouping when useLocale) and, when either was active, rewrites its values from
// their matches (and or or). False, the setting unchanged, when neither was active.
bool EvaluateCustomConditions(ViewColumnSettings& settings, const app::ColumnProfile& profile,
                              bool useLocale);

// Rewrites the values of every setting that carries a custom condition from the condition's
// matches among the column's distinct values.
void ApplyCustomConditions(std::map<int, ViewColumnSettings>& columns,
                           const std::map<int, app::ColumnProfile>& profiles);

// What the finishing pass changes in the record whose settings it applies: the column
// settings with their custom conditions evaluated, and the row maps (table row -> item,
// table row -> period) in the table's new row order.
struct FinishedReport {
  std::map<int, ViewColumnSettings> columns;
  std::map<int, int> rowItems;
  std::map<int, int> rowPeriods;
};

// The whole pass over the table by the given column settings (filters only when
// `applyFilter`), changing nothing else: the row maps go in with the table's rows and come
// back in their new order with the evaluated column settings.
FinishedReport FinishReportTable(const std::map<int, ViewColumnSettings>& columns, bool applyFilter,
                                 std::map<int, int> rowItems, std::map<int, int> rowPeriods,
                                 app::CSheetTable& table);

// The whole pass for the kind's slot: summaries of the columns it reads, custom conditions, the value and top
// filters (when the slot applies filters), colour scales and the multi-key sort. The slot
// takes the pass's changes (FinishedReport).
void FinishReport(CScriptDoc& doc, int kind, app::CSheetTable& table);

// Only the colour scales of the kind's columns.
void ApplyColourScales(CScriptDoc& doc, int kind, app::CSheetTable& table);

} // namespace vantrel
