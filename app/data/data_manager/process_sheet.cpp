// ProcessSheet: recognise the layout of a read sheet, normalise and check it, then collect
// sorted records or build the items in file order.
#include "app/core/settings/inival.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/data_manager/cvt_data_mgr.h"
#include "app/data/data_manager/sheet_values.h"
#include "app/data/read_messages/read_messages.h"
#include "platform/text/text_case.h"

namespace vantrel::app {

namespace {

constexpr std::string_view kDescription = "DESCRIPTION";
constexpr int kFirstVersionWithHeadings = 91;

bool IsNullOrEmpty(const std::string& text) { return text.empty() || platform::EqualsNoCase(text, "NULL"); }

// File-order mode: a blank or "NULL" group level takes the first named level below it (the
// item level never takes part), so the hierarchy has no empty levels in the middle.
void MoveBlankLevelsDown(CSheetTable& sheet, int keyCount) {
  const int c0 = sheet.GetFirstColumn();
  for (int row = sheet.GetFirstRow() + 1; row <= sheet.GetLastRow(); ++row) {
    for (int k = 0; k < keyCount - 2; ++k) {
      SheetCell* cell = sheet.FindCell(row, c0 + k);
      if (cell == nullptr || !IsNullOrEmpty(cell->text)) continue;
      for (int j = k + 1; j < keyCount - 1; ++j) {
        SheetCell* partner = sheet.FindCell(row, c0 + j);
        if (partner == nullptr || IsNullOrEmpty(partner->text)) continue;
        std::swap(cell->text, partner->text);
        break;
      }
    }
  }
}

// Cells that carry the old script layout (_GROUP/_END lines): one report per row.
bool RejectOldScriptLayout(const CSheetTable& sheet, DataManagerHost& host) {
  bool found = false;
  int reportedRow = INT_MIN;
  sheet.ForEachCell([&](int row, int, const SheetCell* cell) {
    if (row == reportedRow || cell == nullptr || !cell->IsText()) return;
    const std::string upper = platform::ToUpperText(cell->text);
    if (upper.rfind("_GROUP", 0) != 0 && upper != "_END") return;
    host.AddMessage(datamsg::Text(datamsg::kDataFormatInvalid), -1);
    host.AddMessage("   " + cell->text.str(), -1);
    reportedRow = row;
    found = true;
  });
  return found;
}

bool IsHole(const SheetCell* cell) {
  if (cell == nullptr || cell->kind == CellKind::None || cell->kind == CellKind::FormattedBlank) return true;
  return cell->IsText() && cell->text.empty();
}

// Key and calendar columns with a blank cell (or no cell at all): one report per column.
bool ReportHoles(const CSheetTable& sheet, int keyCount, DataManagerHost& host) {
  const int c0 = sheet.GetFirstColumn();
  const int r0 = sheet.GetFirstRow();
  bool any = false;
  for (int offset = 0; offset <= keyCount + 4; ++offset) {
    if (offset == keyCount) continue;
    const int column = c0 + offset;
    const int first = sheet.FirstRowInColumn(column);
    const int last = sheet.LastRowInColumn(column);
    int holeRow = -1;
    if (first < 0 || last < first) {
      holeRow = r0 + 1; // no cell at all: the first data row is where it is missing
    } else {
      for (int row = first; row <= last && holeRow < 0; ++row)
        if (IsHole(sheet.FindCell(row, column))) holeRow = row;
    }
    if (holeRow < 0) continue;
    const SheetCell* heading = sheet.FindCell(r0, column);
    const std::string columnName =
        heading != nullptr ? "'" + heading->GetText() + "'" : std::to_string(column);
    host.AddMessage("Error - column " + columnName + " contains blank or missing cell on or near row " +
                        std::to_string(holeRow + 1) + "\n",
                    -1);
    any = true;
  }
  return any;
}

// Sorted mode and a sheet without heading row (keyword or headless layout): a heading row
// with DESCRIPTION over the second column lets it be collected like every other layout.
void AddHeadingRow(CSheetTable& sheet) {
  const int r0 = sheet.GetFirstRow();
  sheet.InsertRows(r0, 1);
  sheet.SetText(r0, sheet.GetFirstColumn() + 1, std::string(kDescription));
}

} // namespace

int CVTDataMgr::ProcessSheet(CSheetTable& sheet, const std::string& sourcePathText, InputRecordMap& records,
                             InputRecordMap& side) {
  DataManagerHost& host = Host();
  const _inivalex& options = Options();
  const std::filesystem::path path(sourcePathText);
  const std::string fileName = path.filename().string();
  const std::string baseName = path.stem().string();
  const bool sorted = IsSortedMode();
  if (sheet.IsEmpty()) return 1;
  sourceCells_ = {};
  if (sheet.HasKnownLayout() && sheet.DetectLayout() == kLayoutVertical) {
    sheet.Transpose();
    sourceCells_.Transposed();
  }

  bool noDescription = false;
  if (orientation == kOrientationHorizontal || orientation == kOrientationVertical) {
    // The corner cell's row and column go; the column is the corner's even where the rows
    // below hold no cell in it (a reader stores no blank cells).
    const int cornerColumn = sheet.GetFirstColumn();
    sheet.DeleteRow(sheet.GetFirstRow());
    sheet.DeleteColumn(cornerColumn);
    sourceCells_.RowsAdded(-1);
    sourceCells_.ColumnsAdded(-1);
    noDescription = true;
  } else if (!sheet.FindInRow(kDescription, sheet.GetFirstRow(), 3)) {
    if (sheet.FindDescriptionRow(sheet.GetFirstColumn())) {
      sheet.Transpose();
      sourceCells_.Transposed();
    } else if (host.GetProjectVersion() < kFirstVersionWithHeadings &&
               sheet.IsColumnAllText(sheet.GetFirstColumn()) &&
               sheet.IsColumnAllText(sheet.GetFirstColumn() + 1)) {
      noDescription = true;
    } else {
      host.AddMessage(datamsg::Format(datamsg::kFieldNotFound, {std::string(kDescription), sourcePathText}),
                      -1);
      return 1;
    }
  }
  if (sheet.IsEmpty()) return 1;

  const int blankRows = sheet.RemoveBlankRows();
  const int blankColumns = sheet.RemoveBlankColumns();
  if (host.IsDebugMode()) {
    if (blankRows > 0)
      host.AddMessage("Warning - deleted " + std::to_string(blankRows) + " blank rows in '" + fileName + "'",
                      -1);
    if (blankColumns > 0)
      host.AddMessage(
          "Warning - deleted " + std::to_string(blankColumns) + " blank columns in '" + fileName + "'", -1);
  }

  // The key columns, DESCRIPTION (headless sheets: the second column) and the calendar come
  // first; a sheet that ends there has no history to read.
  int keyCount = noDescription ? 1 : sheet.FindDescriptionColumn();
  if (keyCount < 0 || sheet.GetLastColumn() - sheet.GetFirstColumn() - keyCount < kCalendarColumnCount + 1) {
    ReportFailure(datamsg::Format(datamsg::kNoValueColumns, {fileName}));
    return 1;
  }
  if (!ScreenSheetCells(sheet, keyCount, sheet.GetFirstRow() + (noDescription ? 0 : 1), fileName)) return 1;

  // Keyword and headless sheets are collected like the other layouts in sorted mode.
  if (noDescription && sorted) {
    AddHeadingRow(sheet);
    sourceCells_.RowsAdded(1);
    const bool ok = CollectItemRecords(sheet, false, records, side, columnNames, sourcePathText);
    columnNamesCopy = columnNames;
    return ok ? 0 : 1;
  }

  const bool isLong = !noDescription && sheet.GetLastColumn() - sheet.GetFirstColumn() - keyCount == 5;
  CSheetTable converted;
  CSheetTable* work = &sheet;
  if (isLong) {
    if (sorted) {
      bool ok = false;
      if (options.InclFileGrp != 0) {
        InputRecordMap temporary;
        std::vector<std::string> names;
        ok = CollectItemRecords(sheet, true, temporary, side, names, sourcePathText);
        for (auto& [key, record] : temporary) {
          ItemKey prefixed{fileName};
          prefixed.insert(prefixed.end(), key.begin(), key.end());
          records[prefixed] = record;
        }
        columnNames.push_back(datamsg::Text(datamsg::kHeadingSource));
        columnNames.insert(columnNames.end(), names.begin(), names.end());
      } else {
        ok = CollectItemRecords(sheet, true, records, side, columnNames, sourcePathText);
      }
      columnNamesCopy = columnNames;
      return ok ? 0 : 1;
    }
    if (!ConvertLongTable(sheet, converted)) return 1;
    sheet.Clear();
    work = &converted;
  }

  bool namesBuilt = noDescription;
  if (!noDescription) {
    work->TrimTextCells();
    if (work->FillDownGroupColumns() != 0) {
      host.AddMessage(datamsg::Text(datamsg::kDataFormatInvalid), -1);
      host.AddMessage(datamsg::Text(datamsg::kBlankAttributeCell), -1);
      return 1;
    }
    keyCount = work->FindDescriptionColumn();
    if (!sorted) MoveBlankLevelsDown(*work, keyCount);
    if (options.InclFileGrp != 0 && !work->IsEmpty()) {
      const int c0 = work->GetFirstColumn();
      work->InsertColumns(c0, 1);
      sourceCells_.ColumnsAdded(1);
      work->SetText(work->GetFirstRow(), c0, datamsg::Text(datamsg::kHeadingSource));
      for (int row = work->GetFirstRow() + 1; row <= work->GetLastRow(); ++row)
        work->SetText(row, c0, baseName);
      keyCount = work->FindDescriptionColumn();
    }
    if (sorted) {
      const bool ok = CollectItemRecords(*work, isLong, records, side, columnNames, sourcePathText);
      columnNamesCopy = columnNames;
      return ok ? 0 : 1;
    }
  }
  return BuildFromSheet(*work, keyCount, isLong, namesBuilt, fileName);
}

int CVTDataMgr::BuildFromSheet(CSheetTable& work, int keyCount, bool isLong, bool namesBuilt,
                               const std::string& fileName) {
  DataManagerHost& host = Host();
  const _inivalex& options = Options();
  const bool noDescription = namesBuilt;
  const std::vector<int>& selection = host.GetLevelSelection();
  if (noDescription) keyCount = 1;
  int hierarchyColumns = keyCount;
  if (!noDescription) {
    if (!selection.empty()) {
      const int n = static_cast<int>(selection.size());
      const int c0 = work.GetFirstColumn();
      work.InsertColumns(c0, n);
      for (int i = 0; i < n; ++i) work.SwapColumns(c0 + i, c0 + selection[static_cast<size_t>(i)] + n);
      work.DeleteColumns(c0 + n, c0 + n + keyCount - 1);
      work.RecomputeBounds();
      work.SortRowsByLeadingCells(n);
      hierarchyColumns = n;
    } else {
      columnNames = work.GetHeaderNames(keyCount);
      namesBuilt = true;
    }
  }
  if (RejectOldScriptLayout(work, host)) return 1;

  // Holes are looked for before the key columns are copied as attributes, so the columns
  // examined are the key and the four calendar columns.
  if ((options.ReportWarnings != 0 || host.IsDebugMode()) && ReportHoles(work, hierarchyColumns, host))
    return 1;
  std::map<int, CellValue> dates;
  const int c0 = work.GetFirstColumn();
  if (namesBuilt) {
    // The key values also serve as the items' attribute columns.
    work.InsertColumns(c0 + keyCount + 1, keyCount);
    for (int k = 0; k < keyCount; ++k) work.CopyColumn(c0 + k, c0 + k + keyCount + 1);
  }
  if (options.UserDateLabels != 0) work.GetHeaderValues(dates);

  CSheetTable grouped;
  if (const int result = work.BuildGroupedSheet(hierarchyColumns, grouped, columnNamesCopy, noDescription);
      result != 0)
    return result;
  return BuildItemsInFileOrder(grouped, isLong, selection.empty(), keyCount, dates, fileName);
}

} // namespace vantrel::app
