// The form's controls as the override view shows or hides them.
#include "app/ui/override/wx/override_form_window.h"

namespace vantrel::ui {

void COverrideFormView::ShowControl(int id, bool shown) {
  if (wxWindow* window = FindWindow(id)) {
    window->Show(shown);
    Layout();
  }
}

} // namespace vantrel::ui
