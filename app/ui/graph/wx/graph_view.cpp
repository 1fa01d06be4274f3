#include "app/ui/graph/wx/graph_view.h"

#include <wx/dcbuffer.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>

#include "app/ui/graph/graph_painter.h"
#include "app/ui/graph/wx/wx_graph_canvas.h"

namespace vantrel::ui {

CGraphView::CGraphView(wxWindow* parent, CScriptDoc& doc, int viewKind, bool antiAliased)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE, "graph"),
      model_(viewKind),
      antiAliased_(antiAliased) {
  model_.Bind(&doc);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  scroll_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL,
                            wxDefaultValidator, "graphScroll");
  scroll_->SetScrollbar(0, 1, kScrollMax + 1, 1);
  scroll_->Hide();
  Bind(wxEVT_PAINT, &CGraphView::OnPaint, this);
  Bind(wxEVT_SIZE, &CGraphView::OnSize, this);
  scroll_->Bind(wxEVT_SCROLL_CHANGED, &CGraphView::OnScroll, this);
  scroll_->Bind(wxEVT_SCROLL_THUMBTRACK, &CGraphView::OnScroll, this);
  scroll_->Bind(wxEVT_SCROLL_LINEUP, &CGraphView::OnScroll, this);
  scroll_->Bind(wxEVT_SCROLL_LINEDOWN, &CGraphView::OnScroll, this);
  scroll_->Bind(wxEVT_SCROLL_PAGEUP, &CGraphView::OnScroll, this);
  scroll_->Bind(wxEVT_SCROLL_PAGEDOWN, &CGraphView::OnScroll, this);
}

void CGraphView::OnDocumentUpdate(int hint, const CViewData* data) {
  if (model_.OnUpdate(hint, data)) Refresh();
}

void CGraphView::Invalidate() {
  model_.MarkForRecompute();
  Refresh();
}

GraphRect CGraphView::GraphArea() const {
  const wxSize size = GetClientSize();
  const int bar = scroll_->IsShown() ? scroll_->GetSize().GetHeight() : 0;
  return {0, 0, size.GetWidth(), std::max(0, size.GetHeight() - bar)};
}

void CGraphView::PaintOn(wxDC& dc) {
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  WxGraphCanvas canvas(dc);
  model_.ComputeLayout(canvas, GraphArea());
  SyncScrollBar();
  GraphPainter(model_, canvas).DrawGraph(false);
}

void CGraphView::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC paint(this);
  if (antiAliased_) {
    wxGCDC smooth(paint);
    PaintOn(smooth);
  } else {
    PaintOn(paint);
  }
}

wxBitmap CGraphView::RenderBitmap() {
  const wxSize size = GetClientSize();
  wxBitmap bitmap(std::max(1, size.GetWidth()), std::max(1, size.GetHeight()));
  wxMemoryDC memory(bitmap);
  if (antiAliased_) {
    wxGCDC smooth(memory);
    PaintOn(smooth);
  } else {
    PaintOn(memory);
  }
  memory.SelectObject(wxNullBitmap);
  return bitmap;
}

void CGraphView::SyncScrollBar() {
  const bool shown = model_.ScrollBarShown();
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
  scroll_->SetSize(0, size.GetHeight() - height, size.GetWidth(), height);
  Refresh();
  event.Skip();
}

void CGraphView::OnScroll(wxScrollEvent& event) {
  model_.SetScrollPosition(event.GetPosition());
  Refresh();
}

} // namespace vantrel::ui
