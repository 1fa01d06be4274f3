// The converted forecast: the item's forecast period by period in every units definition of
// the project besides its own units, two columns each, in blocks that wrap below one another when the
// report's columns run out.
#include <algorithm>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/reports/detail_sections_fill.h"
#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/report_section_string_ids.h"
#include "platform/strings/row_catalogue_string_ids.h"
#include "platform/strings/string_ids.h"

namespace vantrel::details {
namespace {

namespace ids = platform;

// The block's heading: the date label on its first row, the units label one row above.
void WriteBlockHeading(ReportSheetPen& pen, int blockRow) {
  pen.Text(blockRow, kReportLabelCol, Text(ids::kIdsWordDate), ReportTitleLook());
  pen.Text(blockRow - 1, kReportLabelCol + 2, Text(ids::kIdsUnitsOfMeasure), ReportTitleLook());
}

} // namespace

void WriteConvertedForecast(ReportSheetPen& pen, int& row, int index, const CItem& item) {
  CScriptDoc& doc = pen.Doc();
  pen.Text(row, kReportTitleCol, Text(ids::kIdsRowCategoryConverted), ReportTitleLook());
  int blockRow = row + 3;
  // Definition 0 is the project's own units, which the forecast section shows.
  const std::vector<ExtType>& units = doc.ProjectSettings().Rows(kRowUnits).rows;
  if (units.size() < 2) {
    row += 2;
    return;
  }
  const int first = item.GetFirstForecastPeriod();
  const int last = doc.MainHierarchy().GetLastForecastPeriod(index);
  constexpr int kFirstUnitsCol = kReportSubLabelCol + 1;
  const int lastColumn = pen.Sheet().ColumnCount();
  int column = kFirstUnitsCol;
  int lastWritten = blockRow;
  WriteBlockHeading(pen, blockRow);
  for (std::size_t u = 1; u < units.size(); ++u) {
    if (column + 1 > lastColumn) {
      blockRow = lastWritten + 2;
      column = kFirstUnitsCol;
      WriteBlockHeading(pen, blockRow);
    }
    pen.Text(blockRow, column, CellText(units[u].name), ReportTitleLook());
    int r = blockRow + 1;
    for (int period = first; period <= last; ++period, ++r) {
      pen.Text(r, kReportSubLabelCol, GetPeriodLabel(doc, period), ReportValueLook());
      if (!item.HasSeriesValue(kSeriesAdjusted, period) ||
          item.GetSeriesValue(kSeriesAdjusted, period, true) == kMissingValue)
        continue;
      // An end item without a factor for the definition has no value in it ("NA"), not 0.
      const int unitsIndex = static_cast<int>(u);
      const bool noFactor =
          item.IsDefinedEndItem() && item.GetUnitFactor(unitsIndex, period) == kMissingValue;
      pen.Number(r, column + 1,
                 noFactor ? kMissingValue
                          : doc.MainHierarchy().GetAggregateValue(index, kSeriesAdjusted, period, unitsIndex),
                 pen.Decimals());
    }
    lastWritten = std::max(lastWritten, r - 1);
    column += 2;
  }
  row = lastWritten + 1;
}

} // namespace vantrel::details
