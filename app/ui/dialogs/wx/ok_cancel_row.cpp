/*
 * Builds the two buttons as children of the dialog and hands both back, so that a caller can
 * adjust them further.
 */
#include "app/ui/dialogs/wx/ok_cancel_row.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"

namespace vantrel::ui {

std::pair<wxButton*, wxButton*> AddOkCancelRow(wxDialog& dialog, int dialogId, wxSizer& sizer) {
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  // The wx id drives wxDialog's standard closing behaviour, while the number 1 selects the text
  // and the control's name.
  auto* ok = new wxButton(&dialog, wxID_OK, DialogLabel(dialogId, 1));
  ok->SetName(ControlName(1));
  auto* cancel = new wxButton(&dialog, wxID_CANCEL, DialogLabel(dialogId, 2));
  cancel->SetName(ControlName(2));
  buttons->Add(ok);
  buttons->Add(cancel, 0, wxLEFT, kGapWide);
  sizer.Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, kGapWide);
  return {ok, cancel};
}

} // namespace vantrel::ui
