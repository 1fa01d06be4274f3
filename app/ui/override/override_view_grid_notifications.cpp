// Notifications of the override view's form: a key that starts typing a number into an
// editable cell (a digit, "+", ",", "-" or ".") marks the edits pending at once, so the
// document's commands ask about them while the planner is still typing; a column the planner
// widens or fits keeps its width, and the grids that share the column follow it; the
// changelog's stretch column fills its width; the row heights are applied again on request;
// the form's background and static texts white in the themes that ask for it; and the
// "Formulas"
// check box (1142) switches whether the quick adjustments write formulas, kept in the
// project and in the application's settings.
#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/ui/override/override_colours.h"
#include "app/ui/override/override_keys.h"
#include "app/ui/override/override_view.h"
#include "app/ui/shell/shell_rules.h"

namespace vantrel::ui {
namespace {

bool StartsANumber(int virtualKey) {
  return (virtualKey >= kVkDigit0 && virtualKey <= kVkDigit9) ||
         (virtualKey >= kVkPad0 && virtualKey <= kVkPad9) ||
         (virtualKey >= kVkPlusKey && virtualKey <= kVkPeriodKey);
}

} // namespace

int COverrideView::OnGridKeyDown(int virtualKey) {
  UpdateFocusGrid();
  if (!StartsANumber(virtualKey) || m_bHistoryFocus || !CanEditActiveItem()) return 1;
  GridRange range;
  if (!GetSelectedRange(range) || range.left != range.right) return 1;
  int row = 0;
  int column = 0;
  if (!FocusCell(row, column) || !IsRowEditable(m_nFocusGrid, row) ||
      Grid(m_nFocusGrid).IsReadOnly(row, column))
    return 1;
  SetPendingEdits(true);
  return 1;
}

int COverrideView::OnGridColumnWidth(int grid, int column, int width) {
  if (grid < kGridYearOverYear || grid > kGridChangelog || column < 0 || width < 0) return 1;
  Grid(grid).SetColumnWidth(column, width);
  if (grid == kGridChangelog) return 1; // its columns are its own
  if (YearOverYear() && grid == kGridYearOverYear) {
    // The year-over-year grid's last columns are the override grid's last ones; a history
    // column before the override grid's first has no partner.
    const int shift = column == 0 ? 0 : m_modelOverride.ColumnCount() - m_modelHistory.ColumnCount();
    if (column != 0 && column + shift < 1) return 1;
    m_modelOverride.SetColumnWidth(column + shift, width);
    m_modelRows.SetColumnWidth(column + shift, width);
  } else if (grid != kGridRows) {
    m_modelRows.SetColumnWidth(column, width);
  }
  return 1;
}

int COverrideView::OnGridColumnFitted(int column) {
  if (column < 0) return 1;
  if (YearOverYear()) {
    const int width = m_form.FittedColumnWidth(kGridYearOverYear, column);
    if (width <= 0) return 1;
    m_modelHistory.SetColumnWidth(column, width);
    // The same pairing as a widened year-over-year column: the history grid's columns end
    // with the override grid's.
    const int shift = column == 0 ? 0 : m_modelOverride.ColumnCount() - m_modelHistory.ColumnCount();
    if (column != 0 && column + shift < 1) return 1;
    m_modelOverride.SetColumnWidth(column + shift, width);
    m_modelRows.SetColumnWidth(column + shift, width);
    return 1;
  }
  const int width = m_form.FittedColumnWidth(kGridOverride, column);
  if (width <= 0) return 1;
  m_modelOverride.SetColumnWidth(column, width);
  m_modelHistory.SetColumnWidth(column, width);
  m_modelRows.SetColumnWidth(column, width);
  return 1;
}

int COverrideView::OnChangelogResize() {
  if (m_nFocusGrid == kGridChangelog && !m_bHistoryFocus)
    m_gridChangelog.FitStretchColumn(m_form.GridClientWidth(kGridChangelog), 0);
  return 1;
}

int COverrideView::OnApplyRowVisibility() {
  if (m_bHistoryFocus) return 0;
  ApplyRowVisibility();
  m_form.RequestLayout();
  return 0;
}

std::optional<Colour> COverrideView::OnCtlColor(ControlColourKind kind) const {
  if (kind == ControlColourKind::Other) return std::nullopt;
  // The theme in force: the stored one when the program offers it, else its fallback.
  const int theme = ThemeToApply(m_pDoc->Settings() != nullptr ? m_pDoc->Settings()->Options.VisualTheme : 0);
  if (theme != 25 && theme != 32) return std::nullopt;
  return override_colours::kWhite;
}

void COverrideView::OnToggleFormulas() {
  _inivalex& options = m_pDoc->Options();
  options.UseOverrideFormulas = options.UseOverrideFormulas != 0 ? 0 : 1;
  m_pDoc->SetModified(true);
  if (m_pDoc->Settings() != nullptr) {
    m_pDoc->Settings()->Options.UseOverrideFormulas = options.UseOverrideFormulas;
    (void)m_pDoc->Services().frame->SaveApplicationSettings(); // told when not written
  }
  UpdateEditControls();
}

} // namespace vantrel::ui
