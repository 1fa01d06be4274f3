// The tooltips of a page whose texts its toolkit-free logic writes while the planner edits
// (the Pareto page's group preview). The wx page implements it over its controls; the tests
// over a plain map.
#pragma once

#include <string>

namespace vantrel::ui {

class ControlTips {
 public:
  virtual ~ControlTips() = default;
  // The control's tooltip becomes the text; an empty text shows none.
  virtual void SetTooltipText(int controlId, const std::string& text) = 0;
};

} // namespace vantrel::ui
