// The override form's changelog: the grid shown with its caption hidden, or the caption in
// the hidden grid's place.
#include <wx/grid.h>

#include "app/ui/override/wx/override_form_window.h"

namespace vantrel::ui {

namespace {
constexpr int kChangelogCaptionId = 3473;
}

void COverrideFormView::ShowChangelog(bool shown) {
  if (wxWindow* grid = GridWindow(kGridChangelog)) grid->Show(shown);
  if (wxWindow* caption = FindWindow(kChangelogCaptionId)) caption->Show(!shown);
  Layout();
}

int COverrideFormView::GridClientWidth(int grid) const {
  const wxGrid* window = GridWindow(grid);
  return window != nullptr && window->IsShown() ? window->GetClientSize().GetWidth() : 0;
}

} // namespace vantrel::ui
