#include "app/data/workbook/kit_workbook.h"

#include <algorithm>
#include <vector>

namespace vantrel::app {

namespace wb = platform::workbook;

namespace {

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

std::unique_ptr<SheetCell> EmptyCell() {
  auto cell = std::make_unique<SheetCell>(std::string());
  cell->Reset();
  return cell;
}

} // namespace

int FindSheetIndexByName(const KitWorkbook& holder, std::string_view name) {
  if (!holder.book) return -1;
  for (int i = 0; i < holder.book->SheetCount(); ++i) {
    const std::string& sheetName = holder.book->GetSheet(i)->Name();
    if (!sheetName.empty() && EqualIgnoringAsciiCase(sheetName, name)) return i;
  }
  return -1;
}

bool CollectSheetNames(const KitWorkbook& holder, std::set<std::string>& names) {
  names.clear();
  if (!holder.book) return false;
  for (int i = 0; i < holder.book->SheetCount(); ++i) {
    const std::string& name = holder.book->GetSheet(i)->Name();
    if (name.empty()) return false;
    names.insert(name);
  }
  return true;
}

bool ReadWorksheetIntoSheet(KitWorkbook& holder, CSheetTable& table, std::string_view sheetName) {
  table.Clear();
  if (!holder.book) return false;
  const int index = FindSheetIndexByName(holder, sheetName);
  const wb::Worksheet* sheet = holder.book->GetSheet(index >= 0 ? index : 0);
  if (sheet == nullptr) return false;
  std::map<int, int> captured; // template index -> format
  const int firstRow = sheet->FirstRow();
  const int firstColumn = sheet->FirstColumn();
  const int lastColumn = sheet->LastColumn();
  int skipped = 0;
  std::vector<std::pair<int, std::unique_ptr<SheetCell>>> rowCells;
  for (int row = firstRow; firstRow >= 0 && row <= sheet->LastRow(); ++row) {
    rowCells.clear();
    bool hasValues = false;
    const std::vector<wb::Worksheet::CellEntry> stored = sheet->RowCells(row);
    auto next = stored.begin();
    for (int column = firstColumn; column <= lastColumn; ++column) {
      while (next != stored.end() && next->column < column) ++next;
      const wb::Worksheet::CellEntry* entry =
          next != stored.end() && next->column == column ? &*next : nullptr;
      std::unique_ptr<SheetCell> cell;
      switch (entry != nullptr ? entry->type : wb::CellType::Empty) {
        case wb::CellType::Number:
          cell = std::make_unique<SheetCell>(entry->number, 0, 0);
          hasValues = true;
          break;
        case wb::CellType::String:
          cell = std::make_unique<SheetCell>(entry->text->PlainText());
          hasValues = true;
          break;
        default:
          cell = EmptyCell();
      }
      const int format = entry != nullptr ? entry->format : -1;
      if (format >= 0) {
        for (const TemplateCell& position : kTemplateCells)
          if (position.row == row && position.column == column) captured[position.index] = format;
      }
      rowCells.emplace_back(column, std::move(cell));
    }
    if (!hasValues) {
      ++skipped;
      continue;
    }
    for (auto& [column, cell] : rowCells) table.PutCell(row - skipped, column, std::move(cell));
  }
  if (holder.templateFormats.empty()) holder.templateFormats = std::move(captured);
  return true;
}

} // namespace vantrel::app
