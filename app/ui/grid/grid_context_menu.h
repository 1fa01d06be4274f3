// The report grid's context menu for a right click on a cell: the menu of the window's kind
// with what the clicked row and the current cell offer (the row's model term or suggested
// term, the item status of a status cell, the event codes of a row's item and period).
#pragma once

#include "app/core/items/regression_terms.h"
#include "app/document/reports/report_sheet.h"
#include "app/ui/frames/grid_frame_menu.h"

namespace vantrel::ui {

class CVTGridView;

// What the view's clicked row (`ClickRow`) and current cell offer the menu.
GridCellClick CellClickOf(CVTGridView& view);

// The menu of a right click on a cell of the view.
MenuModel BuildReportCellMenu(CVTGridView& view, bool debugKeys, const FrameMenuText& texts);

// The term a row of the report names, as a definition holds it (switched on).
DynRegrTermSpec TermSpecOf(const SheetTermSuggestion& term);

// Whether the current cell, below the captions, offers the status choice.
bool IsStatusCell(const CVTGridView& view);

} // namespace vantrel::ui
