// The override form's windows of the row commands (the text entry for a row's name and the
// new calculated row's window), menu 14 on a right click and the level selector.
#include <wx/choice.h>
#include <wx/grid.h>

#include "app/ui/dialogs/wx/edit_text_view.h"
#include "app/ui/dialogs/wx/menu_adapter.h"
#include "app/ui/override/wx/new_calc_row_view.h"
#include "app/ui/override/wx/override_form_window.h"
#include "app/ui/text_entry/edit_text_dlg.h"
#include "platform/strings/override_row_string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {

bool COverrideFormView::AskText(const std::string& prompt, std::string& text) {
  CEditTextDlg logic(prompt, text, text, false);
  CEditTextView dialog(this, logic);
  if (dialog.ShowModal() != wxID_OK) return false;
  text = logic.Text();
  return true;
}

bool COverrideFormView::AskNewCalculatedRow(const std::string& defaultName, NewCalculatedRowChoice& choice) {
  CNewCalcRowDlg logic(platform::GetResourceString(platform::kIdsCalcRowNamePrompt), defaultName);
  CNewCalcRowView dialog(this, logic);
  if (dialog.ShowModal() != wxID_OK) return false;
  choice.name = logic.Name();
  choice.itemSpecific = logic.IsItemSpecific();
  return true;
}

void COverrideFormView::ShowContextMenu(int grid, int row, int column) {
  wxGrid* window = GridWindow(grid);
  if (window == nullptr) return;
  window->SetFocus();
  if (row >= 0 && column >= 0) window->SetGridCursor(row, column);
  // The model's rows and columns count the header row and column as 0.
  view_->Grid(grid).SetCurrentCell(std::make_pair(row + 1, column + 1));
  view_->OnGridFocus(grid);
  ShowPopupMenu(*this, view_->BuildContextMenu());
}

void COverrideFormView::BindContextMenuAndLevelSelector() {
  for (const int grid : {kGridYearOverYear, kGridOverride, kGridRows, kGridChangelog}) {
    wxGrid* window = GridWindow(grid);
    if (window == nullptr) continue;
    window->Bind(wxEVT_GRID_CELL_RIGHT_CLICK,
                 [this, grid](wxGridEvent& event) { ShowContextMenu(grid, event.GetRow(), event.GetCol()); });
    window->Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, [this, grid](wxGridEvent& event) {
      if (event.GetRow() >= 0) ShowContextMenu(grid, event.GetRow(), -1);
    });
  }
  if (auto* levels = dynamic_cast<wxChoice*>(FindWindow(kIdcDisaggregationLevel)))
    levels->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { view_->OnSelectDisaggregationLevel(); });
}

} // namespace vantrel::ui
