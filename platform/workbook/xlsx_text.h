// Text conversions of the xlsx format: the _xHHHH_ escapes of cell texts, XML escaping,
// and A1 cell references.
#pragma once

#include <string>
#include <string_view>

namespace vantrel::platform::workbook {

// Replaces every _xHHHH_ escape with the UTF-8 form of the code unit it names (a pair of
// escaped surrogates gives one character); other text stays as it is.
std::string DecodeEscapes(std::string_view text);
// Appends the text as XML character data: &, <, > and quotes escaped, characters XML cannot
// carry (controls other than tab and line feed, carriage return included) as _xHHHH_, and
// an underscore that would start an escape as _x005F_.
void AppendXmlText(std::string& out, std::string_view text);

// "A1" for row 0, column 0. Rows and columns are 0-based.
std::string FormatCellReference(int row, int column);
// The 0-based row and column of a reference such as "B3" or "$B$3"; false when it is none.
bool ParseCellReference(std::string_view reference, int& row, int& column);

// Excel's limits: 1,048,576 rows and 16,384 columns.
inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;

} // namespace vantrel::platform::workbook
