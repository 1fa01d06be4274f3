// The main window's status bar on wxWidgets: the message pane, the progress pane and five
// indicator panes, each drawn with its icon, text, tooltip and colour and fitted to its
// text. A 250 ms timer runs the bar's own update pass: it asks the frame to refresh every
// indicator pane with the pane-refresh marker, which only such a pass carries.
//
// An indicator pane is drawn by its own box (icon and text); the bar keeps the pane's text
// as the field's status text, for its width and for readers, but draws no field text there,
// so each pane shows its text once.
#pragma once

#include <wx/statusbr.h>
#include <wx/timer.h>

#include <array>
#include <functional>
#include <vector>

#include "app/ui/status_bar/status_panes.h"

class wxStaticBitmap;
class wxStaticText;
class wxPanel;

namespace vantrel::ui {

// Where a pane shows its text, in the bar's coordinates: the field, and the boxes that draw
// the text and the icon (empty rectangles for what is not shown). `textDrawings` counts the
// places that draw the pane's text: the bar's field text and the pane's own text box.
struct StatusPaneGeometry {
  int index = 0;
  std::string text;
  wxRect field;
  wxRect textBox;
  wxRect iconBox;
  int textDrawings = 0;
};

class CVTBCGStatusBar : public wxStatusBar {
 public:
  // `update(paneId, marker)` is the frame's pane update handler.
  using PaneUpdate = std::function<void(int paneId, int marker)>;
  CVTBCGStatusBar(wxWindow* parent, PaneUpdate update);
  ~CVTBCGStatusBar() override;

  // Shows the content in the pane (2 to 6) and fits the pane to it.
  void SetPane(int index, const StatusPaneContent& content);
  const StatusPaneContent& Pane(int index) const { return panes_.at(static_cast<std::size_t>(index)); }
  // The pane's width: its text in the bar's font, plus an icon's width when it has one.
  void FitPaneToText(int index, bool icon);
  // One update pass now, as the timer makes it.
  void UpdatePanes();
  // Every pane as it is laid out now.
  std::vector<StatusPaneGeometry> PaneGeometry() const;

 protected:
  void DoUpdateStatusText(int number) override;
  void DrawFieldText(wxDC& dc, const wxRect& rect, int index, int textHeight) override;

 private:
  void PlacePanes();
  // The pane's text is drawn by its own box, not by the bar.
  static bool DrawnByItsBox(int index) { return index >= 2 && index < kStatusPaneCount; }

  PaneUpdate update_;
  wxTimer timer_;
  std::array<StatusPaneContent, kStatusPaneCount> panes_;
  std::array<int, kStatusPaneCount> widths_{-1, 200, 0, 0, 0, 0, 0};
  std::array<wxPanel*, kStatusPaneCount> boxes_{};
  std::array<wxStaticBitmap*, kStatusPaneCount> icons_{};
  std::array<wxStaticText*, kStatusPaneCount> texts_{};
};

} // namespace vantrel::ui
