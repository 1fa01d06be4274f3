// How the read path takes numbers out of sheet cells (shared by the record collection, the
// long-table conversion and the file-order builder).
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "app/data/data_manager/data_manager_host.h"
#include "app/data/sheet/sheet_table.h"
#include "app/data/text_readers/delimited_text_readers.h"

namespace vantrel::app {

// The cell as an integer into `field`: an integer unchanged, a number truncated, a text
// converted and truncated, another cell -9999; a missing cell leaves the field unchanged.
void ReadCellInteger(const SheetCell* cell, int& field, const ProgramNumberCharacters& characters);
// A text read as a number with the program's characters (0 when it holds none).
double TextToNumber(const std::string& text, const ProgramNumberCharacters& characters);
// The cell as a number: integers and numbers, texts converted; nullopt for a missing cell, a
// cell without value or an empty text.
std::optional<double> CellNumber(const SheetCell* cell, const ProgramNumberCharacters& characters);
// Values below 1e-8 in magnitude (not 0) are noise from a conversion: true when truncated.
bool TruncateTinyValue(double& value);

// The engine keeps history in single precision: a value it can hold is finite and at most
// FLT_MAX in magnitude.
bool IsHistoryValue(double value);
// What a history cell holds. Blank: no cell, a cell without value or an empty text. Number:
// an integer, a number the engine can hold, or a text that is wholly such a number (read
// with the program's characters). Invalid: everything else - infinities, NaN, numbers
// beyond single precision, and texts like "abc", "0x10" or "1e309".
enum class HistoryCell { Blank, Number, Invalid };
HistoryCell ClassifyHistoryCell(const SheetCell* cell, const ProgramNumberCharacters& characters);
// The cell holds a value: an integer, a number or a text that is not blank.
bool HasCellValue(const SheetCell* cell);

// The cell's value as written, for messages: the text, the integer, the number in its
// shortest form (1e+308); empty for a cell without value.
std::string CellValueText(const SheetCell* cell);

// The calendar columns after DESCRIPTION: year, period, periods per year, periods per cycle;
// the history columns follow them.
inline constexpr int kCalendarColumnCount = 4;
using CalendarValues = std::array<int, kCalendarColumnCount>;
// Calendar value `field` (0 to 3) is supported: a year from 1 to kLargestYear, any other from
// 1 to kLargestPeriodCount.
bool IsSupportedCalendarValue(int field, int value);
// The first of the four outside the supported calendar, or -1 when all are inside.
int FindUnsupportedCalendarValue(const CalendarValues& calendar);
// "PPY is 100000; it must lie between 1 and 10000.": the column's name of calendar value
// `field` (Year, Period, PPY, PPC), the value as written and the range it must lie in.
std::string CalendarRangeText(int field, const std::string& shown);
// The read failure for calendar value `field` of the item: the calendar of the file is
// invalid; the item and where it was read, then CalendarRangeText.
std::string CalendarFailureText(const std::string& fileName, const std::string& itemAndPlace, int field,
                                const std::string& shown);

// Adds a warning about the input data; the warnings of one read are capped like the other
// data errors (TakeDataErrorMessageSlot): the limit message says when the rest are left out,
// and the read ends with one message that counts them.
void AddDataWarning(DataManagerHost& host, const std::string& text);

// Where the cells of a reshaped sheet were in the source: the read path turns a sheet
// around and adds or drops a row or column at its start before it reads the items, and its
// messages name the cell of the file (or table) as the planner sees it there.
class SourceCellMap {
 public:
  void Transposed() { transposed_ = !transposed_; }
  // Rows (columns) added before the first one; negative when some were taken away.
  void RowsAdded(int count) { rowsAdded_ += count; }
  void ColumnsAdded(int count) { columnsAdded_ += count; }
  // "C8": the source's cell for the sheet's row and column (both counted from 0).
  std::string Reference(int row, int column) const;
  // "Cell C8".
  std::string CellName(int row, int column) const;

 private:
  bool transposed_ = false;
  int rowsAdded_ = 0;
  int columnsAdded_ = 0;
};

// Replacement names for key texts that are no valid line names (control characters, a
// backslash or "|" would be read as modifiers of the script line), and for "NULL" at the
// item level: "Var%04d", one per distinct text, with one message each.
class KeyRenamer {
 public:
  KeyRenamer(DataManagerHost& host, int maxLength) : host_(host), maxLength_(maxLength) {}
  std::string Apply(std::string text, bool isItemLevel);
  bool AnyReplaced() const { return !renamed_.empty(); }

 private:
  DataManagerHost& host_;
  int maxLength_;
  int counter_ = 0;
  std::map<std::string, std::string> renamed_;
};

} // namespace vantrel::app
