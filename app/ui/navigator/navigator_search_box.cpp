/*
 * Turns the text of the search box into a navigator entry and selects it through the view. Both
 * entry points run Search and then update the controls; the registry's lastFound carries the
 * position from one search to the next.
 */
#include "app/ui/navigator/navigator_search_box.h"

#include "app/document/document/script_doc.h"
#include "app/document/navigation/navigator_search.h"
#include "platform/strings/common_string_ids.h"
#include "platform/strings/navigator_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"
#include "platform/text/utf.h"

namespace vantrel::ui {

// With a limit of 500, typing searches at 499 detail texts and no longer at 500.
bool AutoFindAllowed(int maxAutoFind, int detailCount) {
  if (maxAutoFind < 0) return false;
  return maxAutoFind == 0 || detailCount < maxAutoFind;
}

NavigatorHandle NavigatorSearchBox::Search(CScriptDoc& doc, std::string_view text) {
  NavigatorRegistry& registry = doc.Views().Navigator().registry;
  NavigatorHandle found = 0;
  if (text.find_first_of(">\t") != std::string_view::npos) {
    found = FindNavigatorItemByPath(doc, text);
    if (found != 0) registry.lastFound = found;
  }
  // A path that names no entry falls through to the detail texts, so text with ">" can still be
  // found there.
  if (found == 0) {
    found = registry.FindNavigatorItem(platform::ToLowerText(text));
    if (found == 0) view_.ShowSearchStatus(platform::GetResourceString(platform::kIdsNotFound));
    // A miss stores 0, which makes the next search start from the first item again.
    registry.lastFound = found;
  }
  if (found != 0) view_.SelectNavigatorEntry(found);
  return found;
}

NavigatorHandle NavigatorSearchBox::OnSearchFind(CScriptDoc* doc, std::string_view text) {
  if (doc == nullptr || text.empty()) return 0;
  const NavigatorHandle found = Search(*doc, text);
  UpdateSearchControls(doc);
  return found;
}

std::optional<NavigatorHandle> NavigatorSearchBox::OnSearchChange(CScriptDoc* doc, std::string_view text,
                                                                  int maxAutoFind) {
  // Counts code points, not bytes: two accented letters can take four bytes but are still too
  // short.
  if (doc == nullptr ||
      platform::Utf8ToCodePoints(text).size() < static_cast<std::size_t>(kAutoFindMinimumLength) ||
      !AutoFindAllowed(maxAutoFind, doc->Views().Navigator().registry.DetailCount()))
    return std::nullopt;
  // Without this reset a longer text would be searched from the previous hit on and could miss an
  // earlier entry.
  doc->Views().Navigator().registry.lastFound = 0;
  lastTyped_ = Search(*doc, text);
  UpdateSearchControls(doc);
  return lastTyped_;
}

void NavigatorSearchBox::UpdateSearchControls(const CScriptDoc* doc) {
  view_.EnableSearchControls(doc != nullptr && !doc->Views().Navigator().Empty());
}

} // namespace vantrel::ui
