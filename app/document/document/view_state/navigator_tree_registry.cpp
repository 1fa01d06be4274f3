/*
 * Holds the navigator texts in maps by entry handle and links entries to item indexes in both
 * directions. Registering and unregistering keep the two index maps in step, and the search walks
 * the index-to-entry map, so hits come in item index order, not in tree order. Detail texts are
 * written separately through SetNavigatorDetail, and the search passes over entries that have
 * none.
 */
#include "app/document/document/view_state/navigator_tree_registry.h"

#include "app/core/utilities/number_functions.h"
#include "platform/text/text_case.h"

namespace vantrel {

// lastFound keeps its value; the search ignores it once its handle has no index.
void NavigatorRegistry::ClearNavigatorItems() {
  labels_.clear();
  tooltips_.clear();
  details_.clear();
  indexes_.clear();
  entries_.clear();
}

void NavigatorRegistry::ClearNavigatorDetails() { details_.clear(); }

// Even an empty slot makes HasDetail true and raises DetailCount. The reference is valid until the
// details are cleared.
std::string& NavigatorRegistry::SetNavigatorDetail(NavigatorHandle entry) { return details_[entry]; }

void NavigatorRegistry::RegisterNavigatorItem(NavigatorHandle entry, std::string label, std::string tooltip,
                                              int itemIndex) {
  // Removes the old reverse link first: when an entry moves from index 3 to 7, index 3 would
  // otherwise still lead to it.
  UnregisterNavigatorItem(entry);
  labels_[entry] = std::move(label);
  tooltips_[entry] = std::move(tooltip);
  indexes_[entry] = itemIndex;
  entries_[itemIndex] = entry;
}

bool NavigatorRegistry::UnregisterNavigatorItem(NavigatorHandle entry) {
  labels_.erase(entry);
  tooltips_.erase(entry);
  const auto found = indexes_.find(entry);
  if (found == indexes_.end()) return false;
  const int index = found->second;
  indexes_.erase(found);
  // The index may name a newer entry by now: that link stays.
  if (const auto reverse = entries_.find(index); reverse != entries_.end() && reverse->second == entry)
    entries_.erase(reverse);
  return index >= 0;
}

int NavigatorRegistry::ItemIndex(NavigatorHandle entry) const {
  const auto found = indexes_.find(entry);
  return found == indexes_.end() ? -1 : found->second;
}

NavigatorHandle NavigatorRegistry::EntryOfIndex(int itemIndex) const {
  const auto found = entries_.find(itemIndex);
  return found == entries_.end() ? 0 : found->second;
}

NavigatorHandle NavigatorRegistry::FindNavigatorItem(std::string_view lowerText) const {
  const std::string pattern = NavigatorSearchPattern(lowerText);
  // Starting at 0 leaves out entries registered with a negative index. After a hit at index 4 the
  // search starts at 5, and lower_bound moves on to the next index in use.
  int start = 0;
  if (const auto last = indexes_.find(lastFound); lastFound != 0 && last != indexes_.end())
    start = last->second + 1;
  for (auto at = entries_.lower_bound(start); at != entries_.end(); ++at) {
    const auto detail = details_.find(at->second);
    if (detail == details_.end()) continue;
    if (MatchesWildcardPattern(pattern, platform::ToLowerText(detail->second))) return at->second;
  }
  return 0;
}

const std::string& NavigatorRegistry::TextOf(const std::map<NavigatorHandle, std::string>& texts,
                                             NavigatorHandle entry) {
  static const std::string none;
  const auto found = texts.find(entry);
  return found == texts.end() ? none : found->second;
}

std::string NavigatorSearchPattern(std::string_view text) {
  // Must come first, since front() and back() need at least one character. "bo" becomes "*bo*",
  // and a lone "*" stays as it is.
  if (text.empty()) return {};
  std::string pattern;
  if (text.front() != '*') pattern += '*';
  pattern += text;
  if (text.back() != '*') pattern += '*';
  return platform::ToLowerText(pattern);
}

} // namespace vantrel
