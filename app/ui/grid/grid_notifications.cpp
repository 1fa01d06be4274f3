/*
 * Gives each grid notification in one of two ways by a fixed rule: as a direct call whose answer
 * goes back to the caller, or through a queue that DeliverPosted empties later. Quiet is tested
 * when a notification is given, not when it is delivered, so entries queued before quiet was
 * switched on still reach the owner. Queued entries go to whoever is the owner at delivery, and
 * are dropped if there is none.
 */
#include "app/ui/grid/grid_notifications.h"

#include <map>

namespace vantrel::ui {

GridMessageRule RuleOf(int id) {
  // Sent ones wait for the owner's answer; the quiet switch stops only those marked.
  static const std::map<int, GridMessageRule> rules = {
      {kGridKeyDown, {false, false}},
      {kGridRightClick, {false, true}},
      {kGridLeftClick, {false, true}},
      {kGridSelectionChanged, {true, true}},
      {kGridFocusReceived, {true, true}},
      {kGridCellLeft, {false, true}},
      {kGridDelete, {false, false}},
      {kGridCellMoved, {false, true}},
      {kGridHeaderDoubleClick, {false, true}},
      {kGridCellDoubleClick, {false, true}},
      {kGridHorizontalScroll, {false, true}},
      {kGridLeftColumnChanged, {false, true}},
      {kGridColumnDragging, {true, true}},
      {kGridColumnDragEnded, {true, true}},
      {kGridEditKey, {false, false}},
      {kGridCut, {false, false}},
      {kGridCopy, {false, false}},
      {kGridPaste, {false, false}},
      {kGridFocusLost, {false, false}},
      {kGridEqualsTyped, {false, false}},
      {kGridEditEnded, {false, false}},
      {kGridRowHeightDragEnded, {false, false}},
      {kGridOperatorTyped, {false, false}},
      {kGridRecalculateKey, {false, false}},
      {kGridZoom, {false, false}},
  };
  const auto found = rules.find(id);
  return found == rules.end() ? GridMessageRule{} : found->second;
}

int GridNotifier::Notify(int id, std::intptr_t wParam, std::intptr_t lParam, bool* stopped) {
  const GridMessageRule rule = RuleOf(id);
  const bool stop = quiet_ && rule.quietStops;
  // Set before any return, because the 0 of a stopped notification looks the same as an owner's 0
  // for not handled.
  if (stopped != nullptr) *stopped = stop;
  if (stop) return 0;
  if (rule.sent) return owner_ == nullptr ? 0 : owner_->OnGridNotification({id, wParam, lParam});
  // Queued before the hook runs, so a hook that delivers at once finds the entry.
  posted_.push_back({id, wParam, lParam});
  if (postedHook_) postedHook_();
  return 0;
}

void GridNotifier::DeliverPosted() {
  while (!posted_.empty()) {
    const GridNotification next = posted_.front();
    // Removed before the owner is called, so a nested DeliverPosted from the owner's handler goes
    // on with the next entry instead of repeating this one.
    posted_.pop_front();
    if (owner_ != nullptr) owner_->OnGridNotification(next);
  }
}

} // namespace vantrel::ui
