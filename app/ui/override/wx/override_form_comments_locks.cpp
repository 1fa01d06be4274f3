// The override form's comment box, lock and restore buttons, and the grid clicks that
// point at cells while a formula is being built: each runs the view's command.
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "app/ui/override/wx/override_form_window.h"

namespace vantrel::ui {

void COverrideFormView::BindCommentLockAndPointingControls() {
  if (wxWindow* lock = FindWindow(kIdcLock))
    lock->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { view_->OnToggleLock(); });
  if (wxWindow* restore = FindWindow(kIdcRestore))
    restore->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { view_->OnRestoreBaseline(); });
  if (auto* comment = dynamic_cast<wxTextCtrl*>(FindWindow(kIdcComment))) {
    // Typing changes the box (the view's own writes do not send this event).
    comment->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { view_->OnCommentEdited(); });
    comment->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
      event.Skip();
      view_->OnCommentEdited();
    });
  }
  for (const int grid : {kGridOverride, kGridRows}) {
    wxGrid* window = GridWindow(grid);
    if (window == nullptr) continue;
    // After the grid's own handling, so the clicked cell is the current one.
    window->Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& event) {
      event.Skip();
      const int row = event.GetRow() + 1;
      const int column = event.GetCol() + 1;
      CallAfter([this, row, column] { view_->OnGridCellClicked(row, column); });
    });
    window->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [this](wxGridEvent& event) {
      event.Skip();
      const int row = event.GetRow() + 1;
      const int column = event.GetCol() + 1;
      CallAfter([this, row, column] { view_->OnGridCellDoubleClicked(row, column); });
    });
  }
}

} // namespace vantrel::ui
