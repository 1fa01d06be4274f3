// The grids of the main window's views as the steps reach them: the report window's grid
// and the override form's four grids, each with the grid model it shows, and a cell typed
// into as a user types: the cell selected, its editor opened, the text typed into it and
// Enter pressed, so that the grid's and the view's own edit handling runs.
#pragma once

#include <wx/grid.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "app/ui/grid/grid_model.h"

namespace vantrel::ui {

class CMainFrame;
struct DriveResult;

// One grid of a view: the window that shows it, the model it shows, and its control id
// (empty for the single grid of a report window).
struct ViewGrid {
  wxGrid* window = nullptr;
  GridModel* model = nullptr;
  std::string id;
};

// The view kind's grids in their order in the window, the hidden ones included; empty when
// the kind has no window or no grid.
std::vector<ViewGrid> GridsOfView(const CMainFrame& frame, int kind);

// The grids' part of a view's dump: "grid" for a view with one grid, "grids" by control id
// for a view with several; nothing for a view without grids.
void AddGridsToViewDump(const std::vector<ViewGrid>& grids, nlohmann::json& view);

// The grid's cell (model row and column, from 1) selected, its editor opened, the text typed
// character by character and Enter pressed. Fails when the cell is read-only, the view
// refuses the editor, or the editor is still open after Enter.
DriveResult TypeIntoGridCell(wxGrid& grid, int row, int column, const std::string& text);

// The grid's cell (model row and column, from 1) of the view made current as a click makes
// it: the grid's focus, the cell visible, the cursor on it; the override form's view takes
// that grid as its focused grid.
DriveResult SelectViewGridCell(const CMainFrame& frame, int kind, wxGrid& grid, int row, int column);

// The grid's cell (model row and column, from 1) made visible, the cursor put on it and the
// grid's double-click on it sent, as a user's double-click gives it.
DriveResult DoubleClickGridCell(wxGrid& grid, int row, int column);

// Double-clicks the first cell of the view kind's shown grids whose text matches (rows from
// the top, then columns from the left), as a user does.
DriveResult DoubleClickViewCell(const CMainFrame& frame, int kind, const std::regex& pattern);
// A click on the filter button of the first caption (the grid's row 1) of the view kind's
// shown grids whose text matches, columns from the left, as the mouse gives it.
DriveResult ClickFilterButton(const CMainFrame& frame, int kind, const std::regex& caption);
// A right click on the first cell of the view whose text matches, as the mouse gives it.
DriveResult RightClickViewCell(const CMainFrame& frame, int kind, const std::regex& pattern);

} // namespace vantrel::ui
