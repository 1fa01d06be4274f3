/*
 * Turns sheet cells of mixed kinds into integers, doubles, a history verdict or display text, and
 * builds the messages about values that cannot be used. A null cell pointer stands for a missing
 * cell, and texts are converted with the decimal and grouping characters the caller passes in. In
 * the calendar functions `field` 0 is the year, and CalendarFailureText puts the file and place in
 * front of what CalendarRangeText says. SourceCellMap and KeyRenamer keep state across calls: the
 * one sums up how the sheet was reshaped, the other remembers the names it gave out.
 */
#include "app/data/data_manager/sheet_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "app/core/hierarchy/hierarchy_input_build.h"
#include "app/core/items/calendar_limits.h"
#include "app/core/items/modifier_recognisers.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/read_messages/read_messages.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel::app {

namespace {

int TruncateToInt(double value) {
  // The bounds lie one past the range of int because the cast drops the fraction: 2147483647.9
  // still gives 2147483647, and -2147483648.5 gives -2147483648. Casting NaN or a value further
  // out would be undefined behaviour.
  if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0) return kMissingInteger;
  return static_cast<int>(value);
}

} // namespace

double TextToNumber(const std::string& text, const ProgramNumberCharacters& characters) {
  return ConvertTextNumber(TrimWhiteSpace(text), characters.decimal, characters.grouping);
}

void ReadCellInteger(const SheetCell* cell, int& field, const ProgramNumberCharacters& characters) {
  if (cell == nullptr) return;
  switch (cell->kind) {
    case CellKind::Integer:
      field = cell->integer;
      break;
    case CellKind::Double:
      field = TruncateToInt(cell->number);
      break;
    case CellKind::Text:
      field = TruncateToInt(TextToNumber(cell->text, characters));
      break;
    default:
      field = kMissingInteger;
      break;
  }
}

std::optional<double> CellNumber(const SheetCell* cell, const ProgramNumberCharacters& characters) {
  if (cell == nullptr) return std::nullopt;
  if (cell->kind == CellKind::Integer) return static_cast<double>(cell->integer);
  if (cell->kind == CellKind::Double) return cell->number;
  if (cell->kind == CellKind::Text) {
    // Without this test a blank text would come back as a converted number instead of as no value.
    if (TrimWhiteSpace(cell->text).empty()) return std::nullopt;
    return TextToNumber(cell->text, characters);
  }
  return std::nullopt;
}

bool TruncateTinyValue(double& value) {
  // An exact 0 returns false, so that true means the value was changed: 5e-9 becomes 0, while 1e-8
  // itself stays.
  if (value == 0.0 || std::fabs(value) >= 1e-8) return false;
  value = 0.0;
  return true;
}

bool IsHistoryValue(double value) {
  return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

HistoryCell ClassifyHistoryCell(const SheetCell* cell, const ProgramNumberCharacters& characters) {
  if (cell == nullptr) return HistoryCell::Blank;
  switch (cell->kind) {
    case CellKind::Integer:
      return HistoryCell::Number;
    case CellKind::Double:
      return IsHistoryValue(cell->number) ? HistoryCell::Number : HistoryCell::Invalid;
    case CellKind::Text: {
      const std::string_view text = TrimWhiteSpace(cell->text);
      if (text.empty()) return HistoryCell::Blank;
      const std::optional<double> value = ParseFiniteNumber(text, characters.decimal, characters.grouping);
      return value && IsHistoryValue(*value) ? HistoryCell::Number : HistoryCell::Invalid;
    }
    default:
      return HistoryCell::Blank;
  }
}

bool HasCellValue(const SheetCell* cell) {
  return cell != nullptr && (cell->IsNumber() || (cell->IsText() && !TrimWhiteSpace(cell->text).empty()));
}

std::string CellValueText(const SheetCell* cell) {
  if (!HasCellValue(cell)) return {};
  if (cell->kind != CellKind::Double) return std::string(TrimWhiteSpace(cell->GetText()));
  // Whole numbers as written in a calendar column (1000000000, not 1e+09); others in their
  // shortest form, which keeps 1e+308 short.
  const double number = cell->number;
  // Below 1e15 a whole double is exact and fits long long, so the cast loses nothing.
  if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 1e15)
    return std::to_string(static_cast<long long>(number));
  // to_chars writes no terminating null, so the string is cut at written.ptr; the shortest form of
  // a double has at most 24 characters and fits the buffer.
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, written.ptr);
}

bool IsSupportedCalendarValue(int field, int value) {
  return value >= 1 && value <= (field == 0 ? kLargestYear : kLargestPeriodCount);
}

int FindUnsupportedCalendarValue(const CalendarValues& calendar) {
  for (size_t field = 0; field < calendar.size(); ++field) {
    if (!IsSupportedCalendarValue(static_cast<int>(field), calendar[field])) return static_cast<int>(field);
  }
  return -1;
}

std::string CalendarRangeText(int field, const std::string& shown) {
  static constexpr std::array<const char*, kCalendarColumnCount> kNames = {"Year", "Period", "PPY", "PPC"};
  // Clamped so that a field outside 0 to 3 cannot index past the names.
  const auto index = static_cast<size_t>(std::clamp(field, 0, kCalendarColumnCount - 1));
  const int largest = index == 0 ? kLargestYear : kLargestPeriodCount;
  return datamsg::Format(datamsg::kCalendarValueOutOfRange,
                         {kNames[index], shown, "1", std::to_string(largest)});
}

std::string CalendarFailureText(const std::string& fileName, const std::string& itemAndPlace, int field,
                                const std::string& shown) {
  return datamsg::Format(datamsg::kCalendarInvalid, {fileName}) + "\r\n" + itemAndPlace + ": " +
         CalendarRangeText(field, shown);
}

void AddDataWarning(DataManagerHost& host, const std::string& text) {
  switch (TakeDataErrorMessageSlot()) {
    case DataErrorSlot::kAdd:
      host.AddMessage(text, -1);
      break;
    case DataErrorSlot::kLimitReached:
      host.AddMessage(platform::GetResourceString(platform::kIdsDataErrorLimit), -1);
      break;
    case DataErrorSlot::kDrop:
      break;
  }
}

std::string SourceCellMap::Reference(int row, int column) const {
  // The additions are undone before the turn, so they must be counted in the sheet's final
  // orientation. With one row added to a transposed sheet, row 3 and column 7 go back to sheet row
  // 2, then to source row 7 and column 2, which is C8 once both are counted from 1.
  const int sheetRow = row - rowsAdded_;
  const int sheetColumn = column - columnsAdded_;
  const int sourceRow = transposed_ ? sheetColumn : sheetRow;
  const int sourceColumn = transposed_ ? sheetRow : sheetColumn;
  return FormatCellReference(sourceRow + 1, sourceColumn + 1);
}

std::string SourceCellMap::CellName(int row, int column) const {
  return datamsg::Text(datamsg::kWordCell) + " " + Reference(row, column);
}

std::string KeyRenamer::Apply(std::string text, bool isItemLevel) {
  const bool nullItem = isItemLevel && platform::EqualsNoCase(text, "NULL");
  if (text.empty() || (IsValidLineName(text, maxLength_) && !nullItem)) return text;
  // The original text is the key, so a repeated text gets its first name again without a second
  // message. The counter moves on only for a new text: Var0000, then Var0001.
  auto [entry, added] = renamed_.try_emplace(text);
  if (added) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "Var%04d", counter_++);
    entry->second = buffer;
    host_.AddMessage(datamsg::Format(datamsg::kInvalidNameChanged, {text, entry->second}), -1);
  }
  return entry->second;
}

} // namespace vantrel::app
