// The override view's selectors and toggles in the bottom band of the form: the row that
// receives overrides, the history layout (time series, year over year, year over year in
// colour), the changelog and the transactions report; and the flags of the form's layout.
#include <utility>

#include "app/core/locale/app_locale.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/ui/override/override_view.h"

namespace vantrel::ui {

void COverrideView::OnSelectTargetRow() {
  const int row = m_form.SelectedChoiceData(kIdcTargetRow);
  if (row < 0) return;
  m_nFirstEditRow = row;
  m_pDoc->OverrideEditing().Edits().SetCurrentOverrideRow(row);
}

void COverrideView::OnSelectLayout() {
  ResolvePendingEdits();
  m_pDoc->OverrideEditing().MarkEditsSettled();
  SetPendingEdits(false);
  _inivalex& options = m_pDoc->Options();
  const int layout = m_form.SelectedChoiceData(kIdcHistoryLayout);
  if (layout == kLayoutYearOverYear || layout == kLayoutYearOverYearColours) {
    options.DispOverrideHistory = 1;
    options.DispOverrideYearOverYear = 1;
    options.DispOverrideYOYColors = layout == kLayoutYearOverYearColours ? 1 : 0;
  } else {
    options.DispOverrideHistory = layout == kLayoutTimeSeries ? 1 : 0;
    options.DispOverrideYearOverYear = 0;
    m_bHistoryFocus = false;
  }
  if (!YearOverYear()) {
    const GridModel::LockReleased unlocked(m_modelOverride);
    m_modelOverride.ClearSelection();
    m_modelOverride.SetCurrentCell(std::make_pair(0, 0));
  }
  m_pDoc->OverrideEditing().Edits().Clear();
  ForgetFirstColumns(true, true);
  BuildYearColours();
  RefreshView();
  if (HistoryInOverrideGrid()) m_form.ScrollToColumn(kGridOverride, GetFirstForecastColumn());
}

void COverrideView::OnToggleChangelog() {
  m_bChangelogShown = !m_bChangelogShown;
  FillChangelog();
  m_form.ShowGrids();
}

void COverrideView::OnToggleTransactions(bool checked) {
  m_bTransactionsShown = checked;
  // The button and the report stay in step however the report was opened or closed.
  if (m_pDoc->IsViewOpen(kViewKindOverrideTransactions) != checked)
    m_pDoc->ToggleView(kViewKindOverrideTransactions);
}

OverrideFormLayoutInput COverrideView::FormLayoutFlags() const {
  const _inivalex& options = m_pDoc->Options();
  OverrideFormLayoutInput in;
  in.yearOverYear = YearOverYear();
  in.rowStore = options.OverrideMode83 != 0;
  in.manualOverride = options.ManualOverride != 0;
  in.allowDisaggregate = options.AllowDisaggregate != 0;
  in.changelogShown = m_bChangelogShown;
  in.autoScaleGrid = options.AutoScaleGrid != 0;
  in.languageCode = GetAppLocale().nUiLanguage;
  return in;
}

} // namespace vantrel::ui
