// Product mappings read from a workbook: per row a target item, a source item, the source's
// period range, an allocation factor and two flags.
#include "app/document/imports/product_mappings/product_mapping_workbook.h"

#include <algorithm>

#include "app/core/settings/app_settings.h"
#include "app/document/document/hierarchy_item_collection.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/imports/import_helpers.h"
#include "app/document/imports/sheets/import_support.h"
#include "app/document/imports/sheets/sheet_reader.h"
#include "platform/strings/string_ids.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// A column stays -1 when its heading is absent. The cell readers take a negative column as a
// missing cell, so a workbook without ALLOC or TOPDOWN still reads, with the defaults of
// MappingRow.
struct MappingColumns {
  int begin = -1;
  int end = -1;
  int alloc = -1;
  int setFhToZero = -1;
  int topDown = -1;
};

// A row is kept only once both items are found. A begin or end of 0 means no usable period was
// given.
struct MappingRow {
  int target = -1;
  int source = -1;
  KeyPath sourcePath;
  int begin = 0;
  int end = 0;
  double alloc = 1.0;
  bool setFhToZero = false;
  bool topDown = false;
};

// A period cell: a label (or date) through the document, a number as the period itself;
// values below 1 are ignored (0).
int ReadPeriodCell(const CScriptDoc& doc, const app::CSheetTable& table, int row, int column) {
  const app::SheetCell* cell = column < 0 ? nullptr : table.FindCell(row, column);
  if (cell == nullptr) return 0;
  // The cast drops any fraction, so a numeric 3.9 becomes period 3, while 0.9 becomes 0 and counts
  // as no period.
  const int period =
      cell->IsNumber() ? static_cast<int>(cell->GetNumber(false, {})) : GetCellPeriod(doc, cell);
  return period >= 1 ? period : 0;
}

// Numbers and number texts are on when non-zero; a cell of any other kind is on.
bool ReadFlagCell(const app::CSheetTable& table, int row, int column) {
  const app::SheetCell* cell = column < 0 ? nullptr : table.FindCell(row, column);
  if (cell == nullptr) return false;
  if (cell->IsNumber() || cell->IsText()) return cell->GetNumber(true, table.GetNumberCharacters()) != 0.0;
  return true;
}

} // namespace

// The search ignores case and does not stop at the first hit, so the rightmost match wins: with
// "END" in column 8 and "End date" in column 9 the result is 9. Without a match it is -1.
int FindHeadingByPrefix(const app::CSheetTable& table, int row, int firstColumn, const std::string& name) {
  int found = -1;
  for (int column = firstColumn; column <= table.GetLastColumn(); ++column) {
    if (platform::StartsWithNoCase(CellDisplayText(table, row, column), name)) found = column;
  }
  return found;
}

// Works in two passes: the first collects usable rows and drops the others with a message, the
// second clips periods, sums volumes and appends to mappings without clearing it. Each accepted
// row gives its own mapping with one source, so a target named on two rows gets two mappings. An
// empty sheet counts as read.
bool ReadProductMappingWorkbook(CScriptDoc& doc, const std::string& path,
                                std::vector<ProductMapping>& mappings) {
  const int levels = GetLevelCount(doc);
  app::CSheetTable table;
  // ReadExcelSheet can write a chosen file name into its path argument, so it works on a copy and
  // the caller's path stays unchanged.
  std::string readPath = path;
  if (!ReadExcelSheet(doc, doc.Settings()->Paths.ExtDataDirectory, readPath, table, 2 * levels, false))
    return false;
  if (table.IsEmpty()) return true;
  table.CountNullCells(2 * levels);
  const int header = table.GetFirstRow();
  // With 3 levels and first column 1, the target path takes columns 1 to 3, the source path 4 to
  // 6, and value headings are searched from 7.
  const int firstColumn = table.GetFirstColumn();
  // The value columns follow the two paths: an attribute heading such as "Endmarket" must
  // not be taken for END.
  const int valueColumns = firstColumn + 2 * levels;
  MappingColumns columns;
  columns.begin = FindHeadingByPrefix(table, header, valueColumns, "BEGIN");
  columns.end = FindHeadingByPrefix(table, header, valueColumns, "END");
  columns.alloc = FindHeadingByPrefix(table, header, valueColumns, "ALLOC");
  columns.setFhToZero = FindHeadingByPrefix(table, header, valueColumns, "SET_FH_TO_ZERO");
  columns.topDown = FindHeadingByPrefix(table, header, valueColumns, "TOPDOWN");

  std::vector<MappingRow> rows;
  for (int row = header + 1; row <= table.GetLastRow(); ++row) {
    MappingRow entry;
    const KeyPath targetPath = ReadRowKeyPath(doc, table, row, firstColumn, levels);
    entry.target = doc.MainItems().FindItemByPath(targetPath);
    if (entry.target < 0) {
      doc.AddMessage(ImportText(platform::kIdsItemNotInHierarchy, {JoinPath(targetPath)}));
      continue;
    }
    entry.sourcePath = ReadRowKeyPath(doc, table, row, firstColumn + levels, levels);
    entry.source = doc.MainItems().FindItemByPath(entry.sourcePath);
    if (entry.source < 0) {
      doc.AddMessage(ImportText(platform::kIdsItemNotInHierarchy, {JoinPath(entry.sourcePath)}));
      continue;
    }
    // A group target is refused only while it is active and ProdMappingMode is 0; an inactive
    // group, or another mode, lets the row through.
    const CItem* target = doc.GetItem(entry.target);
    if (target != nullptr && target->line.nKind == kLineGroup && !target->bInactive &&
        doc.Options().ProdMappingMode == 0) {
      doc.AddMessage(ImportText(platform::kIdsGroupMappingNotAllowed, {JoinPath(targetPath)}), entry.target);
      continue;
    }
    entry.begin = ReadPeriodCell(doc, table, row, columns.begin);
    entry.end = ReadPeriodCell(doc, table, row, columns.end);
    // A value of -9999 means missing and leaves the factor at 1.0, as an absent column or cell
    // does.
    if (const app::SheetCell* cell = columns.alloc < 0 ? nullptr : table.FindCell(row, columns.alloc)) {
      const double value = cell->GetNumber(true, table.GetNumberCharacters());
      if (value != -9999.0) entry.alloc = value;
    }
    entry.setFhToZero = ReadFlagCell(table, row, columns.setFhToZero);
    entry.topDown = ReadFlagCell(table, row, columns.topDown);
    rows.push_back(std::move(entry));
  }

  const int projectFirst = doc.Calendar().FirstHistoricPeriod();
  const int projectLast = doc.Calendar().LastHistoricPeriod();
  for (const MappingRow& entry : rows) {
    const CItem& source = *doc.GetItem(entry.source);
    const int sourceFirst = source.GetFirstHistoryPeriod(false);
    const int sourceLast = source.GetLastHistoryPeriod(false);
    ProductMappingSource mapped;
    mapped.nItem = entry.source;
    mapped.path = entry.sourcePath;
    mapped.dAlloc = entry.alloc;
    // The range is clipped to the source's own history: BEGIN 5 and END 20 over a history of 8 to
    // 15 give 8 to 15, while 10 to 12 stays as given. An end not given starts from the project's
    // historic range and is clipped the same way.
    mapped.nBegin = entry.begin >= 1 ? entry.begin : projectFirst;
    if (sourceFirst >= mapped.nBegin) mapped.nBegin = sourceFirst;
    mapped.nEnd = entry.end >= 1 ? entry.end : projectLast;
    if (mapped.nEnd >= sourceLast) mapped.nEnd = sourceLast;
    // BEGIN or END 0 takes the source's whole history.
    const int from = entry.begin == 0 || entry.end == 0 ? sourceFirst : mapped.nBegin;
    const int to = entry.begin == 0 || entry.end == 0 ? sourceLast : mapped.nEnd;
    // Both ends are included. Missing periods are skipped because adding -9999 would distort the
    // volume, and nothing is added when from lies after to.
    for (int period = from; period <= to; ++period) {
      const double value = source.GetHistoryValueWithMapped(period);
      if (value != -9999.0) mapped.dVolume += value;
    }
    ProductMapping mapping(entry.target);
    mapping.bSetFhToZero = entry.setFhToZero ? 1 : 0;
    mapping.bTopDown = entry.topDown ? 1 : 0;
    mapping.sources.emplace(entry.source, std::move(mapped));
    mappings.push_back(std::move(mapping));
  }
  return true;
}

} // namespace vantrel
