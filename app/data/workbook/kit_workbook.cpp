/*
 * Finds sheets by name, copies a worksheet's numbers and texts into a CSheetTable, and words the
 * cause of a failed load. A read goes down the sheet row by row, gathers a row's values first and
 * hands them to the table only when there are some, which is how empty rows drop out. On the way
 * it collects the template cells' formats into the holder, where WriteSheetToWorksheet later looks
 * them up.
 */
#include "app/data/workbook/kit_workbook.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <vector>

namespace vantrel::app {

namespace wb = platform::workbook;

namespace {

// The four-iterator std::equal compares lengths too, so a mere prefix does not match.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

int FindSheetIndexByName(const KitWorkbook& holder, std::string_view name) {
  if (!holder.book) return -1;
  for (int i = 0; i < holder.book->SheetCount(); ++i) {
    const std::string& sheetName = holder.book->GetSheet(i)->Name();
    // Sheets without a name are passed over, so an empty name finds nothing.
    if (!sheetName.empty() && EqualIgnoringAsciiCase(sheetName, name)) return i;
  }
  return -1;
}

bool CollectSheetNames(const KitWorkbook& holder, std::set<std::string>& names) {
  names.clear();
  if (!holder.book) return false;
  for (int i = 0; i < holder.book->SheetCount(); ++i) {
    const std::string& name = holder.book->GetSheet(i)->Name();
    // The names gathered so far stay in the set, so after false it may be incomplete.
    if (name.empty()) return false;
    names.insert(name);
  }
  return true;
}

std::optional<std::string> WorkbookFailureCause(const std::filesystem::path& path,
                                                const std::string& kitError) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Refused access is told apart first, whatever reason the kit gave; errno must be read before
    // another call can change it.
    if (errno == EACCES || errno == EPERM || errno == EBUSY || errno == ETXTBSY || errno == EAGAIN)
      return std::nullopt;
    return "it cannot be opened";
  }
  char start[4] = {};
  const ssize_t read = ::read(fd, start, sizeof start);
  ::close(fd);
  if (kitError == "not a zip archive") {
    // A package starts with a zip entry; one that does and still has no zip directory was
    // cut off.
    if (read == 4 && std::string_view(start, 4) == std::string_view("PK\x03\x04", 4))
      return std::string("it is cut off or damaged: its zip directory is missing");
    return std::string("it is not a workbook of the xlsx format");
  }
  if (kitError.empty()) return std::string("it holds no worksheet");
  return kitError;
}

bool ReadWorksheetIntoSheet(KitWorkbook& holder, CSheetTable& table, std::string_view sheetName,
                            UnreadableCells* unreadable) {
  table.Clear();
  if (!holder.book) return false;
  const int index = FindSheetIndexByName(holder, sheetName);
  const wb::Worksheet* sheet = holder.book->GetSheet(index >= 0 ? index : 0);
  if (sheet == nullptr) return false;
  std::map<int, int> captured; // template index -> format
  const int firstRow = sheet->FirstRow();
  int skipped = 0;
  // Only the cells that hold a value go into the table: a cell for every column of the
  // sheet's width would cost a row of a wide heading's width for every row below it.
  std::vector<std::pair<int, std::unique_ptr<SheetCell>>> rowCells;
  // A negative first row skips the loop: the read then succeeds with an empty table.
  for (int row = firstRow; firstRow >= 0 && row <= sheet->LastRow(); ++row) {
    rowCells.clear();
    for (const wb::Worksheet::CellEntry& entry : sheet->RowCells(row)) {
      // Formats are matched by sheet row and before the value is looked at, so an empty template
      // cell counts and dropped rows do not shift the match.
      if (entry.format >= 0) {
        for (const TemplateCell& position : kTemplateCells)
          if (position.row == row && position.column == entry.column) captured[position.index] = entry.format;
      }
      if (entry.type == wb::CellType::Number) {
        rowCells.emplace_back(entry.column, std::make_unique<SheetCell>(entry.number, 0, 0));
      } else if (entry.type == wb::CellType::String) {
        rowCells.emplace_back(entry.column, std::make_unique<SheetCell>(entry.text->PlainText()));
      } else if (unreadable != nullptr && entry.type == wb::CellType::Error) {
        // The row noted is the sheet's own, not the moved-up table row.
        unreadable->push_back({row, entry.column, entry.written->PlainText(), false});
      } else if (unreadable != nullptr && entry.type == wb::CellType::Blank && entry.formula) {
        unreadable->push_back({row, entry.column, "=" + sheet->ReadFormulaText(row, entry.column), true});
      }
    }
    if (rowCells.empty()) {
      ++skipped;
      continue;
    }
    // With rows 0 and 2 filled and row 1 empty, skipped is 1 and row 2 lands in table row 1.
    for (auto& [column, cell] : rowCells) table.PutCell(row - skipped, column, std::move(cell));
  }
  // A read that captured nothing leaves the map empty, so the next read may still fill it.
  if (holder.templateFormats.empty()) holder.templateFormats = std::move(captured);
  return true;
}

} // namespace vantrel::app
