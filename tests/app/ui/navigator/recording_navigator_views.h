// A stand-in for the navigator's window side: what the search box selected, enabled and
// showed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ui/navigator/navigator_search_box.h"

namespace vantrel::testing {

class RecordingSearchView : public ui::NavigatorSearchView {
 public:
  // Called with every selection, as the tree control's selection notice would be.
  std::function<void(NavigatorHandle)> onSelect;
  std::vector<NavigatorHandle> selected;
  std::vector<std::string> statusTexts;
  std::vector<bool> enabled;

  void SelectNavigatorEntry(NavigatorHandle entry) override {
    selected.push_back(entry);
    if (onSelect) onSelect(entry);
  }
  void EnableSearchControls(bool on) override { enabled.push_back(on); }
  void ShowSearchStatus(const std::string& text) override { statusTexts.push_back(text); }
};

} // namespace vantrel::testing
