// A view window in the window area: a caption it draws itself (title, zoom and close
// buttons), a thin border to resize by, and the client panel the view fills. The mouse moves
// it by the caption and resizes it by the border; a double-click on the caption zooms. What
// the window does is the area's model's business: the frame only reports the user's actions.
#pragma once

#include <wx/panel.h>
#include <wx/window.h>

#include <string>

namespace vantrel::ui {

class MdiArea;

class ChildFrame : public wxWindow {
 public:
  static constexpr int kCaptionHeight = 22;
  static constexpr int kBorder = 4;

  ChildFrame(MdiArea& area, int id, const std::string& title);

  int ModelId() const { return modelId_; }
  wxPanel* ClientPanel() const { return client_; }
  std::string Title() const;
  // Where the caption and its buttons are, in the frame's client coordinates.
  wxRect CaptionRect() const;
  wxRect ZoomButtonRect() const;
  wxRect CloseButtonRect() const;

 private:
  // Which edges a resize moves (a move moves all four).
  struct Drag {
    bool left = false, top = false, right = false, bottom = false;
    wxPoint start;    // the mouse in screen coordinates
    wxRect startRect; // the frame in area coordinates
    bool moved = false;
  };

  void LayoutClient();
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnDoubleClick(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnSize(wxSizeEvent& event);
  // The edges under the point (none inside the border); all four on the caption.
  Drag HitTest(const wxPoint& point) const;
  void EndDrag();

  MdiArea& area_;
  int modelId_;
  wxPanel* client_;
  bool dragging_ = false;
  Drag drag_;
};

} // namespace vantrel::ui
