// The two writers that put a CSheetTable onto a worksheet of a KitWorkbook. Table rows and
// columns are 1-based: table cell (r, c) lands in sheet row r - 1, column c - 1.
//
// Both writers write date cells as date serial numbers with a date format (a date that is
// not valid gives an empty cell) and percentage cells with a percentage format. Saving the
// book is the caller's.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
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
bool WriteSheetToWorksheet(KitWorkbook& holder, std::string_view sheetName, const CSheetTable& table);

// Adds a sheet and writes the table with formats built from each cell's look, one font and
// one format per distinct look (StyleKey). Column widths are in 1/255 character; a picture
// (PNG) is placed at A1 at 894 x 312 pixels when its path is not empty; every row gets a
// height of 12.5 points. False when the sheet cannot be added or a write fails.
bool WriteFormattedWorksheet(KitWorkbook& holder, std::string_view sheetName, const CSheetTable& table,
                             const std::vector<std::uint16_t>& columnWidths,
                             const std::filesystem::path& picturePath);

// The look of a cell that decides its format in WriteFormattedWorksheet: emphasis, text
// colour, background colour, styled, the header-border mark (background red 198), kind,
// decimals, and the percent and date flags.
std::string StyleKey(const SheetCell& cell);

} // namespace vantrel::app
