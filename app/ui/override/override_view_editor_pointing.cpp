// Pointing at cells while the in-place editor of a cell stays open: a click on another cell
// does not end the edit but previews the formula typed so far with the clicked cell's
// reference, as a click on a grid does once the edit ended with an operator.
#include <string>

#include "app/ui/override/override_view.h"

namespace vantrel::ui {

bool COverrideView::PreviewShown() {
  if (m_strPointFormula.empty() || m_nPickGrid == 0) return false;
  // The pick writes the preview into the pointed cell; storing or redrawing the cell, or a
  // new pointing text, replaces it.
  return PointedGrid().ValueText(m_nPointRow, m_nPointCol) ==
         m_strPointFormula + GetCellReference(m_nPickGrid, m_nPickRow, m_nPickCol);
}

std::string COverrideView::PointingEditorText() {
  if (PreviewShown()) return PointedGrid().ValueText(m_nPointRow, m_nPointCol);
  return m_strPointFormula;
}

bool COverrideView::PointFromOpenEditor(int editGrid, int editRow, int editColumn, int grid, int row,
                                        int column, std::string& editorText) {
  if (grid < kGridYearOverYear || grid > kGridRows || row < 1 || column < 1) return false;
  if (editGrid != kGridOverride && editGrid != kGridRows) return false;
  if (grid == editGrid && row == editRow && column == editColumn) return false;
  const bool here =
      IsPointing() && m_nPointGrid == editGrid && m_nPointRow == editRow && m_nPointCol == editColumn;
  // The editor's text is the formula once the planner typed into it: pointing goes on from
  // it while it ends with an operator, as at the end of an edit.
  if (!here || (editorText != m_strPointFormula && editorText != PointingEditorText())) {
    m_strPointFormula = editorText;
    if (!FormulaEndsWithOperator()) {
      EndPointing();
      return false;
    }
    m_nPointGrid = editGrid;
    m_nPointRow = editRow;
    m_nPointCol = editColumn;
    m_nPickGrid = 0;
  }
  // The clicked cell becomes the current cell of its grid, which takes the focus, as a click
  // without an open editor does.
  GridModel& clicked = Grid(grid);
  clicked.ClearSelection();
  clicked.AddSelection({row, column, row, column});
  clicked.SetCurrentCell(std::make_pair(row, column));
  m_nFocusGrid = grid;
  m_bHistoryFocus = grid == kGridYearOverYear;
  ShowCellFormulaStatus(row, column);
  PickCell(grid, row, column);
  editorText = PointingEditorText();
  return true;
}

} // namespace vantrel::ui
