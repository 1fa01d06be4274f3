// KitWorkbook: one workbook of our workbook kit (platform/workbook) together with the cell
// formats taken from a template sheet, and the reading of a worksheet into a CSheetTable.
//
// Texts are UTF-8 throughout, so sheet names need no conversion on their way in or out.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "app/data/sheet/sheet_table.h"
#include "app/data/sheet/unreadable_cell.h"
#include "platform/workbook/workbook.h"

namespace vantrel::app {

// The template cells whose formats the first read captures, by template index 1..7
// (0-based sheet row, column): A1, A2, A3, B2, B3, C2, C3.
struct TemplateCell {
  int index;
  int row;
  int column;
};
inline constexpr TemplateCell kTemplateCells[] = {{1, 0, 0}, {2, 1, 0}, {3, 2, 0}, {4, 1, 1},
                                                  {5, 2, 1}, {6, 1, 2}, {7, 2, 2}};

class KitWorkbook {
 public:
  KitWorkbook() = default;
  explicit KitWorkbook(std::unique_ptr<platform::workbook::Workbook> workbook) : book(std::move(workbook)) {}

  // Template index -> cell format of the book (valid while the book lives).
  std::map<int, int> templateFormats;
  std::unique_ptr<platform::workbook::Workbook> book;
  // Read by WriteFormattedWorksheet: numbers get the formats with thousands separators.
  bool thousandsSeparators = false;
};

// The index of the sheet whose name equals the name, ignoring the case of ASCII letters
// (names differing in the case of other letters do not match); -1 when none or no book.
int FindSheetIndexByName(const KitWorkbook& holder, std::string_view name);

// Clears the set and inserts every sheet's name; false without a book or when a sheet has
// no name.
bool CollectSheetNames(const KitWorkbook& holder, std::set<std::string>& names);

// Reads the named sheet (the first sheet when none has that name) into the table: numbers
// as doubles (dates as their serial numbers), texts untrimmed; no other cell is stored, so
// the table keeps the cells that hold a value and nothing for the rest of a row. Error
// values, numbers no double holds and formulas never computed are left out too (they read
// as missing) and listed in `unreadable` when given. Rows without a number or text are
// dropped and the rows below move up; cells keep their sheet column. The first read of a
// holder captures the formats of the template cells. False when the book has no such sheet
// (the table is then empty).
bool ReadWorksheetIntoSheet(KitWorkbook& holder, CSheetTable& table, std::string_view sheetName,
                            UnreadableCells* unreadable = nullptr);

// Why the workbook file could not be read, for the reader's message, from the kit's reason
// (LoadResult::error): nullopt when the system refuses access to the file (another program
// holds it, or the user may not read it), else the cause: not a workbook, cut off, damaged,
// or past a limit of the reader.
std::optional<std::string> WorkbookFailureCause(const std::filesystem::path& path,
                                                const std::string& kitError);

} // namespace vantrel::app
