// The form's Retain and Commit buttons: each runs the view's command; the view enables and
// disables them as edits come and go.
#include <wx/button.h>

#include "app/ui/override/wx/override_form_window.h"

namespace vantrel::ui {

void COverrideFormView::BindCommitButtons() {
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { view_->OnRetainOverrides(); }, kIdcRetain);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { view_->OnCommitOverrides(); }, kIdcCommit);
}

} // namespace vantrel::ui
