// Multi-line cell tips over a grid window: after the pointer rests on a cell with a tip for
// the delay, the cell's text is shown on its lines in the status-bar font, in a window sized
// to the text 16 pixels below the pointer; moving to another cell or leaving hides it, and so
// does a modal box about to open.
#pragma once

#include <wx/timer.h>

#include <functional>
#include <string>

#include "app/ui/dialogs/wx/modal_tooltips.h"

class wxGrid;
class wxPopupWindow;
class wxMouseEvent;

namespace vantrel::ui {

class CMultiLineTooltipsPlugin {
 public:
  // The tip text of a model cell (row 0 and column 0 are the headers); empty for none.
  using TipText = std::function<std::string(int row, int column)>;
  CMultiLineTooltipsPlugin(wxGrid& grid, TipText text, int delayMs);
  ~CMultiLineTooltipsPlugin();
  CMultiLineTooltipsPlugin(const CMultiLineTooltipsPlugin&) = delete;
  CMultiLineTooltipsPlugin& operator=(const CMultiLineTooltipsPlugin&) = delete;

  bool HasCellTip(int row, int column) const { return !text_(row, column).empty(); }
  // Shows the tip of the cell at the pointer's screen position; false without a tip.
  bool ShowTip(int row, int column, int screenX, int screenY);
  void HideTip();
  // The shown tip window; null while none shows.
  const wxPopupWindow* TipWindow() const { return shown_ ? popup_ : nullptr; }

 private:
  // Over the cells, or over the corner (the header cell 0, 0) otherwise.
  void OnMotion(wxMouseEvent& event, bool overCells);
  void OnTimer();

  wxGrid& grid_;
  TipText text_;
  int delayMs_;
  wxTimer timer_;
  wxPopupWindow* popup_ = nullptr; // destroyed with the plug-in
  bool shown_ = false;
  int row_ = -1, column_ = -1;
  BeforeModalDialog hideBeforeModal_{[this](wxDialog&) { HideTip(); }};
};

} // namespace vantrel::ui
