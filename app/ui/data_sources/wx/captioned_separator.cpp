/*
 * Builds a panel from a bold caption and a static line, and switches the caption together with the
 * panel. The sizer gives the caption no share of spare width and the line all of it, so widening
 * the panel lengthens only the line.
 */
#include "app/ui/data_sources/wx/captioned_separator.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "app/ui/dialogs/wx/wx_dialog_controls.h"

namespace vantrel::ui {

CSeparator::CSeparator(wxWindow* parent, int controlId, const wxString& caption) : wxPanel(parent, wxID_ANY) {
  SetName(ControlName(controlId));
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  caption_ = new wxStaticText(this, wxID_ANY, caption);
  wxFont bold = caption_->GetFont();
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  caption_->SetFont(bold);
  sizer->Add(caption_, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 6);
  sizer->Add(new wxStaticLine(this, wxID_ANY), 1, wxALIGN_CENTRE_VERTICAL);
  SetSizerAndFit(sizer);
}

// The caption is switched explicitly so that it greys with the panel; the result returned is the
// panel's own.
bool CSeparator::Enable(bool enable) {
  caption_->Enable(enable);
  return wxPanel::Enable(enable);
}

} // namespace vantrel::ui
