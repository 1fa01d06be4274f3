#include "app/commands/reports/check_row.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>

#include "app/core/settings/report_options.h"

namespace vantrel {
namespace {

// The whole text as a number, or nullopt for an empty text or one with anything else in it.
std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// The leading number as the C conversion reads it, 0 without one; numbers beyond the range of
// an int read as its nearest end.
int LeadingNumber(const std::string& text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

} // namespace

std::optional<int> ReadEditText(const std::string& text, EditTextReading reading) {
  switch (reading) {
    case EditTextReading::KeepShownNumber:
      return WholeNumber(text);
    case EditTextReading::LeadingNumberOrZero:
      return LeadingNumber(text);
  }
  return std::nullopt;
}

CheckRow::CheckRow(int checkId, std::int32_t& option, std::int32_t& working, std::int32_t* precisionOption,
                   std::int32_t* precisionWorking)
    : checkId_(checkId),
      option_(&option),
      working_(&working),
      precisionOption_(precisionOption),
      precisionWorking_(precisionWorking) {
  controls.checked = IsColumnShown(option);
  *working_ = ColumnWidth(option);
  if (precisionWorking_ != nullptr && precisionOption_ != nullptr) *precisionWorking_ = *precisionOption_;
}

void CheckRow::WriteControls(bool precisionMode) {
  controls.spinMax = precisionMode ? kPrecisionSpinMax : kWidthSpinMax;
  controls.editShown = !precisionMode || HasPrecision();
  const int shown = precisionMode ? (HasPrecision() ? *precisionWorking_ : 0) : ColumnWidth(*working_);
  // An old project file may hold values beyond the spin's range; the box shows the nearest.
  controls.edit = std::clamp(shown, 0, controls.spinMax);
  controls.editEnabled = controls.enabled && controls.checked;
}

void CheckRow::ReadControls(bool precisionMode) {
  const int width = ColumnWidth(*working_);
  if (precisionMode) {
    if (HasPrecision() && controls.editShown) *precisionWorking_ = controls.edit;
    *working_ = ColumnValue(controls.checked, width);
  } else {
    const bool typed = controls.checked && controls.editShown;
    *working_ = ColumnValue(controls.checked, typed ? controls.edit : width);
  }
}

void CheckRow::WriteBack() const {
  *option_ = IsColumnShown(*working_) && !controls.checked ? ~*working_ : *working_;
  if (precisionOption_ != nullptr && precisionWorking_ != nullptr) *precisionOption_ = *precisionWorking_;
}

void CheckRow::TypeEdit(const std::string& text, EditTextReading reading) {
  if (const std::optional<int> value = ReadEditText(text, reading))
    controls.edit = std::clamp(*value, 0, controls.spinMax);
}

} // namespace vantrel
