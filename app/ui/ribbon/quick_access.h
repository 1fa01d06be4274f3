// The quick-access toolbar above the ribbon: the commands it shows, in the user's order, and
// the way back to the layout's order, taken only when the toolbar is out of it.
#pragma once

#include <string>
#include <vector>

#include "app/ui/ribbon/ribbon_model.h"

namespace vantrel::ui {

class QuickAccessBar {
 public:
  // The commands the layout shows by default, in its order.
  QuickAccessBar();
  explicit QuickAccessBar(std::vector<int> commands) : commands_(std::move(commands)) {}

  const std::vector<int>& Commands() const { return commands_; }
  // The default commands that are on the toolbar, in the default order; true when that
  // changed the toolbar (a toolbar already in that order is left as it is).
  bool RestoreDefaultOrder();

  // The caption before the control of a combo box on the toolbar: "Units" for the units box
  // (string 33810); the layout selector's comes with its fill.
  static std::string Caption(int id, const RibbonTexts& texts);

 private:
  std::vector<int> commands_;
};

} // namespace vantrel::ui
