/*
 * Copies the default text over the entry's text when its button is pressed; with an empty default
 * text the entry stays unchanged.
 */
#include "app/ui/text_entry/edit_text_dlg.h"

#include <utility>

namespace vantrel {

CEditTextDlg::CEditTextDlg(std::string prompt, std::string text, std::string defaultText, bool masked)
    : prompt_(std::move(prompt)),
      text_(std::move(text)),
      defaultText_(std::move(defaultText)),
      masked_(masked) {}

void CEditTextDlg::OnDefaultText() {
  if (ShowsDefaultButton()) text_ = defaultText_;
}

} // namespace vantrel
