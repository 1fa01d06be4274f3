// The override form's open cell editor while a formula is built by pointing at cells: a
// left click on a cell goes to the view instead of ending the edit, and the editor shows
// the view's text (the reference of the clicked cell in red). Enter confirms the completed
// formula. The decisions are the view's; the form only forwards the click and writes back.
#include <wx/grid.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include "app/ui/dialogs/wx/edit_controls.h"
#include "app/ui/override/wx/override_form_window.h"

namespace vantrel::ui {

namespace {

// The text box of the grid's open cell editor; null when none shows.
wxTextCtrl* OpenEditorBox(wxGrid& window) {
  if (!window.IsCellEditControlShown()) return nullptr;
  wxGridCellEditor* editor = window.GetCellEditor(window.GetGridCursorRow(), window.GetGridCursorCol());
  auto* box = dynamic_cast<wxTextCtrl*>(editor->GetWindow());
  editor->DecRef();
  return box;
}

} // namespace

void COverrideFormView::BindPointingFromCellEditor() {
  for (const int grid : {kGridYearOverYear, kGridOverride, kGridRows}) {
    wxGrid* window = GridWindow(grid);
    if (window == nullptr) continue;
    // Before the grid's own handling, which would take the focus and so close the editor.
    window->GetGridWindow()->Bind(wxEVT_LEFT_DOWN, [this, grid](wxMouseEvent& event) {
      if (!PointFromCellEditor(grid, event.GetPosition())) event.Skip();
    });
  }
}

int COverrideFormView::OpenEditorGrid() const {
  for (const int grid : {kGridOverride, kGridRows})
    if (const wxGrid* window = GridWindow(grid); window != nullptr && window->IsCellEditControlShown())
      return grid;
  return 0;
}

bool COverrideFormView::PointFromCellEditor(int grid, const wxPoint& position) {
  const int editing = OpenEditorGrid();
  wxGrid* clicked = GridWindow(grid);
  if (editing == 0 || clicked == nullptr) return false;
  const wxGridCellCoords cell = clicked->XYToCell(clicked->CalcUnscrolledPosition(position));
  if (cell.GetRow() < 0 || cell.GetCol() < 0) return false;
  wxGrid& window = *GridWindow(editing);
  wxTextCtrl* box = OpenEditorBox(window);
  if (box == nullptr) return false;
  std::string text = box->GetValue().utf8_string();
  pointingFocusGrid_ = grid;
  if (!view_->PointFromOpenEditor(editing, window.GetGridCursorRow() + 1, window.GetGridCursorCol() + 1, grid,
                                  cell.GetRow() + 1, cell.GetCol() + 1, text)) {
    pointingFocusGrid_ = 0;
    return false;
  }
  ShowPointingInEditor(editing);
  return true;
}

void COverrideFormView::ShowPointingInEditor(int grid) {
  wxGrid* window = GridWindow(grid);
  wxTextCtrl* box = window != nullptr ? OpenEditorBox(*window) : nullptr;
  if (box == nullptr || !view_->IsPointing()) return;
  SetOpenEditorText(*window, view_->PointingEditorText());
  // The pointed cell's own colour: red while it previews a picked reference.
  const GridModel& pointed = view_->Grid(view_->m_nPointGrid == kGridOverride ? kGridOverride : kGridRows);
  const CellStyle style = pointed.Style(view_->m_nPointRow, view_->m_nPointCol);
  box->SetForegroundColour(style.textColour ? ToWxColour(*style.textColour)
                                            : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  box->Refresh();
}

void COverrideFormView::SetOpenEditorText(wxGrid& window, const std::string& text) {
  wxTextCtrl* box = OpenEditorBox(window);
  if (box == nullptr) return;
  box->ChangeValue(wxString::FromUTF8(text));
  box->SetInsertionPointEnd();
  box->ShowPosition(box->GetLastPosition());
}

void COverrideFormView::ConfirmCellEditor(int grid) {
  wxGrid* window = GridWindow(grid);
  if (window == nullptr || !window->IsCellEditControlShown()) return;
  // The view stored the completed formula: the editor hands it over as typed text, so the
  // end of the edit stores it and recalculates.
  SetOpenEditorText(
      *window, view_->CellEditText(grid, window->GetGridCursorRow() + 1, window->GetGridCursorCol() + 1));
  pointingFocusGrid_ = 0;
  view_->UpdateFocusGrid();
  window->DisableCellEditControl();
}

} // namespace vantrel::ui
