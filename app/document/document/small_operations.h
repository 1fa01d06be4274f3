// Small operations on the records the document and its commands pass around: attribute
// filter values of an import of time-series conversions, the options watch list of the
// Options command, the loader's date ranges and string-id name sets.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/document/document/document_services.h"

namespace vantrel {

struct FilterValue {
  int code = -9999;
  double number = -9999.0;
  std::string text;

  // By the other's text when it has one; else by the code when the other's number is
  // exactly -9999; else by the number.
  bool Differs(const FilterValue& other) const;
};

struct FilterValueMap {
  std::map<std::string, FilterValue> values;

  // True when an entry's key is in the other map with a differing value.
  bool Differs(const FilterValueMap& other) const;
  // Inserts or overwrites every source entry; returns how many existed already.
  int Merge(const FilterValueMap& source);
};

struct FilterValueMaps {
  std::array<FilterValueMap, 3> maps;
  bool Differs(const FilterValueMaps& other) const;
};

// True when the two sets share a name compared in upper case.
bool SharesNameNoCase(const std::set<std::string>& names, const std::set<std::string>& other);

// A map keyed by one-element key paths holding the values of the name-keyed map.
template <typename Value>
std::map<KeyPath, Value> PathMapFromNameMap(const std::map<std::string, Value>& names) {
  std::map<KeyPath, Value> paths;
  for (const auto& [name, value] : names) paths.emplace(KeyPath{name}, value);
  return paths;
}

struct DateRange {
  int first = 0;
  int step = 0;
  int last = 0;
  // Each of first, step and last that is 0 or less becomes the value, 1 and the value.
  void FillDefaults(int value);
};

// The number of override records in all row lists of a map (item or row -> list).
template <typename RowListMap>
std::size_t CountOverrideRecords(const RowListMap& lists) {
  std::size_t count = 0;
  for (const auto& entry : lists) count += entry.second.size();
  return count;
}

// "FVA versus <text>".
std::string FormatFvaVersus(const std::string& text);
std::string FormatFvaVersus(int stringId);
// Inserts the text of the id when it exists.
void AddStringIdToSet(std::set<std::string>& names, int stringId);
// The text of the id exists and is in the set.
bool SetHasStringId(const std::set<std::string>& names, int stringId);

// The fields of an options record that the Options command watches: a change to any of
// them after OK means the project must be re-read or re-forecast.
template <typename Record>
class OptionsWatch {
 public:
  explicit OptionsWatch(const Record& base) : base_(reinterpret_cast<const unsigned char*>(&base)) {}
  void Watch32(const std::int32_t& field) { Add(&field, sizeof field); }
  void Watch64(const double& field) { Add(&field, sizeof field); }
  void Watch64(const std::int64_t& field) { Add(&field, sizeof field); }
  // True when nothing is watched or every watched field has the same bytes in both records.
  bool IsUnchanged(const Record& other) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&other);
    for (const auto& [offset, size] : fields_) {
      if (std::memcmp(base_ + offset, bytes + offset, size) != 0) return false;
    }
    return true;
  }
  std::size_t Size() const { return fields_.size(); }

 private:
  void Add(const void* field, std::size_t size) {
    const auto offset = static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(field) - base_);
    if (offset + size <= sizeof(Record)) fields_.emplace_back(offset, size);
  }

  const unsigned char* base_;
  std::vector<std::pair<std::size_t, std::size_t>> fields_;
};

} // namespace vantrel
