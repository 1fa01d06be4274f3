/*
 * Turns numbers into display texts. Each function for a floating-point value first sorts out
 * missing values, then settles the decimals and writes the digits either in plain notation or
 * through the locale's format. Plain values and integers follow the project's grouping setting;
 * percentages and currency take their own routes.
 */
#include "app/document/document/reports/number_formatting.h"

#include <algorithm>
#include <cmath>

#include "app/core/utilities/number_functions.h"
#include "app/document/document/script_doc.h"
#include "platform/locale/number_format.h"

namespace vantrel {
namespace {

constexpr int kMaxDecimals = 12;
constexpr double kMissing = -9999.0;

// The marker is compared exactly, so -9998.9 is still an ordinary number. NaN needs the separate
// test because it equals nothing.
bool IsMissing(double value) { return !std::isfinite(value) || value == kMissing; }

// Plain notation with a point; the buffer behind it holds any double whole (1e300 too).
std::string Plain(double value, int decimals) {
  return FormatFixedPoint(value, std::clamp(decimals, 0, kMaxDecimals));
}

std::string Written(const CScriptDoc& doc, double value, int decimals) {
  if (doc.Options().ShowThousands == 0) return Plain(value, decimals);
  return platform::FormatNumberLocale(value, decimals, platform::CurrentNumberFormat());
}

} // namespace

std::string FormatValue(const CScriptDoc& doc, double value, int decimals) {
  if (IsMissing(value)) return kMissingValueText;
  return Written(doc, value, decimals == -1 ? doc.Options().Decimals : decimals);
}

std::string FormatValueSignificant(const CScriptDoc& doc, double value) {
  if (IsMissing(value)) return kMissingValueText;
  // The floor of 0 keeps a negative count of decimals from being passed on.
  return Written(doc, value, std::max(DecimalsForSignificantDigits(value, 2), 0));
}

std::string FormatInteger(const CScriptDoc& doc, int number) { return Written(doc, number, 0); }

std::string FormatPercent(const CScriptDoc& doc, double fraction, int decimals) {
  if (IsMissing(fraction)) return kMissingValueText;
  // Percentages skip the grouping setting and keep the point, whatever ShowThousands says.
  return Plain(fraction * 100.0, decimals == -1 ? doc.Options().PercentPrecision : decimals) + "%";
}

std::string FormatCurrency(const CScriptDoc& doc, double value, const std::string& symbol, int decimals) {
  if (IsMissing(value)) return kMissingValueText;
  // This is a local copy, so the symbol set below does not alter the format in force.
  platform::NumberFormat format = platform::CurrentNumberFormat();
  if (!symbol.empty()) format.currencySymbol = symbol.substr(0, 15);
  return platform::LocaliseCurrencyText(Plain(value, decimals == -1 ? doc.Options().Decimals : decimals),
                                        format);
}

} // namespace vantrel
