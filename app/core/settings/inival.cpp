#include "app/core/settings/inival.h"

#include <utility>

namespace vantrel {

_inivalex::_inivalex() {
  GraphSettings.GraphType = 0;
  GraphPanes[0].GraphType = 1;
}

void _inivalex::RemoveOverrideRowLabel(int row) {
  std::map<int, std::string> moved;
  for (auto& [index, label] : OverrideLabels) {
    if (index < row) {
      moved.emplace(index, std::move(label));
    } else if (index > row) {
      moved.emplace(index - 1, std::move(label));
    }
  }
  OverrideLabels = std::move(moved);
}

} // namespace vantrel
