// The two writers that put a CSheetTable onto a worksheet of a KitWorkbook. Table rows and
// columns are 1-based: table cell (r, c) lands in sheet row r - 1, column c - 1.
//
// Both writers write date cells as date serial numbers with a date format (a date that is
// not valid gives an empty cell) and percentage cells with a percentage format. Saving the
// book is the caller's.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/data/sheet/sheet_table.h"
#include "app/data/workbook/kit_workbook.h"

namespace vantrel::app {

// Fills the existing sheet of a template workbook, dressing each cell with the template
// format its templateFormat names. Numbers get a copy of the cell's format with the
// thousands integer format, so the template's own format (shared by other cells) keeps its
// number format. A text equal (any case) to the adjusted-forecast label is written as the
// forecast label. A sheet named "Keydata" (any case) gets a blank plain F1 afterwards.
// False when no sheet has the name or a write fails (cells written before stay).
[[nodiscard]] bool WriteSheetToWorksheet(KitWorkbook& holder, std::string_view sheetName,
                                         const CSheetTable& table);

// Where WriteFormattedWorksheet puts the cells of a table.
class CellPlacement {
 public:
  virtual ~CellPlacement() = default;
  // The 0-based sheet row and column of the table cell; nothing leaves the cell out.
  virtual std::optional<std::pair<int, int>> Place(const CellKey& key) const = 0;
  // Rows 0 to this one get the row height.
  virtual int LastHeightRow() const = 0;
};

// Adds a sheet and writes the table with formats built from each cell's look, one font and
// one format per distinct look (CellLook). Column widths are in 1/255 character; a picture
// (PNG) is placed at A1 at 894 x 312 pixels when its path is not empty; every row gets a
// height of 12.5 points. False when the sheet cannot be added or a write fails.
[[nodiscard]] bool WriteFormattedWorksheet(KitWorkbook& holder, std::string_view sheetName,
                                           const CSheetTable& table,
                                           const std::vector<std::uint16_t>& columnWidths,
                                           const std::filesystem::path& picturePath);
// As above, with the cells where the placement puts them (the column widths and row heights
// go by sheet positions) instead of one row up and one column left.
[[nodiscard]] bool WriteFormattedWorksheet(KitWorkbook& holder, std::string_view sheetName,
                                           const CSheetTable& table,
                                           const std::vector<std::uint16_t>& columnWidths,
                                           const std::filesystem::path& picturePath,
                                           const CellPlacement& placement);
// As above, the table's rows taken out and released one at a time as their cells are
// written, so a large table is not held twice, once as itself and once as the sheet. The table
// holds no cell afterwards, whether the writing succeeded or not.
[[nodiscard]] bool MoveTableToWorksheet(KitWorkbook& holder, std::string_view sheetName, CSheetTable& table,
                                        const std::vector<std::uint16_t>& columnWidths,
                                        const std::filesystem::path& picturePath,
                                        const CellPlacement& placement);

// The look of a cell that decides its format in WriteFormattedWorksheet: emphasis, text
// colour and background colour (as 0xRRGGBB), styled, the header-border mark (background
// red 198), kind, decimals, and the percent and date flags.
struct CellLook {
  int emphasis = 0;
  int textColour = 0;
  int background = 0;
  int styled = 0;
  int headerBorder = 0;
  int kind = 0;
  int decimals = 0;
  int percent = 0;
  int date = 0;
  // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the 0 inside a defaulted <=> for a pointer
  auto operator<=>(const CellLook&) const = default;
};
CellLook CellLookOf(const SheetCell& cell);

} // namespace vantrel::app
