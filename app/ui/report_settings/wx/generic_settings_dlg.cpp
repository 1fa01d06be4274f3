/*
 * Lists column names with a Show box each and edits the logic's rows through them. Ticking a box
 * changes nothing but the box: the ticks reach the logic in Pull, which runs just before Apply or
 * OK acts, so Cancel leaves the rows as they were.
 */
#include "app/ui/report_settings/wx/generic_settings_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>
#include <utility>

#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/report_settings/wx/settings_dialog_layout.h"

namespace vantrel::ui {
namespace {

constexpr int kIdsNameHeading = 33635;
constexpr int kIdsShowHeading = 33445;
constexpr int kGenericListHeight = 360;

} // namespace

WxGenericSettingsDlg::WxGenericSettingsDlg(wxWindow* parent, CScriptDoc& document,
                                           GenericSettingsRequest& request)
    : CVTDialogEx(&document, kGenericSettingsDialogId, parent, StringLabel(request.captionId)),
      logic_(document, request) {
  SetName(ControlName(kGenericSettingsDialogId));
  // Comes before Build, which creates one box per entry in the logic's rows.
  logic_.OnInitDialog();
  Build(request.captionId);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        Pull();
        logic_.Apply();
      },
      wxID_APPLY);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // The ticks must be pulled before OnOK, or it would work with the old ones. The handler
        // doesn't skip the event, so wxDialog's own OK handling doesn't run and EndModal has to be
        // called here.
        Pull();
        logic_.OnOK();
        EndModal(wxID_OK);
      },
      wxID_OK);
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

void WxGenericSettingsDlg::Build(int captionId) {
  SetTitle(StringLabel(captionId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* list = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxSize(-1, kGenericListHeight),
                                    wxVSCROLL | wxBORDER_THEME);
  list->SetName(ControlName(kIdGenericColumns));
  auto* grid = new wxFlexGridSizer(2, kGapNarrow, 6 * kGapNarrow);
  for (const int heading : {kIdsNameHeading, kIdsShowHeading})
    grid->Add(new wxStaticText(list, wxID_ANY, StringLabel(heading)), 0, wxALIGN_CENTRE_HORIZONTAL);
  const std::vector<CGenericSettingsDlg::Row>& rows = logic_.Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    grid->Add(new wxStaticText(list, wxID_ANY, wxString::FromUTF8(rows[i].name)), 0, wxALIGN_CENTRE_VERTICAL);
    auto* show = new wxCheckBox(list, wxID_ANY, wxEmptyString);
    // Names count from 1, so the box for row 0 ends in ".1".
    show->SetName(ControlName(kIdGenericColumns) + "." + std::to_string(i + 1));
    show->SetValue(rows[i].checked);
    grid->Add(show, 0, wxALIGN_CENTRE);
    shows_.push_back(show);
  }
  auto* inner = new wxBoxSizer(wxVERTICAL);
  inner->Add(grid, 0, wxALL, kGapNarrow);
  list->SetSizer(inner);
  list->SetScrollRate(0, 10);
  // The list doesn't scroll sideways, as its horizontal rate is 0, so the minimum width is taken
  // from the grid plus 40 pixels to keep the Show boxes in view.
  list->SetMinSize(wxSize(grid->CalcMin().x + 40, kGenericListHeight));
  list->FitInside();
  sizer->Add(list, 1, wxEXPAND | wxALL, 10);
  auto* note = new wxStaticText(this, wxID_ANY, wxEmptyString);
  note->SetName(ControlName(kIdGenericNote));
  sizer->Add(note, 0, wxLEFT | wxRIGHT, 10);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxAPPLY), 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(sizer);
  for (const auto& [id, name] :
       {std::pair{wxID_OK, 1}, std::pair{wxID_CANCEL, 2}, std::pair{wxID_APPLY, kIdApplyButton}}) {
    if (wxWindow* button = FindWindow(id)) button->SetName(ControlName(name));
  }
}

// Box i belongs to row i because Build pushes one box per row in order. The loop stops at the
// shorter of the two lists.
void WxGenericSettingsDlg::Pull() {
  for (std::size_t i = 0; i < shows_.size() && i < logic_.Rows().size(); ++i)
    logic_.Rows()[i].checked = shows_[i]->GetValue();
}

} // namespace vantrel::ui
