#include "app/ui/testing/wx/view_grids.h"

#include <wx/textctrl.h>

#include "app/document/document/view_registry.h"
#include "app/ui/grid/wx/report_grid_window.h"
#include "app/ui/override/override_form.h"
#include "app/ui/override/wx/override_form_window.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/grid_text.h"
#include "app/ui/testing/wx/ui_driver.h"

namespace vantrel::ui {

std::vector<ViewGrid> GridsOfView(const CMainFrame& frame, int kind) {
  std::vector<ViewGrid> grids;
  if (CVTGridWindow* report = frame.ReportWindow(kind)) grids.push_back({report, &report->Model(), {}});
  if (kind != kViewKindOverride) return grids;
  COverrideFormView* form = frame.OverrideForm();
  if (form == nullptr) return grids;
  // From the top of the form down.
  for (const int grid : {kGridYearOverYear, kGridOverride, kGridRows, kGridChangelog}) {
    wxGrid* window = form->GridWindow(grid);
    if (window != nullptr)
      grids.push_back({window, &form->View().Grid(grid), std::to_string(window->GetId())});
  }
  return grids;
}

void AddGridsToViewDump(const std::vector<ViewGrid>& grids, nlohmann::json& view) {
  if (grids.size() == 1) {
    view["grid"] = DumpGridText(*grids.front().model);
    view["grid"]["shown"] = grids.front().window->IsShown();
    return;
  }
  if (grids.empty()) return;
  nlohmann::json byId = nlohmann::json::object();
  for (const ViewGrid& grid : grids) {
    byId[grid.id] = DumpGridText(*grid.model);
    byId[grid.id]["shown"] = grid.window->IsShown();
  }
  view["grids"] = std::move(byId);
}

namespace {

// The key as the keyboard delivers it to the focused window: first the char hook, which the
// window's parents see (the override form filters its keys there), then, unless a hook took
// it, the key itself, which a grid's cell editor hands to its grid.
void PressKey(wxWindow& focused, int code) {
  wxKeyEvent hook(wxEVT_CHAR_HOOK);
  hook.m_keyCode = code;
  hook.SetEventObject(&focused);
  if (focused.HandleWindowEvent(hook) && !hook.IsNextEventAllowed()) return;
  wxKeyEvent down(wxEVT_KEY_DOWN);
  down.m_keyCode = code;
  down.SetEventObject(&focused);
  focused.HandleWindowEvent(down);
}

std::string CellName(int row, int column) {
  return "the cell at row " + std::to_string(row) + ", column " + std::to_string(column);
}

// A click on the cell (model row and column, from 1): the focus, the cell alone selected, the
// cursor on it. Fails outside the grid.
DriveResult PutCursorOn(wxGrid& grid, int row, int column) {
  const int r = row - 1;
  const int c = column - 1;
  if (r < 0 || c < 0 || r >= grid.GetNumberRows() || c >= grid.GetNumberCols())
    return DriveResult::Failed(CellName(row, column) + " is outside the grid");
  grid.GetGridWindow()->SetFocus();
  grid.ClearSelection();
  grid.MakeCellVisible(r, c);
  grid.SetGridCursor(r, c);
  return {};
}

} // namespace

// The grid's own calls stand for the mouse and the keyboard: on a display that several
// programs share, the keyboard focus is given to one window at a time.
DriveResult DoubleClickGridCell(wxGrid& grid, int row, int column) {
  if (DriveResult put = PutCursorOn(grid, row, column); !put.ok) return put;
  const int r = row - 1;
  const int c = column - 1;
  const wxRect rect = grid.CellToRect(r, c);
  wxGridEvent event(grid.GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, &grid, r, c, rect.GetX() + 2, rect.GetY() + 2);
  grid.GetEventHandler()->ProcessEvent(event);
  return {};
}

DriveResult SelectViewGridCell(const CMainFrame& frame, int kind, wxGrid& grid, int row, int column) {
  if (DriveResult put = PutCursorOn(grid, row, column); !put.ok) return put;
  if (kind != kViewKindOverride) return {};
  COverrideFormView* form = frame.OverrideForm();
  if (form == nullptr) return {};
  // The focus notice the grid window gives a click, without waiting for the display's focus.
  for (const int number : {kGridYearOverYear, kGridOverride, kGridRows, kGridChangelog}) {
    if (form->GridWindow(number) != &grid) continue;
    form->View().Grid(number).SetCurrentCell(std::make_pair(row, column));
    form->View().OnGridFocus(number);
  }
  return {};
}

DriveResult DoubleClickViewCell(const CMainFrame& frame, int kind, const std::regex& pattern) {
  for (const ViewGrid& grid : GridsOfView(frame, kind)) {
    if (!grid.window->IsShown()) continue;
    if (const std::optional<std::pair<int, int>> cell = FindCellByText(*grid.model, pattern))
      return DoubleClickGridCell(*grid.window, cell->first, cell->second);
  }
  return DriveResult::Failed("no cell of view " + std::to_string(kind) + " shows a text that matches");
}

DriveResult ClickFilterButton(const CMainFrame& frame, int kind, const std::regex& caption) {
  constexpr int kInsideButton = 4; // pixels left of the cell's right edge
  for (const ViewGrid& grid : GridsOfView(frame, kind)) {
    if (!grid.window->IsShown() || grid.model->RowCount() < 1) continue;
    for (int c = 1; c <= grid.model->ColumnCount(); ++c) {
      if (!std::regex_search(grid.model->DisplayText(1, c), caption)) continue;
      grid.window->MakeCellVisible(0, c - 1);
      const wxRect rect = grid.window->CellToRect(0, c - 1);
      const wxPoint at =
          grid.window->CalcScrolledPosition(wxPoint(rect.GetRight() - kInsideButton, rect.GetY() + 2));
      wxGridEvent event(grid.window->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid.window, 0, c - 1, at.x, at.y);
      grid.window->GetEventHandler()->ProcessEvent(event);
      return {};
    }
  }
  return DriveResult::Failed("no caption of view " + std::to_string(kind) + " matches");
}

DriveResult RightClickViewCell(const CMainFrame& frame, int kind, const std::regex& pattern) {
  for (const ViewGrid& grid : GridsOfView(frame, kind)) {
    if (!grid.window->IsShown()) continue;
    const std::optional<std::pair<int, int>> cell = FindCellByText(*grid.model, pattern);
    if (!cell) continue;
    const int r = cell->first - 1;
    const int c = cell->second - 1;
    grid.window->MakeCellVisible(r, c);
    const wxRect rect = grid.window->CellToRect(r, c);
    wxGridEvent event(grid.window->GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, grid.window, r, c, rect.GetX() + 2,
                      rect.GetY() + 2);
    grid.window->GetEventHandler()->ProcessEvent(event);
    return {};
  }
  return DriveResult::Failed("no cell of view " + std::to_string(kind) + " shows a text that matches");
}

DriveResult TypeIntoGridCell(wxGrid& grid, int row, int column, const std::string& text) {
  if (DriveResult put = PutCursorOn(grid, row, column); !put.ok) return put;
  const int r = row - 1;
  const int c = column - 1;
  if (!grid.IsEditable() || grid.IsReadOnly(r, c))
    return DriveResult::Failed(CellName(row, column) + " is read-only");
  grid.EnableCellEditControl();
  if (!grid.IsCellEditControlEnabled())
    return DriveResult::Failed("the view opened no editor on " + CellName(row, column));
  wxGridCellEditor* editor = grid.GetCellEditor(r, c);
  auto* box = dynamic_cast<wxTextCtrl*>(editor->GetWindow());
  editor->DecRef();
  if (box == nullptr) {
    grid.DisableCellEditControl();
    return DriveResult::Failed("the editor of " + CellName(row, column) + " takes no text");
  }
  // What is typed replaces what the editor opened with, one character at a time, each
  // through the editor's own checks.
  box->SelectAll();
  for (const wxUniChar typed : wxString::FromUTF8(text)) box->WriteText(wxString(typed));
  PressKey(*box, WXK_RETURN);
  if (grid.IsCellEditControlEnabled())
    return DriveResult::Failed("the editor of " + CellName(row, column) + " is still open after Enter");
  return {};
}

} // namespace vantrel::ui
