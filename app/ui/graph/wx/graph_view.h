// The graph window's view: it keeps the graph view model, paints it through the window's
// device (anti-aliased when asked), shows the horizontal scroll bar the model asks for and
// hands it the user's scrolling, and follows the document's update hints. The frame around
// it is the window area's child frame: closing hides it, a move marks the project modified.
#pragma once

#include <wx/scrolbar.h>
#include <wx/window.h>

#include "app/ui/graph/graph_view_model.h"

namespace vantrel::ui {

class CGraphView : public wxWindow {
 public:
  CGraphView(wxWindow* parent, CScriptDoc& doc, int viewKind, bool antiAliased = true);

  CGraphViewModel& Model() { return model_; }
  const CGraphViewModel& Model() const { return model_; }
  wxScrollBar& ScrollBar() const { return *scroll_; }
  // The document's update hint: the view redraws when the hint asks for it.
  void OnDocumentUpdate(int hint, const CViewData* data = nullptr);
  // The document's series changed: recompute them at the next paint.
  void Invalidate();
  // The area the graph draws in (the client area above a shown scroll bar).
  GraphRect GraphArea() const;
  // Paints the graph into a bitmap of the window's size, as the screen shows it.
  wxBitmap RenderBitmap();

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnScroll(wxScrollEvent& event);
  // Lays the graph out and paints it on the device.
  void PaintOn(wxDC& dc);
  void SyncScrollBar();

  CGraphViewModel model_;
  wxScrollBar* scroll_ = nullptr;
  bool antiAliased_;
};

} // namespace vantrel::ui
