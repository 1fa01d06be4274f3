// What a grid tells its owner (the window or dialog that holds it). Every notification has
// its fixed message number; a notification is either sent (the owner answers at once and the
// answer decides, as for permissions) or posted (queued and delivered after the grid's own
// handling of the event is over). While the grid is quiet, the notifications marked so are
// not given at all.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

namespace vantrel::ui {

// The notification numbers the owners dispatch on.
enum GridMessage : int {
  kGridKeyDown = 32771,
  kGridRightClick = 32772,
  kGridLeftClick = 32773,
  kGridSelectionChanged = 32774,
  kGridFocusReceived = 32776,
  kGridCellLeft = 32777,
  kGridDelete = 32778,
  kGridCellMoved = 32779,
  kGridHeaderDoubleClick = 32780,
  kGridCellDoubleClick = 32781,
  kGridHorizontalScroll = 32782,
  kGridLeftColumnChanged = 32783,
  kGridColumnDragging = 32784,
  kGridColumnDragEnded = 32785,
  kGridEditKey = 32787,
  kGridCut = 32788,
  kGridCopy = 32789,
  kGridPaste = 32790,
  kGridFocusLost = 32791,
  kGridEqualsTyped = 32792,
  kGridEditEnded = 32793,
  kGridRowHeightDragEnded = 32794,
  kGridOperatorTyped = 32796,
  kGridRecalculateKey = 32797,
  kGridZoom = 32799,
};

struct GridNotification {
  int id = 0;
  std::intptr_t wParam = 0;
  std::intptr_t lParam = 0;
  bool operator==(const GridNotification&) const = default;
};

// The owner of a grid: the window, view or dialog it reports to.
class GridOwner {
 public:
  virtual ~GridOwner() = default;
  // A sent or posted notification; the answer of a sent one decides (0: not handled).
  virtual int OnGridNotification(const GridNotification& notification) = 0;
};

// How a notification is given and whether the quiet switch stops it.
struct GridMessageRule {
  bool sent = false;
  bool quietStops = false;
};
// The rule of the message number; posted and not stopped for numbers it does not know.
GridMessageRule RuleOf(int id);

class GridNotifier {
 public:
  void SetOwner(GridOwner* owner) { owner_ = owner; }
  GridOwner* Owner() const { return owner_; }
  bool Quiet() const { return quiet_; }
  void SetQuiet(bool quiet) { quiet_ = quiet; }
  // The grid's display calls this when a notification was queued, so that it can deliver
  // the queue once the current event is handled.
  void SetPostedHook(std::function<void()> hook) { postedHook_ = std::move(hook); }

  // Gives the notification by its rule. A sent one returns the owner's answer (0 without an
  // owner or while quiet stops it); a posted one is queued and returns 0. `stopped` tells
  // whether quiet stopped it.
  int Notify(int id, std::intptr_t wParam, std::intptr_t lParam, bool* stopped = nullptr);
  // Delivers the queued notifications in order (also those queued while delivering).
  void DeliverPosted();
  const std::deque<GridNotification>& Pending() const { return posted_; }

 private:
  GridOwner* owner_ = nullptr;
  bool quiet_ = false;
  std::deque<GridNotification> posted_;
  std::function<void()> postedHook_;
};

} // namespace vantrel::ui
