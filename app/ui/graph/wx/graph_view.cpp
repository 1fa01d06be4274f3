/*
 * Hosts the graph view model in a wx window: events are translated into calls on the pointer
 * rules, and those rules and the command rules act back on the window through the two host
 * interfaces. Changes mostly just request a repaint; PaintOn then lays out the model, brings the
 * scroll bar in line and draws, in that order. The scroll position belongs to the model, and the
 * bar merely mirrors it.
 */
#include "app/ui/graph/wx/graph_view.h"

#include <wx/dcbuffer.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/toplevel.h>

#include "app/ui/graph/graph_painter.h"
#include "app/ui/graph/wx/graph_clipboard.h"
#include "app/ui/graph/wx/wx_graph_canvas.h"
#include "app/ui/selection/select_values_dlg.h"
#include "app/ui/selection/wx/select_values_view.h"

namespace vantrel::ui {

// The full repaint on resize is needed because the layout depends on the window's size, and
// wxWANTS_CHARS lets the arrow keys arrive here instead of moving the focus.
CGraphView::CGraphView(wxWindow* parent, CScriptDoc& doc, int viewKind, GraphViewPeers& peers,
                       bool antiAliased)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS,
               "graph"),
      model_(viewKind),
      peers_(peers),
      antiAliased_(antiAliased) {
  model_.Bind(&doc);
  // Required by the buffered paint DC in OnPaint; the background is then not erased separately, so
  // PaintOn clears it itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  scroll_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL,
                            wxDefaultValidator, "graphScroll");
  // The highest position a bar reaches is its range less the thumb size: kScrollMax + 1 - 1 =
  // kScrollMax, so positions run from 0 to kScrollMax.
  scroll_->SetScrollbar(0, 1, kScrollMax + 1, 1);
  // Hidden until a layout asks for it in SyncScrollBar.
  scroll_->Hide();
  Bind(wxEVT_PAINT, &CGraphView::OnPaint, this);
  Bind(wxEVT_SIZE, &CGraphView::OnSize, this);
  scroll_->Bind(wxEVT_SCROLL_CHANGED, &CGraphView::OnScroll, this);
  scroll_->Bind(wxEVT_SCROLL_THUMBTRACK, &CGraphView::OnScroll, this);
  scroll_->Bind(wxEVT_SCROLL_LINEUP, &CGraphView::OnScroll, this);
  scroll_->Bind(wxEVT_SCROLL_LINEDOWN, &CGraphView::OnScroll, this);
  scroll_->Bind(wxEVT_SCROLL_PAGEUP, &CGraphView::OnScroll, this);
  scroll_->Bind(wxEVT_SCROLL_PAGEDOWN, &CGraphView::OnScroll, this);
  scroll_->Bind(wxEVT_SCROLL_TOP, &CGraphView::OnScroll, this);
  scroll_->Bind(wxEVT_SCROLL_BOTTOM, &CGraphView::OnScroll, this);
  Bind(wxEVT_LEFT_DOWN, &CGraphView::OnMouse, this);
  Bind(wxEVT_LEFT_UP, &CGraphView::OnMouse, this);
  Bind(wxEVT_MOTION, &CGraphView::OnMouse, this);
  Bind(wxEVT_RIGHT_DOWN, &CGraphView::OnMouse, this);
  Bind(wxEVT_RIGHT_UP, &CGraphView::OnMouse, this);
  Bind(wxEVT_KEY_DOWN, &CGraphView::OnKeyDown, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CGraphView::OnCaptureLost, this);
}

CGraphView::~CGraphView() {
  // A window must not be destroyed while it holds the mouse, as it may when closed in the middle
  // of a drag.
  if (HasCapture()) ReleaseMouse();
}

void CGraphView::OnDocumentUpdate(int hint, const CViewData* data) {
  if (model_.OnUpdate(hint, data)) Refresh();
}

void CGraphView::Invalidate() {
  // A repaint alone would draw the series as already computed.
  model_.MarkForRecompute();
  Refresh();
}

GraphRect CGraphView::GraphArea() const {
  const wxSize size = GetClientSize();
  const int bar = scroll_->IsShown() ? scroll_->GetSize().GetHeight() : 0;
  // A client height of 300 with a shown bar of 17 leaves 283; a height of 10 gives 0 rather than
  // -7.
  return {0, 0, size.GetWidth(), std::max(0, size.GetHeight() - bar)};
}

void CGraphView::PaintOn(wxDC& dc) {
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  WxGraphCanvas canvas(dc);
  model_.ComputeLayout(canvas, GraphArea());
  // Reads the model after its layout. If the bar appears or vanishes here, this pass still draws
  // in the area measured before, and the Refresh inside brings another pass for the new area.
  SyncScrollBar();
  GraphPainter(model_, canvas).DrawGraph(false);
  if (band_) {
    // The rubber band of a selection under way, dotted over the graph.
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    // Without the transparent brush the rectangle would be filled and cover the graph.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(band_->left, band_->top, band_->Width(), band_->Height());
  }
}

void CGraphView::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC paint(this);
  if (antiAliased_) {
    // Destroyed at the end of this block, before the buffered DC copies its content to the window,
    // so the drawing is complete by then.
    wxGCDC smooth(paint);
    PaintOn(smooth);
  } else {
    PaintOn(paint);
  }
}

// Goes through the same PaintOn as the screen, so it also lays out the model and may show or hide
// the scroll bar.
wxBitmap CGraphView::RenderBitmap() {
  const wxSize size = GetClientSize();
  // A bitmap needs at least one pixel each way, even if the window has no size yet.
  wxBitmap bitmap(std::max(1, size.GetWidth()), std::max(1, size.GetHeight()));
  wxMemoryDC memory(bitmap);
  if (antiAliased_) {
    wxGCDC smooth(memory);
    PaintOn(smooth);
  } else {
    PaintOn(memory);
  }
  // The bitmap has to be released from the DC before others can use it.
  memory.SelectObject(wxNullBitmap);
  return bitmap;
}

void CGraphView::SyncScrollBar() {
  const bool shown = model_.ScrollBarShown();
  // Acts only on a change of visibility: this runs during painting, and an unconditional Refresh
  // would repaint without end.
  if (shown != scroll_->IsShown()) {
    scroll_->Show(shown);
    const wxSize size = GetClientSize();
    const int height = scroll_->GetBestSize().GetHeight();
    scroll_->SetSize(0, size.GetHeight() - height, size.GetWidth(), height);
    Refresh(); // the graph area changed
  }
  if (shown && scroll_->GetThumbPosition() != model_.ScrollPosition())
    scroll_->SetThumbPosition(model_.ScrollPosition());
}

void CGraphView::OnSize(wxSizeEvent& event) {
  // The scroll position stays with the model; the bar takes the new width.
  const wxSize size = GetClientSize();
  const int height = scroll_->GetBestSize().GetHeight();
  // The bar is placed even while hidden.
  scroll_->SetSize(0, size.GetHeight() - height, size.GetWidth(), height);
  ReapplyScrollPosition();
  Refresh();
  event.Skip();
}

void CGraphView::ReapplyScrollPosition() {
  if (model_.ScrollBarShown() && scroll_->IsShown()) scroll_->SetThumbPosition(model_.ScrollPosition());
}

void CGraphView::OnScroll(wxScrollEvent& event) {
  const wxEventType type = event.GetEventType();
  // wxEVT_SCROLL_CHANGED matches none of the tests below and keeps this code, so it is taken as a
  // move to the event's position.
  int code = kGraphScrollThumbPosition;
  if (type == wxEVT_SCROLL_LINEUP)
    code = kGraphScrollLineLeft;
  else if (type == wxEVT_SCROLL_LINEDOWN)
    code = kGraphScrollLineRight;
  else if (type == wxEVT_SCROLL_PAGEUP)
    code = kGraphScrollPageLeft;
  else if (type == wxEVT_SCROLL_PAGEDOWN)
    code = kGraphScrollPageRight;
  else if (type == wxEVT_SCROLL_THUMBTRACK)
    code = kGraphScrollThumbTrack;
  else if (type == wxEVT_SCROLL_TOP)
    code = kGraphScrollLeftEnd;
  else if (type == wxEVT_SCROLL_BOTTOM)
    code = kGraphScrollRightEnd;
  pointer_.OnScroll(code, event.GetPosition());
}

void CGraphView::OnMouse(wxMouseEvent& event) {
  const GraphPoint point{event.GetX(), event.GetY()};
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_LEFT_DOWN) {
    SetFocus(); // the paging keys come here
    pointer_.OnLeftDown(point, event.ControlDown());
  } else if (type == wxEVT_LEFT_UP) {
    pointer_.OnLeftUp(point);
  } else if (type == wxEVT_MOTION) {
    pointer_.OnMouseMove(point, event.LeftIsDown());
  } else if (type == wxEVT_RIGHT_DOWN) {
    pointer_.OnRightDown(point);
  } else if (type == wxEVT_RIGHT_UP) {
    pointer_.OnRightUp();
  }
  event.Skip();
}

void CGraphView::OnKeyDown(wxKeyEvent& event) {
  GraphKey key = GraphKey::Other;
  switch (event.GetKeyCode()) {
    case WXK_PAGEUP:
      key = GraphKey::PageUp;
      break;
    case WXK_PAGEDOWN:
      key = GraphKey::PageDown;
      break;
    case WXK_LEFT:
      key = GraphKey::Left;
      break;
    case WXK_RIGHT:
      key = GraphKey::Right;
      break;
    default:
      // Other keys travel on to the parents and return here, so GraphKey::Other never reaches the
      // pointer rules; the four mapped keys are consumed.
      event.Skip();
      return;
  }
  pointer_.OnKey(key);
}

// wx expects a window that captures the mouse to handle this event. It is treated like a
// right-button release; should the rules then ask to end the capture, CaptureForDrag finds none
// held and just resets the cursor.
void CGraphView::OnCaptureLost(wxMouseCaptureLostEvent&) { pointer_.OnRightUp(); }

// The host interfaces are inherited privately, so only code inside the class can pass the view as
// a host.
bool CGraphView::RunCommand(int command) { return RunGraphCommand(model_, *this, command); }

void CGraphView::SetEventPeriodReceiver(std::function<void(const std::set<int>&)> receiver) {
  eventPeriods_ = std::move(receiver);
}

// --- What the pointer and command rules ask of the window ---------------------------------------

void CGraphView::InvalidateAll() { Refresh(); }

void CGraphView::InvalidateRect(const GraphRect& rect) {
  const wxRect area(rect.left, rect.top, rect.Width(), rect.Height());
  RefreshRect(area);
}

void CGraphView::ShowScrollPosition(int position) {
  if (scroll_->IsShown()) scroll_->SetThumbPosition(position);
}

void CGraphView::SendPeriodSelection(int lower, int upper) { model_.ShowPeriodsInOtherViews(lower, upper); }

void CGraphView::SendValueChanged(int period, double value) {
  peers_.UpdateViewsWithValue(model_.ViewKind(), period, value);
}

void CGraphView::ShowTooltip(const std::string& text, bool popFirst) {
  // Removing the old tip first makes the next one a new tip instead of a changed text; an empty
  // text just removes it.
  if (popFirst || text.empty()) UnsetToolTip();
  if (!text.empty()) SetToolTip(wxString::FromUTF8(text));
  pointer_.OnTipShown(!text.empty());
}

void CGraphView::ShowContextMenu(GraphPoint at) {
  // The codes live in this local, and the menu builder gets a pointer to them for the call alone,
  // or null when there are none at the point.
  const std::optional<EventCodeMenu> codes = BuildGraphEventCodes(model_, at);
  std::optional<MenuModel> menu =
      BuildGraphContextMenu(model_, peers_.DebugMode(), ProgramFrameMenuTexts(), codes ? &*codes : nullptr);
  if (menu && !menu->Entries().empty()) peers_.ShowGraphMenu(model_.ViewKind(), std::move(*menu), *this);
}

void CGraphView::CaptureForDrag(bool capture) {
  // Captures nest in wx, so a second one would outlast a single release, and releasing without
  // holding the mouse is an error; both are guarded.
  if (capture && !HasCapture()) CaptureMouse();
  if (!capture && HasCapture()) ReleaseMouse();
  SetCursor(capture ? wxCursor(wxCURSOR_CROSS) : wxNullCursor);
}

void CGraphView::ShowRubberBand(const std::optional<GraphRect>& band) {
  band_ = band;
  Refresh();
}

void CGraphView::PickEventPeriods(const std::set<int>& periods) {
  // The receiver is empty while no event window has set one, and calling an empty std::function
  // throws.
  if (eventPeriods_) eventPeriods_(periods);
}

void CGraphView::Repaint() { Refresh(); }

std::optional<int> CGraphView::ChoosePeriodicity(const std::string& caption,
                                                 const std::vector<PeriodicityChoice>& choices,
                                                 int preselected) {
  ItemRefList rows;
  for (const PeriodicityChoice& choice : choices) rows.push_back({choice.text, choice.periodsPerYear});
  CSelectValuesDlg logic(caption, rows, {preselected});
  WxSelectValuesDlg dialog(wxGetTopLevelParent(this), logic);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  const std::set<int> chosen = dialog.Chosen();
  if (chosen.empty()) return std::nullopt;
  // The set is ordered, so if it held 4 and 12 the result would be 4. Cancel and an empty choice
  // both give no value.
  return *chosen.begin();
}

std::optional<std::set<int>> CGraphView::ChooseEventCodes(
    const std::string& caption, const std::vector<std::pair<std::string, int>>& codes,
    const std::set<int>& selected) {
  ItemRefList rows;
  for (const auto& [text, code] : codes) rows.push_back({text, code});
  CSelectValuesDlg logic(caption, rows, selected);
  WxSelectValuesDlg dialog(wxGetTopLevelParent(this), logic);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  // Unlike in ChoosePeriodicity, OK with nothing chosen returns an empty set, which the caller can
  // tell from the missing value of a Cancel.
  return dialog.Chosen();
}

GraphRect CGraphView::PictureArea() const {
  const auto* top = dynamic_cast<const wxTopLevelWindow*>(wxGetTopLevelParent(const_cast<CGraphView*>(this)));
  // A hidden or minimised window yields an empty rectangle instead of a stale area.
  if (!IsShownOnScreen() || (top != nullptr && top->IsIconized())) return {};
  return GraphArea();
}

bool CGraphView::PutPictureOnClipboard(const platform::canvas::RasterCanvas& picture, bool bitmapOnly) {
  // The SVG is drawn at the picture's size, not the window's, so both forms have the same
  // dimensions.
  const std::string svg =
      bitmapOnly ? std::string() : RenderGraphSvg(model_, {picture.Width(), picture.Height()});
  Refresh(); // the drawing laid the graph out for the picture
  return PutGraphOnClipboard(picture, svg);
}

} // namespace vantrel::ui
