/*
 * Draws a child window's caption, borders and two buttons and turns the mouse on them into
 * requests to the area. A press on a border or the caption starts a drag; motion then computes a
 * rectangle from the one at the press and passes it to the area, and the release or a lost capture
 * ends the drag. The frame does not set its own rectangle here; it only lays out its view panel
 * when its size changes.
 */
#include "app/ui/windows/wx/child_frame.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

#include "app/ui/windows/wx/mdi_area.h"

namespace vantrel::ui {
namespace {

constexpr int kButtonSize = 16;
constexpr int kMinimumWidth = kMinimumWindowWidth;
constexpr int kMinimumHeight = kMinimumWindowHeight;
// The smallest window shows its caption, its borders and a strip of its view.
static_assert(kMinimumHeight >= ChildFrame::kCaptionHeight + 2 * ChildFrame::kBorder + 20);

} // namespace

ChildFrame::ChildFrame(MdiArea& area, int id, const std::string& title)
    : wxWindow(&area, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN | wxFULL_REPAINT_ON_RESIZE,
               "ChildFrame"),
      area_(area),
      modelId_(id),
      client_(new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "ViewPanel")) {
  SetLabel(wxString::FromUTF8(title));
  // The buffered paint DC in OnPaint needs this style; the background is then cleared there.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  client_->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  Bind(wxEVT_PAINT, &ChildFrame::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &ChildFrame::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &ChildFrame::OnLeftUp, this);
  Bind(wxEVT_LEFT_DCLICK, &ChildFrame::OnDoubleClick, this);
  // The caption's context menu: what the view kind offers for its window.
  Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) {
    area_.Activate(modelId_);
    if (CaptionRect().Contains(event.GetPosition())) area_.AskForMenu(modelId_);
  });
  Bind(wxEVT_MOTION, &ChildFrame::OnMotion, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &ChildFrame::OnCaptureLost, this);
  Bind(wxEVT_SIZE, &ChildFrame::OnSize, this);
  // A click into the view brings its window to the top as well.
  client_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    area_.Activate(modelId_);
    // Skipped so that the panel's default handling of the click still runs.
    event.Skip();
  });
}

std::string ChildFrame::Title() const { return GetLabel().utf8_string(); }

wxRect ChildFrame::CaptionRect() const {
  return {kBorder, kBorder, std::max(0, GetClientSize().GetWidth() - 2 * kBorder), kCaptionHeight};
}

wxRect ChildFrame::CloseButtonRect() const {
  const wxRect caption = CaptionRect();
  // GetRight is the last pixel inside the rectangle: in a caption 100 wide the button covers
  // pixels 81 to 96, and the zoom button, 20 to the left, 61 to 76.
  return {caption.GetRight() - kButtonSize - 2, caption.GetTop() + (kCaptionHeight - kButtonSize) / 2,
          kButtonSize, kButtonSize};
}

wxRect ChildFrame::ZoomButtonRect() const {
  wxRect rect = CloseButtonRect();
  rect.Offset(-(kButtonSize + 4), 0);
  return rect;
}

void ChildFrame::LayoutClient() {
  const wxSize size = GetClientSize();
  // The lengths stop at 0 because wx reads -1 as a default size, not as a length.
  client_->SetSize(kBorder, kBorder + kCaptionHeight, std::max(0, size.GetWidth() - 2 * kBorder),
                   std::max(0, size.GetHeight() - 2 * kBorder - kCaptionHeight));
}

void ChildFrame::OnSize(wxSizeEvent& event) {
  LayoutClient();
  Refresh();
  event.Skip();
}

void ChildFrame::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const bool active = area_.Model().Active() == modelId_;
  const wxColour frameColour = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  dc.SetBackground(wxBrush(frameColour));
  dc.Clear();
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(GetClientRect());

  const wxRect caption = CaptionRect();
  const wxColour captionColour = active ? wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVECAPTION)
                                        : wxSystemSettings::GetColour(wxSYS_COLOUR_INACTIVECAPTION);
  dc.SetBrush(wxBrush(captionColour));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(caption);
  dc.SetTextForeground(active ? wxSystemSettings::GetColour(wxSYS_COLOUR_CAPTIONTEXT)
                              : wxSystemSettings::GetColour(wxSYS_COLOUR_INACTIVECAPTIONTEXT));
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  const wxRect textRect(caption.GetLeft() + 6, caption.GetTop(),
                        ZoomButtonRect().GetLeft() - caption.GetLeft() - 10, caption.GetHeight());
  dc.SetClippingRegion(textRect);
  dc.DrawLabel(GetLabel(), textRect, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
  // The buttons lie outside the text's rectangle, so the clipping must end before they are drawn.
  dc.DestroyClippingRegion();

  // The zoom button shows a window outline, the close button a cross.
  dc.SetPen(wxPen(dc.GetTextForeground(), 2));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  const wxRect zoom = ZoomButtonRect().Deflate(3);
  dc.DrawRectangle(zoom);
  const wxRect close = CloseButtonRect().Deflate(4);
  dc.DrawLine(close.GetTopLeft(), close.GetBottomRight());
  dc.DrawLine(close.GetTopRight(), close.GetBottomLeft());
}

ChildFrame::Drag ChildFrame::HitTest(const wxPoint& point) const {
  Drag drag;
  const wxSize size = GetClientSize();
  drag.left = point.x < kBorder;
  drag.right = point.x >= size.GetWidth() - kBorder;
  drag.top = point.y < kBorder;
  drag.bottom = point.y >= size.GetHeight() - kBorder;
  // All four edges together stand for the caption, which moves the window; a corner sets just two,
  // such as left and top.
  if (!drag.left && !drag.right && !drag.top && !drag.bottom && CaptionRect().Contains(point)) {
    drag.left = drag.right = drag.top = drag.bottom = true;
  }
  return drag;
}

void ChildFrame::OnLeftDown(wxMouseEvent& event) {
  area_.Activate(modelId_);
  const wxPoint point = event.GetPosition();
  // The buttons lie inside the caption, so they are tested before HitTest, which would start a
  // move there.
  if (CloseButtonRect().Contains(point)) {
    area_.AskToClose(modelId_);
    return;
  }
  if (ZoomButtonRect().Contains(point)) {
    area_.AskToZoom(modelId_);
    return;
  }
  drag_ = HitTest(point);
  if (!drag_.left && !drag_.right && !drag_.top && !drag_.bottom) return;
  // Kept in screen coordinates because the frame itself can move under the pointer during the
  // drag, which shifts its client coordinates.
  drag_.start = ClientToScreen(point);
  drag_.startRect = GetRect();
  dragging_ = true;
  // With the capture, motion and the release still arrive when the pointer is outside the frame.
  CaptureMouse();
}

void ChildFrame::OnMotion(wxMouseEvent& event) {
  if (!dragging_) {
    const Drag edges = HitTest(event.GetPosition());
    const bool moves = edges.left && edges.right;
    wxStockCursor cursor = wxCURSOR_ARROW;
    if (!moves && (edges.left || edges.right) && (edges.top || edges.bottom)) {
      // Left and top are equal at the top left corner (both set) and at the bottom right one
      // (neither set); the other two corners take the opposite diagonal.
      cursor = (edges.left == edges.top) ? wxCURSOR_SIZENWSE : wxCURSOR_SIZENESW;
    } else if (!moves && (edges.left || edges.right)) {
      cursor = wxCURSOR_SIZEWE;
    } else if (!moves && (edges.top || edges.bottom)) {
      cursor = wxCURSOR_SIZENS;
    }
    SetCursor(wxCursor(cursor));
    return;
  }
  const wxPoint delta = ClientToScreen(event.GetPosition()) - drag_.start;
  if (delta == wxPoint(0, 0)) return;
  drag_.moved = true;
  // Each step starts again from the rectangle at the press and applies the whole distance since
  // then, so steps do not add up errors.
  wxRect rect = drag_.startRect;
  const bool moves = drag_.left && drag_.right && drag_.top && drag_.bottom;
  if (moves) {
    rect.Offset(delta);
  } else {
    if (drag_.left) rect.SetLeft(std::min(rect.GetLeft() + delta.x, rect.GetRight() - kMinimumWidth));
    // From a width of 200 a move of 150 to the left gives 120, not 50: the smallest size stops the
    // edge.
    if (drag_.right) rect.SetWidth(std::max(kMinimumWidth, rect.GetWidth() + delta.x));
    if (drag_.top) rect.SetTop(std::min(rect.GetTop() + delta.y, rect.GetBottom() - kMinimumHeight));
    if (drag_.bottom) rect.SetHeight(std::max(kMinimumHeight, rect.GetHeight() + delta.y));
  }
  area_.Track(modelId_, FromWxRect(rect));
}

void ChildFrame::EndDrag() {
  if (!dragging_) return;
  dragging_ = false;
  // A click on the caption without a move (the first half of a double-click) moved nothing.
  if (drag_.moved) area_.EndMoveOrSize(modelId_);
}

void ChildFrame::OnLeftUp(wxMouseEvent&) {
  // The check is needed because wx asserts when a window without the capture releases it.
  if (HasCapture()) ReleaseMouse();
  EndDrag();
}

// The capture is already gone here, so nothing is released; the drag ends as it does when the
// button is let go.
void ChildFrame::OnCaptureLost(wxMouseCaptureLostEvent&) { EndDrag(); }

void ChildFrame::OnDoubleClick(wxMouseEvent& event) {
  const wxPoint point = event.GetPosition();
  // The buttons act on a press, so a double-click on them must not ask for a zoom as well.
  if (CaptionRect().Contains(point) && !CloseButtonRect().Contains(point) &&
      !ZoomButtonRect().Contains(point))
    area_.AskToZoom(modelId_);
}

} // namespace vantrel::ui
