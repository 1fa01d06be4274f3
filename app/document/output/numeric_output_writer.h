// The numeric output and the item report: every listed item's keys, attributes, facts,
// statistics and period values written into an output table in the layout of the project's
// output options - one row per item with a column per series and period, or (series rows)
// one row per chosen series with a column per period - with the heading row, year and item
// totals, the totals across items by record type and the vertical orientation.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "app/core/settings/report_options.h"
#include "app/data/sheet/sheet_table.h"
#include "app/data/workbook/numeric_output_text.h"
#include "app/document/document/reports/report_finishing.h"
#include "app/document/document/view_state/view_slot.h"

namespace vantrel {

class CScriptDoc;
class ReportWriterTable; // app/document/document/seams/report_writer_table.h

struct NumericOutputCall {
  bool itemReport = false;                // the item report's options and rules, else the numeric output's
  bool exportFlag = false;                // an export: no row map, finished only when ExportItems says so
  std::map<int, int>* rowItems = nullptr; // grid calls: final (1-based) row -> item index
  // Grid calls of a vertical output, where the items stand in columns: final column -> item
  // index (the row map is then empty).
  std::map<int, int>* columnItems = nullptr;
};

struct NumericOutputResult {
  // -1 when the transaction layout has no project database to lay out the rows (a message
  // says so), else 0.
  int status = 0;
  // What finishing the table by the view's settings changed in them (the custom conditions'
  // column settings, the row maps in the sorted order); set when this writer finished the
  // table. A window showing the output takes them into its record; a file output drops them.
  std::optional<FinishedReport> finished;
};

// Fills the table (from row 1 and column 1 on) with the items, in their order, by the
// settings of the view's record (kind 8, or 9 for the item report), which it only reads; the
// widths of the text outputs go to `widths`, by final column. Missing values become empty,
// "NA" or null-token cells, never a failure. In the transaction layout
// (UsesTransactionLayout) the project database lays out the rows; it finishes them into the
// record only when the output goes to a window (a row map is given).
NumericOutputResult WriteNumericOutput(CScriptDoc& doc, const CViewSlot& view, const std::vector<int>& items,
                                       app::CSheetTable& table, app::OutputColumnWidths& widths,
                                       const NumericOutputCall& call);

// The numeric output (never the item report) is laid out as the project database's
// numeric-output table, one row per item and period: when UseXactionLayout is on, and for
// the grid also when the output goes to a database (data modes 13 and 18).
bool UsesTransactionLayout(const CScriptDoc& doc, const NumericOutputCall& call);

// The earliest first forecast period of the listed items that have a fit window; INT_MAX
// when none has.
int GetEarliestForecastStart(const CScriptDoc& doc, const std::vector<int>& items);

// The numeric output is laid out in series rows (one row per chosen series) rather than in
// period columns.
bool UsesSeriesRows(const CScriptDoc& doc, bool itemReport);

// Rows each item takes: the chosen series rows and row types in the series-row layout (at
// least 1), else 1.
int CountRowsPerItem(const ReportOptions& options, bool seriesRows, int rowTypeCount, bool debugKeys);

// The numeric output writer under its name in a document's writer table, so the numeric
// output and the item report windows and exports reach it through WriteReport.
void RegisterNumericOutputWriter(ReportWriterTable& writers);

} // namespace vantrel
