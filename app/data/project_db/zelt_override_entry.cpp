// Override entry helpers of the project database.
#include "app/data/project_db/zelt_override_entry.h"

#include <cmath>
#include <tuple>

#include "app/core/utilities/script_line_helpers.h"
#include "app/data/project_db/zelt_db_document.h"
#include "platform/text/text_case.h"

namespace vantrel::data {

// Converts override entries to and from records, and edits, compares, searches and filters them in
// memory. Entries and records share the override fields, so a conversion copies that common part
// and then restores or resets the fields that must not travel with it. Formula texts are kept in
// one form, with a leading "=", and both the constant test and the exact text comparison build on
// that.
std::vector<OverrideEntry> OverrideRowsOfItem(int item, const std::vector<OverrideRecord>& records) {
  std::vector<OverrideEntry> rows(records.begin(), records.end());
  for (OverrideEntry& row : rows) {
    row.nItem = item;
    row.dValue2 = row.dValue;
  }
  return rows;
}

void SetFormula(OverrideEntry& entry, std::string_view text) {
  entry.strText1.clear();
  const std::string_view trimmed = app::TrimWhiteSpace(text);
  // Only a blank text resets the value; otherwise dValue stays as it was. Line breaks and tabs
  // inside the text are dropped without a space in their place: "a\n+1" becomes "=a+1".
  if (trimmed.empty()) {
    entry.dValue = kMissingOverrideValue;
    return;
  }
  if (trimmed.front() != '=') entry.strText1 = "=";
  for (const char c : trimmed) {
    if (c != '\n' && c != '\r' && c != '\t') entry.strText1 += c;
  }
}

void SetValue(OverrideEntry& entry, double value) {
  entry.dValue = value;
  entry.strText1 = FormatOverrideFormula(value);
}

bool IsConstantFormula(const OverrideEntry& entry) {
  const std::string& formula = entry.strText1;
  if (formula.empty()) return false;
  // The loop starts at 1 because the first character is taken to be the "=" and is not tested. So
  // "=-12.5" passes, while "=1e5" fails on the "e" and "=3-1" on a minus sign that is not at
  // position 1.
  for (std::size_t i = 1; i < formula.size(); ++i) {
    const char c = formula[i];
    const bool digit = c >= '0' && c <= '9';
    if (!digit && c != '.' && !(i == 1 && c == '-')) return false;
  }
  return true;
}

bool IsSameOverride(const OverrideEntry& a, const OverrideEntry& b) {
  constexpr double kSecondsPerDay = 86400.0;
  if (a.nPeriod != b.nPeriod || a.nRow != b.nRow || a.strText1 != b.strText1) return false;
  // Written as a negated "less than" so that a NaN on either side makes the entries differ.
  if (!(std::fabs(a.dValue - b.dValue) < 1e-6)) return false;
  if (a.strUnits != b.strUnits || a.hierarchyId != b.hierarchyId) return false;
  // Dates count in days, so the difference is scaled to seconds and rounded before the test: 4.4
  // seconds apart gives 4 and is the same, 4.6 gives 5 and is not.
  const double seconds = std::round(std::fabs(a.created.Value() - b.created.Value()) * kSecondsPerDay);
  return seconds < 5.0 && a.strComment == b.strComment;
}

bool Matches(const OverrideEntry& a, const OverrideEntry& b) {
  return IsSameOverride(a, b) && std::fabs(a.dBase - b.dBase) <= 1e-6;
}

void FromOverrideRecord(OverrideEntry& entry, const OverrideRecord& record) {
  // The assignment below overwrites the whole record part, row and units included, so what the
  // entry must keep is copied first.
  const int row = entry.nRow;
  const std::string units = entry.strUnits;
  OverrideEntry kept = entry;
  static_cast<OverrideRecord&>(entry) = record;
  entry.nRow = row;
  entry.strUnits = units;
  entry.nUnitsId = kept.nUnitsId;
  entry.strSource = kept.strSource;
  entry.originPeriod = static_cast<int>(kMissingOverrideValue);
  entry.storedValue = kMissingOverrideValue;
  entry.dValue2 = kMissingOverrideValue;
  entry.clear = false;
}

OverrideRecord ToOverrideRecord(const OverrideEntry& entry, std::string_view currentUser,
                                const platform::OleDate& now) {
  OverrideRecord record = entry;
  record.nRow = -1;
  record.nUnitsId = 0;
  record.strUnits.clear();
  record.dValue2 = kMissingOverrideValue;
  record.dPrevious = kMissingOverrideValue;
  if (record.strUser.empty()) record.strUser = currentUser;
  if (!record.created.IsValid()) record.created = now;
  return record;
}

int FindOverrideEntry(const std::vector<OverrideEntry>& list, const OverrideEntry& entry) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const OverrideEntry& e = list[i];
    if (e.nItem == entry.nItem && e.strUnits == entry.strUnits && e.nPeriod == entry.nPeriod &&
        e.nRow == entry.nRow)
      return static_cast<int>(i);
  }
  return -1;
}

bool RemoveOverrideEntry(std::vector<OverrideEntry>& list, const OverrideEntry& entry) {
  const int found = FindOverrideEntry(list, entry);
  if (found < 0) return false;
  // Only the first match goes; further entries with the same key stay in the list.
  list.erase(list.begin() + found);
  return true;
}

std::vector<OverrideEntry> SelectOverrideEntriesAtPeriod(const std::vector<OverrideEntry>& list, int period) {
  std::vector<OverrideEntry> selected;
  for (const OverrideEntry& e : list) {
    if (e.nPeriod == period) selected.push_back(e);
  }
  return selected;
}

void RemoveOverrideEntriesAtPeriod(std::vector<OverrideEntry>& list, int period) {
  std::erase_if(list, [period](const OverrideEntry& e) { return e.nPeriod == period; });
}

std::set<int> CollectChangedOverridePeriods(const std::vector<OverrideEntry>& first,
                                            const std::vector<OverrideEntry>& second) {
  std::map<std::tuple<int, int, std::string>, int> counts;
  for (const auto* list : {&first, &second}) {
    // An entry present in both lists reaches a count of 2. If period 5, row 1 holds "=2" in one
    // list and "=3" in the other, each key counts 1 and period 5 is reported. Values and comments
    // are not part of the key.
    for (const OverrideEntry& e : *list) ++counts[{e.nPeriod, e.nRow, e.strText1}];
  }
  std::set<int> periods;
  for (const auto& [key, count] : counts) {
    if (count < 2) periods.insert(std::get<0>(key));
  }
  return periods;
}

// The reference points into the map and stays valid while other items are added, until this item
// is erased.
std::vector<OverrideEntry>& GetOrCreate(OverrideEntriesByItem& map, int item) { return map[item]; }

unsigned CountEntries(const OverrideEntriesByItem& map) {
  std::size_t count = 0;
  for (const auto& entry : map) count += entry.second.size();
  return static_cast<unsigned>(count);
}

bool ContainsSameOverrides(const OverrideEntriesByItem& first, int item,
                           const OverrideEntriesByItem& second) {
  const auto mine = first.find(item);
  const auto theirs = second.find(item);
  if (mine == first.end() || theirs == second.end()) return false;
  // The test runs one way: extra entries in the second list do not matter, and an empty first list
  // passes. Equality needs a call in each direction.
  for (const OverrideEntry& e : mine->second) {
    bool found = false;
    for (const OverrideEntry& other : theirs->second) found = found || IsSameOverride(e, other);
    if (!found) return false;
  }
  return true;
}

bool ApplyOverrideRowFilter(OverrideEntry& entry, int overrideRows, bool singleRowMode) {
  const int m = singleRowMode ? 0 : overrideRows;
  const bool any = !entry.strText1.empty() || !entry.strComment.empty();
  // The status is set before the formula may be cleared, so it reflects the entry as it was read.
  entry.nState = any ? (singleRowMode ? kOverrideSaved : kOverrideNotSaved) : kOverrideSoftDeletePending;
  if (entry.nRow >= m + 5) entry.strText1.clear();
  // A remaining formula decides alone, whatever the comment. With 3 override rows, row 6 is kept
  // with a formula, row 7 is dropped with one but kept with just a comment, and row 8 loses its
  // formula and is kept only for a comment.
  if (!entry.strText1.empty()) return entry.nRow <= m + 3;
  return !entry.strComment.empty() && entry.nRow <= m + 5;
}

std::map<std::string, int> BuildOverrideRowLabelMap(const ZeltDbDocument& document) {
  const int rows =
      document.Overrides().OverrideMode83() ? 0 : document.Project().ArchiveSettings().overrideRows;
  std::map<std::string, int> map;
  for (int kind = 2; kind <= rows + 4; ++kind) {
    // Keys are upper case, so a label must be upper-cased the same way before it is looked up.
    for (const std::string& name : document.Overrides().OverrideRowNames(kind))
      map[platform::ToUpperText(name)] = kind;
  }
  return map;
}

} // namespace vantrel::data
