// A list of labelled integers as the selection dialogs show them: each entry's text and the
// number it stands for (a level index, a value to choose).
#pragma once

#include <string>
#include <vector>

namespace vantrel::ui {

struct ItemRef {
  std::string text;
  int value = 0;
  bool operator==(const ItemRef&) const = default;
};

using ItemRefList = std::vector<ItemRef>;

} // namespace vantrel::ui
