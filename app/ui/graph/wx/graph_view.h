// The graph window's view: it keeps the graph view model, paints it through the window's
// device (anti-aliased when asked), shows the horizontal scroll bar the model asks for, and
// hands the scroll bar, the keys and the mouse to the pointer rules and the context menu's
// commands to the command rules (app/ui/graph/graph_pointer.h, graph_commands.h); it
// follows the document's update hints. The frame around it is the window area's child
// frame: closing hides it, a move marks the project modified.
#pragma once

#include <wx/scrolbar.h>
#include <wx/window.h>

#include <functional>
#include <optional>
#include <set>

#include "app/ui/dialogs/menu_model.h"
#include "app/ui/graph/graph_commands.h"
#include "app/ui/graph/graph_pointer.h"
#include "app/ui/graph/graph_view_model.h"

namespace vantrel::ui {

// What a graph view needs of the main window beyond the document.
class GraphViewPeers {
 public:
  virtual ~GraphViewPeers() = default;
  // The adjusted forecast a point drag changed reaches the other views as the value-changed
  // update (hint 2).
  virtual void UpdateViewsWithValue(int fromKind, int period, double value) = 0;
  // The graph's context menu over the view; the chosen command runs.
  virtual void ShowGraphMenu(int kind, MenuModel menu, wxWindow& over) = 0;
  // Whether the program runs with its debug keys (the menu offers more).
  virtual bool DebugMode() const = 0;
};

class CGraphView : public wxWindow, private GraphPointerHost, private GraphCommandHost {
 public:
  CGraphView(wxWindow* parent, CScriptDoc& doc, int viewKind, GraphViewPeers& peers, bool antiAliased = true);
  ~CGraphView() override;

  CGraphViewModel& Model() { return model_; }
  const CGraphViewModel& Model() const { return model_; }
  GraphPointer& Pointer() { return pointer_; }
  wxScrollBar& ScrollBar() const { return *scroll_; }
  // The document's update hint: the view redraws when the hint asks for it.
  void OnDocumentUpdate(int hint, const CViewData* data = nullptr);
  // The document's series changed: recompute them at the next paint.
  void Invalidate();
  // The area the graph draws in (the client area above a shown scroll bar).
  GraphRect GraphArea() const;
  // Paints the graph into a bitmap of the window's size, as the screen shows it.
  wxBitmap RenderBitmap();
  // After a resize: a shown scroll bar takes the model's position again.
  void ReapplyScrollPosition();
  // Runs a command of the graph's menus; false for one the view does not perform.
  bool RunCommand(int command);
  // The event window takes the periods picked on the graph while it is open; it sets the
  // receiver when it opens and clears it when it closes.
  void SetEventPeriodReceiver(std::function<void(const std::set<int>&)> receiver);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnScroll(wxScrollEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  // Lays the graph out and paints it on the device.
  void PaintOn(wxDC& dc);
  void SyncScrollBar();

  // GraphPointerHost
  void InvalidateAll() override;
  void InvalidateRect(const GraphRect& rect) override;
  void ShowScrollPosition(int position) override;
  void SendPeriodSelection(int lower, int upper) override;
  void SendValueChanged(int period, double value) override;
  void ShowTooltip(const std::string& text, bool popFirst) override;
  void ShowContextMenu(GraphPoint at) override;
  void CaptureForDrag(bool capture) override;
  void ShowRubberBand(const std::optional<GraphRect>& band) override;
  void PickEventPeriods(const std::set<int>& periods) override;
  // GraphCommandHost
  void Repaint() override;
  std::optional<int> ChoosePeriodicity(const std::string& caption,
                                       const std::vector<PeriodicityChoice>& choices,
                                       int preselected) override;
  std::optional<std::set<int>> ChooseEventCodes(const std::string& caption,
                                                const std::vector<std::pair<std::string, int>>& codes,
                                                const std::set<int>& selected) override;
  GraphRect PictureArea() const override;
  [[nodiscard]] bool PutPictureOnClipboard(const platform::canvas::RasterCanvas& picture,
                                           bool bitmapOnly) override;

  CGraphViewModel model_;
  GraphViewPeers& peers_;
  GraphPointer pointer_{model_, *this};
  wxScrollBar* scroll_ = nullptr;
  bool antiAliased_;
  std::optional<GraphRect> band_;
  std::function<void(const std::set<int>&)> eventPeriods_;
};

} // namespace vantrel::ui
