/*
 * Converts between the view's column flags plus its set of shown attributes and one ordered list
 * of checkable entries. Building and reading share the kFixed table, which ties a string id to the
 * flag it drives, so a column added there is handled in both directions. The key links the two: a
 * fixed entry's key is its resource text, which reading looks up again, so the strings must stay
 * the same between the two calls. Attribute entries carry their bare name as the key.
 */
#include "app/ui/report_settings/exception_column_list.h"

#include <array>
#include <map>

#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/text/text_case.h"

namespace vantrel::ui {
namespace {

constexpr int kIdsStatus = 33774;
constexpr int kIdsAssignedBy = 37250;
constexpr int kIdsAssignedDate = 37251;
constexpr int kIdsViewedBy = 37252;
constexpr int kIdsViewedDate = 37253;
constexpr int kIdsFilters = 33489;
constexpr int kIdsDescription = 33435;
constexpr int kIdsPareto = 33681;
constexpr int kIdsCommentsYesNo = 37214;
constexpr int kIdsComments = 37213;
constexpr int kIdsDateRange = platform::kIdsExceptionColumnDateRange;
constexpr int kIdsNandCount = platform::kIdsExceptionColumnNandCount;

struct FixedEntry {
  int stringId;
  int ExceptionColumnFlags::*flag;
};
// The fixed entries: the first five before the attributes, the other four after them.
constexpr std::size_t kLeadingCount = 5;
// Row order is display order, so a row added to the front group needs kLeadingCount raised too.
// The date range and the count are not in the table because their checks live in RangeColumns, not
// in ExceptionColumnFlags.
constexpr std::array<FixedEntry, 9> kFixed = {{{kIdsStatus, &ExceptionColumnFlags::state},
                                               {kIdsAssignedBy, &ExceptionColumnFlags::assignedBy},
                                               {kIdsAssignedDate, &ExceptionColumnFlags::assignedDate},
                                               {kIdsViewedBy, &ExceptionColumnFlags::viewedBy},
                                               {kIdsViewedDate, &ExceptionColumnFlags::viewedDate},
                                               {kIdsDescription, &ExceptionColumnFlags::description},
                                               {kIdsPareto, &ExceptionColumnFlags::pareto},
                                               {kIdsCommentsYesNo, &ExceptionColumnFlags::commentsYesNo},
                                               {kIdsComments, &ExceptionColumnFlags::comments}}};

ColumnListEntry Fixed(int stringId, bool checked) {
  const std::string text = platform::GetResourceString(stringId);
  return {text, text, checked};
}

bool SameText(const std::string& a, int stringId) {
  return platform::ToUpperText(a) == platform::ToUpperText(platform::GetResourceString(stringId));
}

} // namespace

std::vector<ColumnListEntry> BuildColumnList(const ExceptionColumnFlags& flags,
                                             const std::vector<std::string>& attributes,
                                             const std::set<std::string>& shown,
                                             const std::optional<RangeColumns>& range) {
  std::vector<ColumnListEntry> entries;
  for (std::size_t i = 0; i < kLeadingCount; ++i)
    entries.push_back(Fixed(kFixed[i].stringId, flags.*kFixed[i].flag != 0));
  const std::string filters = platform::GetResourceString(kIdsFilters);
  // The prefix goes into the visible text only: an attribute "Region" keeps "Region" as its key,
  // so it can go back into the set unchanged. Empty names get no entry.
  for (const std::string& name : attributes)
    if (!name.empty()) entries.push_back({filters + " - " + name, name, shown.contains(name)});
  for (std::size_t i = kLeadingCount; i < kFixed.size(); ++i)
    entries.push_back(Fixed(kFixed[i].stringId, flags.*kFixed[i].flag != 0));
  if (range) {
    entries.push_back(Fixed(kIdsDateRange, range->dateRange));
    entries.push_back(Fixed(kIdsNandCount, range->nandCount));
  }
  return entries;
}

void ReadColumnList(const std::vector<ColumnListEntry>& entries, ExceptionColumnFlags& flags,
                    std::set<std::string>& shown, RangeColumns* range) {
  shown.clear();
  // By key, as the list's key map walks them.
  std::map<std::string, bool> byKey;
  // With equal keys the later entry wins: checked followed by unchecked ends as unchecked.
  for (const ColumnListEntry& entry : entries) byKey[entry.key] = entry.checked;
  for (const auto& [key, checked] : byKey) {
    bool fixed = false;
    // The first matching row takes the key; the test on `fixed` keeps later rows from being set by
    // the same entry.
    for (const FixedEntry& entry : kFixed)
      if (!fixed && SameText(key, entry.stringId)) {
        flags.*entry.flag = checked ? 1 : 0;
        fixed = true;
      }
    if (!fixed && SameText(key, kIdsDateRange)) {
      fixed = true;
      // The key counts as fixed even when the caller passes no range, otherwise a checked entry
      // would fall through and be stored as an attribute name.
      if (range != nullptr) range->dateRange = checked;
    } else if (!fixed && SameText(key, kIdsNandCount)) {
      fixed = true;
      if (range != nullptr) range->nandCount = checked;
    }
    if (!fixed && checked) shown.insert(key);
  }
}

} // namespace vantrel::ui
