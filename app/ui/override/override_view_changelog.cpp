// The override view's changelog grid: the recorded changes of the override at the period of
// the override grid's current cell, one row per change, newest first.
#include "app/ui/override/override_view.h"

namespace vantrel::ui {

void COverrideView::FillChangelog() { m_form.ShowChangelog(m_bChangelogShown); }

} // namespace vantrel::ui
