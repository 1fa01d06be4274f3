// The cells of a sheet's data rows checked before the sheet is reshaped, while its rows and
// columns are still those of the source (apart from what sourceCells_ records), so that the
// messages name the cell a planner finds in the file.
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/data_manager/cvt_data_mgr.h"
#include "app/data/read_messages/read_messages.h"

namespace vantrel::app {

std::string CVTDataMgr::RowKeyText(const CSheetTable& sheet, int row, int keyCount) {
  ItemKey key;
  for (int j = 0; j < keyCount; ++j) {
    const SheetCell* cell = sheet.FindCell(row, sheet.GetFirstColumn() + j);
    key.emplace_back(cell != nullptr ? TrimWhiteSpace(cell->GetText()) : std::string_view());
  }
  return JoinKey(key);
}

bool CVTDataMgr::ScreenSheetCells(CSheetTable& sheet, int keyCount, int firstDataRow,
                                  const std::string& fileName) {
  const int firstCalendarColumn = sheet.GetFirstColumn() + keyCount + 1;
  const int firstValueColumn = firstCalendarColumn + kCalendarColumnCount;
  std::vector<CellKey> invalid;
  for (int row = firstDataRow; row <= sheet.GetLastRow(); ++row) {
    // A calendar cell without value is left to the layout's own rules (a failure in sorted
    // mode, an item without calendar in file order); one with a value must be supported,
    // since year x periods per year + period has to stay a period number.
    for (int field = 0; field < kCalendarColumnCount; ++field) {
      const int column = firstCalendarColumn + field;
      const SheetCell* cell = sheet.FindCell(row, column);
      if (!HasCellValue(cell)) continue;
      int value = 0;
      ReadCellInteger(cell, value, numberCharacters);
      if (IsSupportedCalendarValue(field, value)) continue;
      const std::string place =
          RowKeyText(sheet, row, keyCount) + " (" + sourceCells_.CellName(row, column) + ")";
      ReportFailure(CalendarFailureText(fileName, place, field, CellValueText(cell)));
      return false;
    }
    sheet.ForEachCellInRow(row, firstValueColumn, [&](int, int column, const SheetCell* cell) {
      if (ClassifyHistoryCell(cell, numberCharacters) != HistoryCell::Invalid) return;
      const std::string place = RowKeyText(sheet, row, keyCount) + " (" + fileName + ", " +
                                sourceCells_.CellName(row, column) + ")";
      AddDataWarning(Host(), datamsg::Format(datamsg::kValueNotNumber, {CellValueText(cell), place}));
      invalid.push_back(CellKey{row, column});
    });
  }
  for (const CellKey& key : invalid) sheet.PutCell(key.row, key.column, nullptr);
  return true;
}

} // namespace vantrel::app
