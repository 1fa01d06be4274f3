// The additional rows: the values of the project's shown row types (external data, calculated
// rows and the other value rows) for the item, period by period, two columns per row type in
// blocks that wrap as the converted forecast's do.
#include <algorithm>
#include <set>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/cell_value.h"
#include "app/core/items/item.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/row_catalogue.h"
#include "app/document/document/rows/row_set_maintenance.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/row_definitions.h"
#include "app/document/reports/detail_sections_fill.h"
#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/report_section_string_ids.h"
#include "platform/strings/string_ids.h"

namespace vantrel::details {
namespace {

namespace ids = platform;

constexpr int kCalculatedKind = 4;

// The statistical forecast, converted, override-editor and override rows have sections of
// their own.
bool IsListedKind(int kind) { return kind != 1 && kind != 2 && kind != 5 && kind != 9; }

// Kinds whose values the hierarchy gives the item.
bool HasItemValues(int kind) { return kind == 3 || kind == 6 || kind == 7 || kind == 8; }

// A row defined at its level applies to an item of that level, to any level when defined for
// every level, below its level when it disaggregates and above it when it aggregates; a group
// takes only rows that aggregate.
bool AppliesTo(const ExtType& type, int level, bool group) {
  const bool atLevel = type.HierLevel == level || type.HierLevel == -1 ||
                       (type.HierLevel < level && type.Disaggregate) ||
                       (type.HierLevel > level && type.Aggregable != 0);
  return atLevel && (!group || type.Aggregable != 0);
}

// The cell of the row type at the period.
void WriteRowCell(ReportSheetPen& pen, int row, int column, int index, const ExtType& type, int period,
                  bool reordered, int level, bool group) {
  const SheetLook plain = ReportPlainLook();
  if (reordered && !IsShownAtLevel(pen.Doc(), type)) {
    pen.Missing(row, column);
    return;
  }
  const bool calculated = type.kind == kCalculatedKind;
  if (calculated && !type.HasEntry(period)) return;
  if (!AppliesTo(type, level, group)) {
    pen.Missing(row, column);
    return;
  }
  if (!HasItemValues(type.kind) && !calculated) return;
  const CellValue value =
      pen.Doc().MainHierarchy().GetRowValue(index, ToRowDefinition(type, type.index), period);
  if (value.bError) {
    if (calculated) pen.Text(row, column, "ERR", plain);
    return;
  }
  if (value.bNotAvailable || value.value == kMissingValue) return;
  pen.Number(row, column, value.value, pen.Decimals());
}

} // namespace

void WriteAdditionalRows(ReportSheetPen& pen, int& row, int index, const CItem& item) {
  CScriptDoc& doc = pen.Doc();
  pen.Text(row, kReportTitleCol, Text(ids::kIdsAdditionalRowsTitle), ReportTitleLook());
  int blockRow = row + 2;
  ExtTypeTable types = GetAllRowTypes(doc);
  types.Sort();
  const std::set<std::string> shown = GetDisplayedRowNames(doc);
  const bool reordered = !doc.ProjectSettings().IsIdentityAttributeMap();
  const CItemHierarchy& hierarchy = doc.MainHierarchy();
  const int level = hierarchy.GetLevel(index);
  const bool group = item.line.nKind == kLineGroup;
  const int first = item.GetFirstForecastPeriod();
  const int last = hierarchy.GetLastForecastPeriod(index);
  constexpr int kFirstRowCol = kReportSubLabelCol + 1;
  const int lastColumn = pen.Sheet().ColumnCount();
  int column = kFirstRowCol;
  int lastWritten = row;
  bool headed = false;
  for (const ExtType& type : types) {
    if (!IsListedKind(type.kind) || !shown.contains(type.name)) continue;
    if (column + 1 > lastColumn) {
      blockRow = lastWritten + 2;
      column = kFirstRowCol;
      headed = false;
    }
    if (!headed) pen.Text(blockRow, kReportLabelCol, Text(ids::kIdsWordDate), ReportTitleLook());
    headed = true;
    pen.Text(blockRow, column, CellText(type.name), ReportTitleLook());
    int r = blockRow + 1;
    for (int period = first; period <= last; ++period, ++r) {
      pen.Text(r, kReportSubLabelCol, GetPeriodLabel(doc, period), ReportValueLook());
      WriteRowCell(pen, r, column + 1, index, type, period, reordered, level, group);
    }
    lastWritten = std::max(lastWritten, r - 1);
    column += 2;
  }
  row = std::max(lastWritten, row + 1) + 1;
}

} // namespace vantrel::details
