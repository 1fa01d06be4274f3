// What the family fills of the model details share: string texts, the cell text rule, the
// detail level, the model precision, event-code labels, helper-series links and the model's
// parameter and power-transform texts.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/core/items/model.h"
#include "app/core/settings/report_options.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/reports/model_detail_fills.h"
#include "platform/strings/model_details_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::details {
namespace {

// Turns numbers, codes and model settings into the texts of the detail tables. Text fetches a
// string by id, and the other helpers fill its printf-style markers by plain replacement, so a
// stored string is not used as a format itself. Most functions only read their arguments;
// LinkRowToHelper is the exception and writes to the forecast report's row map.
constexpr std::size_t kLongestCellText = 1000; // longer texts are cut with "…"
constexpr int kDefaultModelPrecision = 4;
constexpr int kEventCodeDecimals = 6;

} // namespace

std::string Text(int id) { return platform::GetResourceString(id); }

std::string WithInteger(int id, long long number) {
  return app::ReplaceFirst(Text(id), "%d", std::to_string(number));
}

std::string WithText(int id, const std::string& text) { return app::ReplaceFirst(Text(id), "%s", text); }

std::string WithPercentile(int id, double percentile) {
  char number[64];
  std::snprintf(number, sizeof(number), "%3.1f", percentile);
  // The "%%" has to be reduced by hand because the string does not go through printf. For 97.5,
  // "%3.1f%%" becomes "97.5%".
  return app::ReplaceFirst(app::ReplaceFirst(Text(id), "%3.1f", number), "%%", "%");
}

std::string CellText(const std::string& text) {
  // One byte more than the limit is copied, enough to tell a longer text from one of exactly 1000
  // bytes.
  std::string shown = text.substr(0, std::min(text.size(), kLongestCellText + 1));
  for (char& c : shown) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  if (shown.size() > kLongestCellText) {
    // Steps back over UTF-8 continuation bytes so that the cut does not split a character. If a
    // two-byte character takes bytes 999 and 1000, counted from 0, end drops to 999 and the whole
    // character goes.
    std::size_t end = kLongestCellText;
    while (end > 0 && (static_cast<unsigned char>(shown[end]) & 0xC0) == 0x80) --end;
    shown = shown.substr(0, end) + "\xE2\x80\xA6";
  }
  return shown;
}

bool ShowsFullDetails(const ReportOptions& report) {
  return report.Style == 3 || report.Style == 4 || (report.Style == 5 && report.InclModelDetails == 4);
}

int ModelPrecision(const CScriptDoc& doc) {
  return doc.Options().ModelPrecision > 0 ? doc.Options().ModelPrecision : kDefaultModelPrecision;
}

std::string EventCodeLabel(const CScriptDoc& doc, double code) {
  const auto& names = doc.ProjectSettings().eventCodes;
  const auto found = names.find(code);
  if (found != names.end()) return CellText(found->second);
  // Reached only when the map has no name for the code. One that rounds to 0, such as 0.0000004,
  // reads as no events.
  const double rounded = std::isfinite(code) ? RoundToDecimals(code, kEventCodeDecimals) : 0.0;
  if (rounded == 0.0) return Text(platform::kIdsNoEvents);
  return Text(platform::kIdsEventCode) + " " + FormatNumberTrimmed(rounded);
}

bool LinkRowToHelper(ReportSheetPen& pen, int row, const std::string& name) {
  CScriptDoc& doc = pen.Doc();
  const int helper = FindHelperIndex(doc, name);
  if (helper <= 0) return false;
  // Helpers count on from the main items: with 50 main items, helper 2 is stored as 52.
  GetOrInsertViewSlot(doc.ProjectSettings().views, kViewKindForecastReport).rowItems[row] =
      doc.GetMainItemCount() + helper;
  return true;
}

std::string ModelParameterText(const CModel& model) {
  switch (model.GetType()) {
    case kModelBoxJ:
      return Text(platform::kIdsFamilyBoxJenkins);
    case kModelDynRegr:
      return Text(platform::kIdsFamilyDynRegr);
    case kModelVerySimple:
      return model.GetDescription();
    default:
      return {};
  }
}

std::string ModelPowerText(const CModel& model, const CScriptDoc& doc) {
  const double power = model.dPow;
  if (power == 1.0) return {};
  std::string text;
  if (power == 0.0) {
    text = Text(platform::kIdsLogTransform);
  } else if (power == 0.5) {
    text = Text(platform::kIdsSquareRootTransform);
  } else {
    char number[64];
    // A power of 0.333 gives "0.33", which ends as "0,33" when the decimal character is a comma.
    std::snprintf(number, sizeof(number), "%2.2f", std::isfinite(power) ? power : 0.0);
    text = app::ReplaceFirst(Text(platform::kIdsPowerTransform), "%2.2lf", number);
  }
  // Limited to ASCII because the replacement puts in a single byte, and a lone byte of 128 or more
  // would not be valid UTF-8.
  const char decimal = doc.Options().DecimalChar > 0 && doc.Options().DecimalChar < 128
                           ? static_cast<char>(doc.Options().DecimalChar)
                           : '.';
  std::ranges::replace(text, '.', decimal);
  return text;
}

} // namespace vantrel::details
