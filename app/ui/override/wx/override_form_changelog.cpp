// The override form's changelog: the grid shown with its caption hidden, or the caption in
// the hidden grid's place.
#include <wx/grid.h>

#include "app/ui/override/wx/override_form_window.h"

namespace vantrel::ui {

namespace {
constexpr int kChangelogCaptionId = 3473;
}

void COverrideFormView::ShowChangelog(bool shown) {
  wxGrid* grid = GridWindow(kGridChangelog);
  if (grid == nullptr) return;
  // The grid shows the rows its model was just filled with, its columns fitted to its width
  // once the form has placed it.
  if (shown) SyncGrid(kGridChangelog);
  grid->Show(shown);
  if (wxWindow* caption = FindWindow(kChangelogCaptionId)) caption->Show(!shown);
  Layout();
  if (shown) FitChangelogColumns(*grid);
}

int COverrideFormView::GridClientWidth(int grid) const {
  const wxGrid* window = GridWindow(grid);
  return window != nullptr && window->IsShown() ? window->GetClientSize().GetWidth() : 0;
}

} // namespace vantrel::ui
