// The navigator's search box under the tree: Enter or Find looks the text up, first as an
// item path ("EAST > BOLT") when it has ">" or a tab, else in the entries' detail texts from
// the last hit on; typing searches from the first item when the MaxAutoFind setting allows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/document/document/view_state/navigator_tree.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

// What the search box changes in the window.
class NavigatorSearchView {
 public:
  virtual ~NavigatorSearchView() = default;
  // Selects the entry in the tree as a click does (the frame then navigates) and scrolls it
  // into view.
  virtual void SelectNavigatorEntry(NavigatorHandle entry) = 0;
  virtual void EnableSearchControls(bool enabled) = 0;
  virtual void ShowSearchStatus(const std::string& text) = 0;
};

inline constexpr int kAutoFindMinimumLength = 4; // characters typed before typing searches

class NavigatorSearchBox {
 public:
  explicit NavigatorSearchBox(NavigatorSearchView& view) : view_(view) {}

  // Enter or the Find button: the entry found (0 for none; "Not found" then shows).
  NavigatorHandle OnSearchFind(CScriptDoc* doc, std::string_view text);
  // The text changed: nullopt when typing does not search (text shorter than four
  // characters, MaxAutoFind negative, or positive and not above the number of detail texts).
  std::optional<NavigatorHandle> OnSearchChange(CScriptDoc* doc, std::string_view text, int maxAutoFind);
  // The controls are usable while the tree has entries.
  void UpdateSearchControls(const CScriptDoc* doc);
  NavigatorHandle LastTyped() const { return lastTyped_; }

 private:
  NavigatorHandle Search(CScriptDoc& doc, std::string_view text);

  NavigatorSearchView& view_;
  NavigatorHandle lastTyped_ = 0;
};

// Typing searches: never for a negative limit, always for 0, else while the navigator holds
// fewer detail texts than the limit.
bool AutoFindAllowed(int maxAutoFind, int detailCount);

} // namespace vantrel::ui
