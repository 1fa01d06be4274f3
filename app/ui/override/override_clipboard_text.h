// Cells as text on the clipboard, the way spreadsheets exchange them: a tab between the cells
// of a row, a line break after each row, and a cell that holds a tab, a line break or a
// double quote written in double quotes with its quotes doubled. The override view makes
// this text when it copies cells and reads it back when it pastes text another program put
// there.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::ui {

using ClipboardCells = std::vector<std::vector<std::string>>;

// The rows of cells as clipboard text, each row ended by CR LF.
std::string MakeClipboardText(const ClipboardCells& rows);

// The clipboard text as rows of cells. Rows end at CR LF, LF or CR; the line break after the
// last row does not start another row; an empty text gives no rows. A cell that starts with a
// double quote is read as a quoted cell (its doubled quotes as one, tabs and line breaks
// inside kept); a quote that is never closed takes the rest of the text as written. At most
// `maxRows` rows are read, the rest of the text is left out.
ClipboardCells ParseClipboardText(std::string_view text, std::size_t maxRows = static_cast<std::size_t>(-1));

} // namespace vantrel::ui
