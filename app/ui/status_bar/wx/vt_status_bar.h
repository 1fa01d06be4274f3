// The main window's status bar on wxWidgets: the message pane, the progress pane and five
// indicator panes, each drawn with its icon, text, tooltip and colour and fitted to its
// text. A 250 ms timer runs the bar's own update pass: it asks the frame to refresh every
// indicator pane with the pane-refresh marker, which only such a pass carries.
#pragma once

#include <wx/statusbr.h>
#include <wx/timer.h>

#include <array>
#include <functional>

#include "app/ui/status_bar/status_panes.h"

class wxStaticBitmap;
class wxStaticText;
class wxPanel;

namespace vantrel::ui {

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

 protected:
  void DoUpdateStatusText(int number) override;

 private:
  void PlacePanes();

  PaneUpdate update_;
  wxTimer timer_;
  std::array<StatusPaneContent, kStatusPaneCount> panes_;
  std::array<int, kStatusPaneCount> widths_{-1, 200, 0, 0, 0, 0, 0};
  std::array<wxPanel*, kStatusPaneCount> boxes_{};
  std::array<wxStaticBitmap*, kStatusPaneCount> icons_{};
  std::array<wxStaticText*, kStatusPaneCount> texts_{};
};

} // namespace vantrel::ui
