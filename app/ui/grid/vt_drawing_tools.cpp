/*
 * Turns a cell's stored value text into the text a grid shows. FormatCellText hands back anything
 * that is not a number in one of the four treated formats; the rest is read by ReadPlain, set to
 * zero below ZeroThreshold and only then written at fixed decimals and localised. Zeroing has to
 * come before the sign is used, or a tiny negative would keep its minus or its brackets.
 */
#include "app/ui/grid/vt_drawing_tools.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/core/utilities/number_functions.h"

namespace vantrel::ui {
namespace {

constexpr int kMaxDecimals = 15;

// The plain text as a number; the grid keeps numbers as "%.13g" with a point.
double ReadPlain(const std::string& text) {
  double value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  while (first < last && *first == ' ') ++first;
  // from_chars accepts a minus but no leading plus, so the plus is stepped over first.
  if (first < last && *first == '+') ++first;
  // The result code is not looked at: text that does not parse leaves the value at 0.
  std::from_chars(first, last, value);
  return value;
}

bool IsTreated(CellNumberFormat format) {
  return format == CellNumberFormat::Fixed || format == CellNumberFormat::Thousands ||
         format == CellNumberFormat::Percent || format == CellNumberFormat::Comma;
}

} // namespace

double CVTDrawingTools::ZeroThreshold(CellNumberFormat format, int decimals) {
  // A fixed number at 2 decimals gives 0.005; a percent at 0 decimals gives 0.005 too, since 0.004
  // is 0.4% and shows as 0%.
  const int shown = std::clamp(decimals, 0, kMaxDecimals) + (format == CellNumberFormat::Percent ? 2 : 0);
  return 0.5 * std::pow(10.0, -shown);
}

std::string CVTDrawingTools::FormatCellText(const CellStyle& style, const std::string& value, bool numeric,
                                            const platform::NumberFormat& format) {
  const CellNumberFormat kind = style.format.value_or(CellNumberFormat::General);
  if (!numeric || !IsTreated(kind)) return value;
  double number = ReadPlain(value);
  if (!std::isfinite(number)) return "NA";
  const int decimals = std::clamp(style.decimals.value_or(0), 0, kMaxDecimals);
  if (std::fabs(number) < ZeroThreshold(kind, decimals)) number = 0.0;
  switch (kind) {
    case CellNumberFormat::Fixed:
      return platform::LocaliseNumberText(FormatFixedPoint(number, decimals), format, false);
    case CellNumberFormat::Thousands:
      return platform::LocaliseNumberText(FormatFixedPoint(number, decimals), format, true);
    case CellNumberFormat::Comma: {
      // Brackets stand in for the minus, so the magnitude is formatted: -12.5 at one decimal gives
      // 12.5 in brackets.
      const std::string grouped =
          platform::LocaliseNumberText(FormatFixedPoint(std::fabs(number), decimals), format, true);
      return number < 0 ? "(" + grouped + ")" : grouped;
    }
    case CellNumberFormat::Percent: {
      double percent = number * 100.0;
      if (percent == 0.0) percent = 0.0; // no "-0%"
      return platform::LocaliseNumberText(FormatFixedPoint(percent, decimals), format, false) + "%";
    }
    case CellNumberFormat::General:
      break;
  }
  return value;
}

std::string CVTDrawingTools::FormatCellText(const CellStyle& style, const std::string& value, bool numeric) {
  return FormatCellText(style, value, numeric, platform::CurrentNumberFormat());
}

} // namespace vantrel::ui
