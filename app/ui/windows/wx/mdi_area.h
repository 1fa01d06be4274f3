// The main window's window area: a plain window that holds the view windows (ChildFrame) as
// free children, placed, stacked, zoomed and hidden as its WindowModel says. wxGTK's own MDI
// shows children as tabs only, which cannot keep the placements the views store.
#pragma once

#include <wx/timer.h>
#include <wx/window.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/ui/windows/window_model.h"

namespace vantrel::ui {

class ChildFrame;

wxRect ToWxRect(const app::Rect& rect);
app::Rect FromWxRect(const wxRect& rect);

class MdiArea : public wxWindow {
 public:
  // What the owner hears of the user's actions on the windows, by model id.
  struct Listener {
    std::function<void(int)> closeAsked;    // the caption's close button
    std::function<void(int)> moveSizeEnded; // the user let go after a move or resize
    std::function<void(int)> activated;     // the window came to the top
    std::function<void()> resized;          // the area took a new size
    std::function<void(int)> menuAsked;     // the caption's context menu (a right-click on it)
    std::function<void(int)> zoomAsked;     // the zoom button or a caption double-click
  };

  MdiArea(wxWindow* parent, wxWindowID id = wxID_ANY);

  void SetListener(Listener listener) { listener_ = std::move(listener); }
  const WindowModel& Model() const { return model_; }

  // A new shown window with an empty client panel; the area owns it.
  ChildFrame* AddChild(const std::string& title, const app::Rect& rect);
  void RemoveChild(int id);
  // Null for an id that names no window.
  ChildFrame* Child(int id) const;

  // The model's operations; each brings the windows up to date.
  void Activate(int id);
  void Track(int id, const app::Rect& rect);
  void EndMoveOrSize(int id);
  void SetZoomed(int id, bool zoomed);
  void TileHorizontally();
  void TileVertically();
  // False, moving nothing, where the model's split does not apply.
  bool Split(int focused, const std::vector<int>& order);
  void Place(int id, const app::Rect& rect);
  void HideChild(int id);
  void ShowChild(int id);
  void SetChildTitle(int id, const std::string& title);
  void AskToClose(int id);
  void AskForMenu(int id);
  void AskToZoom(int id);

  // Whether the windows still wait to be drawn in the model's stacking order (see Restack).
  bool RestackPending() const { return restackTimer_.IsRunning(); }

 private:
  // Puts every window where the model says, shown or hidden, in its stacking order.
  void Sync();
  // The toolkit draws the area's children in the order they were added to it, whatever the
  // order they were raised in: a raised window can still be drawn under one made later. The
  // only way to change that order is to take a window out of the area and put it back, which
  // ends a drag or a double-click on it, so it waits until the mouse is released.
  void ScheduleRestack();
  void OnRestackTimer(wxTimerEvent& event);
  void Restack();
  // The shown windows bottom to top: as the model stacks them, and as the toolkit draws them.
  std::vector<ChildFrame*> WantedDrawOrder() const;
  std::vector<ChildFrame*> DrawOrder() const;
  void OnSize(wxSizeEvent& event);

  WindowModel model_;
  std::map<int, ChildFrame*> frames_;
  Listener listener_;
  wxWindow* restackHolder_; // hidden; holds a window while it is taken out
  wxTimer restackTimer_;
  std::chrono::steady_clock::time_point lastPress_;
};

} // namespace vantrel::ui
