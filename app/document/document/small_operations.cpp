/*
 * Compares and merges filter values, completes date ranges and matches names against sets and
 * resource strings. The Differs methods nest from the array of maps through one map to a single
 * value, stopping at the first difference; the argument's value picks which field is compared, so
 * swapping the two sides can change the answer.
 */
#include "app/document/document/small_operations.h"

#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

// With empty texts, code 5 and number 2.0 does not differ from code 5 and number -9999.0, as the
// codes decide; swapped, the numbers decide and it does.
bool FilterValue::Differs(const FilterValue& other) const {
  if (!other.text.empty()) return text != other.text;
  if (other.number == -9999.0) return code != other.code;
  return number != other.number;
}

bool FilterValueMap::Differs(const FilterValueMap& other) const {
  for (const auto& [key, value] : values) {
    // A key found in only one map is skipped, so an empty map differs from nothing.
    const auto found = other.values.find(key);
    if (found != other.values.end() && value.Differs(found->second)) return true;
  }
  return false;
}

int FilterValueMap::Merge(const FilterValueMap& source) {
  int existing = 0;
  for (const auto& [key, value] : source.values) {
    const auto [entry, inserted] = values.try_emplace(key);
    if (!inserted) ++existing;
    entry->second = value;
  }
  return existing;
}

bool FilterValueMaps::Differs(const FilterValueMaps& other) const {
  for (std::size_t i = 0; i < maps.size(); ++i) {
    if (maps[i].Differs(other.maps[i])) return true;
  }
  return false;
}

bool SharesNameNoCase(const std::set<std::string>& names, const std::set<std::string>& other) {
  std::set<std::string> upper;
  for (const std::string& name : other) upper.insert(platform::ToUpperText(name));
  for (const std::string& name : names) {
    if (upper.count(platform::ToUpperText(name)) > 0) return true;
  }
  return false;
}

void DateRange::FillDefaults(int value) {
  if (first <= 0) first = value;
  // With value 3, the range 0, 0, 9 becomes 3, 1, 9.
  if (step <= 0) step = 1;
  if (last <= 0) last = value;
}

std::string FormatFvaVersus(const std::string& text) {
  std::string result = platform::GetResourceString(platform::kIdsFvaVersus);
  // Only the first "%s" is replaced; a resource string without one comes back unchanged.
  if (const auto at = result.find("%s"); at != std::string::npos) result.replace(at, 2, text);
  return result;
}

std::string FormatFvaVersus(int stringId) { return FormatFvaVersus(platform::GetResourceString(stringId)); }

void AddStringIdToSet(std::set<std::string>& names, int stringId) {
  if (const auto text = platform::LoadResourceString(stringId)) names.insert(*text);
}

// The match is case-sensitive, unlike SharesNameNoCase.
bool SetHasStringId(const std::set<std::string>& names, int stringId) {
  const auto text = platform::LoadResourceString(stringId);
  return text.has_value() && names.count(*text) > 0;
}

} // namespace vantrel
