// The value operations of an override record: its snapshot, and its value set from a number.
#include "app/core/overrides/override_record.h"

#include "app/core/utilities/number_functions.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

OverrideSnapshot OverrideRecord::ToSnapshot() const {
  return OverrideSnapshot{nItem, nPeriod, dValue, bLock, created, strUser};
}

void OverrideRecord::SetValue(double value) {
  if (value == kMissingValue) {
    strText1.clear();
    return;
  }
  dValue = value;
  strText1 = FormatOverrideFormula(value);
  nState = 2; // not saved
}

std::string OverrideRecord::GetStatusText() const { return OverrideStatusText(nState); }

std::string OverrideStatusText(int status) {
  switch (status) {
    case 0:
      return "Uninitialized";
    case 1:
      return platform::GetResourceString(platform::kIdsOverrideSaved);
    case 2:
      return platform::GetResourceString(platform::kIdsOverrideNotSaved);
    case 3:
      return "Delete pending";
    case 4:
      return "Soft delete pending";
    case 5:
      return platform::GetResourceString(platform::kIdsOverrideBaselineRestored);
    default:
      return {};
  }
}

OverrideRecord OverrideRecordFromSnapshot(const OverrideSnapshot& snapshot) {
  OverrideRecord record;
  record.nPeriod = snapshot.nPeriod;
  record.SetValue(snapshot.dValue);
  record.created = snapshot.created;
  record.strUser = snapshot.strUser;
  record.bLock = snapshot.bLock;
  record.nItem = snapshot.nItem;
  record.nState = 0;
  return record;
}

namespace {
constexpr int kOverrideFormulaDecimals = 10;
} // namespace

std::string FormatOverrideFormula(double value) {
  // The user's decimal character, which the formula engine reads numbers with: a point under
  // a comma locale is the thousands character there and would end the number.
  std::string text = FormatNumberCompact(value, kOverrideFormulaDecimals);
  if (text == "-0") text = "0";
  return "=" + text;
}

} // namespace vantrel
