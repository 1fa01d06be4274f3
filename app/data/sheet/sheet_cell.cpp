#include "app/data/sheet/sheet_cell.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <unordered_map>

#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/data/periods/period_labels.h"
#include "platform/locale/locale_info.h"
#include "platform/strings/string_ids.h"
#include "platform/text/utf.h"

namespace vantrel::app {
namespace {

// Running cell numbers; readers on worker threads may make cells, so the counter is atomic
// (signed atomics wrap around on overflow).
std::atomic<std::int32_t> nextCellId{0};

std::int32_t NextCellId() { return nextCellId.fetch_add(1, std::memory_order_relaxed); }

// A number written with a point, the point then replaced by the given decimal character.
std::string WithDecimal(std::string text, const std::string& decimal) {
  const size_t point = text.find('.');
  if (point != std::string::npos && decimal != ".") text.replace(point, 1, decimal);
  return text;
}

// A percentage shows the fraction itself, so it needs two more decimals. The widths come from options
// that may hold any int, so the sum saturates instead of overflowing.
int PercentAwareDecimals(int decimals, bool percent) {
  if (!percent) return decimals;
  return decimals > std::numeric_limits<int>::max() - 2 ? std::numeric_limits<int>::max() : decimals + 2;
}

// Fixed notation with the decimals, trailing zeros and then a trailing point removed.
std::string FixedTrimmed(double value, int decimals) {
  std::string text = FormatFixedPoint(value, decimals);
  if (text.find('.') == std::string::npos) return text;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// The period of the year that a date falls in on a calendar of n periods a year: the month
// grouped for divisors of 12 (quarters, half-years ...), weeks counted from 1 January for 52,
// and otherwise the year's days shared out evenly (the day of the year for 365).
int PeriodOfYearOfDate(const platform::DateTimeFields& fields, int periodsPerYear) {
  if (periodsPerYear == 1) return 1;
  if (12 % periodsPerYear == 0) return (fields.month - 1) / (12 / periodsPerYear) + 1;
  const long long dayOfYear = platform::DaysFromCivil(fields.year, fields.month, fields.day) -
                              platform::DaysFromCivil(fields.year, 1, 1);
  if (periodsPerYear == 52) return static_cast<int>(std::min<long long>(dayOfYear / 7 + 1, 52));
  const long long daysInYear =
      platform::DaysFromCivil(fields.year + 1, 1, 1) - platform::DaysFromCivil(fields.year, 1, 1);
  return static_cast<int>(dayOfYear * periodsPerYear / daysInYear + 1);
}

} // namespace

NumberCharacters NumberCharacters::FromLocale() {
  const platform::LocaleCharacters characters = platform::LocaleInfo::Instance().Characters();
  NumberCharacters result;
  if (!characters.decimal.empty()) result.decimal = characters.decimal;
  result.thousands = characters.thousands;
  return result;
}

SheetCell::SheetCell() { id = NextCellId(); }

SheetCell::SheetCell(std::string textValue, int formatIndexValue) : SheetCell() {
  kind = CellKind::Text;
  text = std::move(textValue);
  SetFormatIndex(formatIndexValue);
}

SheetCell::SheetCell(int integerValue, int formatIndexValue) : SheetCell() {
  kind = CellKind::Integer;
  integer = integerValue;
  SetFormatIndex(formatIndexValue);
}

SheetCell::SheetCell(double numberValue, int formatIndexValue, int decimalsValue) : SheetCell() {
  kind = CellKind::Double;
  number = numberValue;
  SetFormatIndex(formatIndexValue);
  decimals = decimalsValue;
}

SheetCell::SheetCell(const SheetCell& other) : SheetCellFields(other) {
  hasLook_ = false;
  if (other.hasLook_) WriteLook(other.ReadLook());
  id = NextCellId();
}

SheetCell& SheetCell::operator=(const SheetCell& other) {
  if (this == &other) return *this;
  const bool look = other.hasLook_;
  const Look copied = look ? other.ReadLook() : Look();
  DropLook();
  SheetCellFields::operator=(other);
  hasLook_ = false;
  if (look) WriteLook(copied);
  return *this;
}

SheetCell::SheetCell(SheetCell&& other) noexcept : SheetCellFields(std::move(other)) {
  hasLook_ = false;
  // hasLook_ is the cell's own member, not one of the fields the base moved.
  if (other.hasLook_) MoveLook(other); // NOLINT(bugprone-use-after-move)
}

SheetCell& SheetCell::operator=(SheetCell&& other) noexcept {
  if (this == &other) return *this;
  DropLook();
  const bool look = other.hasLook_;
  SheetCellFields::operator=(std::move(other));
  hasLook_ = false;
  if (look) MoveLook(other); // NOLINT(bugprone-use-after-move): the look is not one of the moved fields
  return *this;
}

SheetCell::~SheetCell() { DropLook(); }

SheetCell& SheetCell::CopyFrom(const SheetCell& other) { return *this = other; }

// The look records of every cell that has one, keyed by the cell's address: a cell stays at
// its address while it lives, and a move hands its record to the cell it moves into. Cells
// are made on worker threads too, so the store is locked.
struct SheetCell::LookRecords {
  std::mutex mutex;
  std::unordered_map<const SheetCell*, Look> looks;
};

SheetCell::LookRecords& SheetCell::Records() {
  static LookRecords records;
  return records;
}

SheetCell::Look SheetCell::ReadLook() const {
  if (!hasLook_) return Look();
  LookRecords& records = Records();
  const std::lock_guard lock(records.mutex);
  const auto found = records.looks.find(this);
  return found == records.looks.end() ? Look() : found->second;
}

void SheetCell::WriteLook(const Look& look) {
  LookRecords& records = Records();
  const std::lock_guard lock(records.mutex);
  records.looks.insert_or_assign(this, look);
  hasLook_ = true;
}

void SheetCell::DropLook() noexcept {
  if (!hasLook_) return;
  LookRecords& records = Records();
  const std::lock_guard lock(records.mutex);
  records.looks.erase(this);
  hasLook_ = false;
}

void SheetCell::MoveLook(SheetCell& from) noexcept {
  // The record's node is handed over. The store holds as many records as before, so it
  // makes no room and the move cannot fail.
  LookRecords& records = Records();
  const std::lock_guard lock(records.mutex);
  auto node = records.looks.extract(&from);
  from.hasLook_ = false;
  if (node.empty()) return;
  node.key() = this;
  records.looks.insert(std::move(node));
  hasLook_ = true;
}

std::size_t SheetCell::LookRecordCount() {
  LookRecords& records = Records();
  const std::lock_guard lock(records.mutex);
  return records.looks.size();
}

void SheetCell::SetBackground(Colour colour) { SetLook(&Look::background, colour, kWhiteFill); }
void SheetCell::SetSecondColour(Colour colour) { SetLook(&Look::secondColour, colour, kWhiteFill); }
void SheetCell::SetTextColour(Colour colour) { SetLook(&Look::textColour, colour, Colour{0}); }
void SheetCell::SetLink(const void* link) { SetLook(&Look::link, link, static_cast<const void*>(nullptr)); }
void SheetCell::SetFormatIndex(int formatIndex) {
  SetLook(&Look::formatIndex, static_cast<std::int16_t>(formatIndex), std::int16_t{0});
}
void SheetCell::SetTemplateFormat(int templateFormat) {
  SetLook(&Look::templateFormat, static_cast<std::int8_t>(templateFormat), std::int8_t{0});
}

void SheetCell::Reset() {
  kind = CellKind::None;
  emphasis = styled = percent = coded = repeated = date = false;
  notAvailable = placeholder = error = comment = displayFlag1 = displayFlag2 = false;
  integer = kMissingInteger;
  number = kMissingNumber;
  if (hasLook_) {
    Look look = ReadLook();
    look.background = look.secondColour = kWhiteFill;
    look.textColour = 0;
    WriteLook(look);
  }
  band = -1;
  text.clear();
}

double SheetCell::GetNumber(bool acceptText, const NumberCharacters& characters) const {
  switch (kind) {
    case CellKind::Integer:
      return integer;
    case CellKind::Double:
      return number;
    case CellKind::Text:
      if (acceptText) return ParseNumberWithSeparators(text, characters.decimal, characters.thousands);
      return kMissingNumber;
    default:
      return kMissingNumber;
  }
}

platform::OleDate SheetCell::GetDate() const {
  switch (kind) {
    case CellKind::Text:
      return ParseDateTimeLocale(text);
    case CellKind::Integer:
      return platform::OleDate(static_cast<double>(integer));
    case CellKind::Double:
      return std::isfinite(number) ? platform::OleDate(number) : platform::OleDate::Invalid();
    default:
      return platform::OleDate::Invalid();
  }
}

int SheetCell::GetPeriodNumber(int periodsPerYear, const PeriodLabelStyle& style) const {
  if (kind == CellKind::Text)
    return ParsePeriodLabel(text, periodsPerYear, platform::kIdsMonthJanuary, style);
  if (!IsNumber() || periodsPerYear <= 0) return -1;
  const auto fields = GetDate().Fields();
  if (!fields) return -1;
  return fields->year * periodsPerYear + PeriodOfYearOfDate(*fields, periodsPerYear);
}

std::string SheetCell::GetText() const {
  switch (kind) {
    case CellKind::Text:
      return text;
    case CellKind::Integer:
      return std::to_string(integer);
    case CellKind::Double:
      return FixedTrimmed(number, 6);
    default:
      return {};
  }
}

std::string SheetCell::FormatValue(bool useDecimals, const NumberCharacters& characters) const {
  switch (kind) {
    case CellKind::Text:
      return text;
    case CellKind::Integer:
      return std::to_string(integer);
    case CellKind::Double:
      if (!useDecimals) return WithDecimal(FixedTrimmed(number, 6), characters.decimal);
      return WithDecimal(FormatFixedPoint(number, ShownDecimals(PercentAwareDecimals(decimals, percent))),
                         characters.decimal);
    default:
      return {};
  }
}

std::string SheetCell::FormatFixedWidth(int width, const NumberCharacters& characters) const {
  std::string value = FormatValue(true, characters);
  const size_t wanted = static_cast<size_t>(std::max(width, 0));
  const size_t length = platform::CountCodePoints(value);
  if (length >= wanted) return value.substr(0, platform::Utf8PrefixBytes(value, wanted));
  value.append(wanted - length, ' ');
  return value;
}

int SheetCell::GetWorkbookStyle() const {
  if (!styled) return 15;
  const Look look = ReadLook();
  const Colour background = look.background;
  switch (look.textColour) {
    case 0:
      break;
    case 0x228B22:
      return background == 0xE0E0E0 ? 33 : background == 0xFCF6F7 ? 32 : 34;
    case 0x3232C8:
      return background == 0xE0E0E0 ? 30 : background == 0xFCF6F7 ? 29 : 31;
    case 0xDC1414:
      return background == 0xE0E0E0 ? 37 : background == 0xFCF6F7 ? 36 : 35;
    default:
      return 15;
  }
  if (background == 0xFECFC6 && look.secondColour != kWhiteFill) return 21;
  if (background == 0xE0E0E0) return emphasis ? 27 : 25;
  if (background == 0xFCF6F7) return emphasis ? 26 : 24;
  if (background == 0xFFFFFF) return 28;
  return band >= 0 && band <= 4 ? 38 + band : 15;
}

} // namespace vantrel::app
