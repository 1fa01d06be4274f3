/*
 * Shows the waterfall exception settings and passes them to a logic object that holds the values
 * and decides what may be applied. Build fills each control from the logic as it creates it, and
 * from then on values flow one way: each handled event pulls the controls into the logic, tells it
 * what changed and refreshes the two buttons. Unlike a plain apply, Apply and OK first go through
 * Accepts, which can turn down the input.
 */
#include "app/ui/report_settings/wx/except_waterfall_dlg.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <utility>

#include "app/ui/dialogs/wx/check_combo_box.h"
#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/report_settings/wx/settings_buttons.h"
#include "app/ui/report_settings/wx/settings_dialog_layout.h"

namespace vantrel::ui {
namespace {

// Numbers for the frames and the lead time label; they go through the same name and label lookups
// as the controls' ids.
constexpr int kIdIncludeBox = 4001;
constexpr int kIdWaterfallShowBox = 4002;
constexpr int kIdWaterfallLeadTimeLabel = 4003;
constexpr int kWaterfallComboWidth = 260;
constexpr int kWaterfallListHeight = 240;

// Assigning the model alone does not update the control, so the two steps are kept together. The
// combo ends up with a copy, and Pull brings it back.
void CopyModel(const CheckComboModel& from, CCheckComboBox& to) {
  to.Model() = from;
  to.RefreshFromModel();
}

} // namespace

// The order matters: OnInitDialog prepares the data that Build shows, and BindEvents uses the
// controls Build creates. Because binding comes after filling, the starting values do not count as
// changes by the user.
WxExceptWaterfallDlg::WxExceptWaterfallDlg(wxWindow* parent, CScriptDoc& document,
                                           ExceptionSettingsRequest& request, _inivalex& defaults)
    : CVTDialogEx(&document, kExceptWaterfallDialogId, parent, DialogCaption(kExceptWaterfallDialogId)),
      logic_(document, request, defaults) {
  SetName(ControlName(kExceptWaterfallDialogId));
  logic_.OnInitDialog();
  Build();
  BindEvents();
  UpdateButtons();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

void WxExceptWaterfallDlg::Build() {
  auto* include =
      new wxStaticBoxSizer(wxVERTICAL, this, DialogLabel(kExceptWaterfallDialogId, kIdIncludeBox));
  include->GetStaticBox()->SetName(ControlName(kIdIncludeBox));
  // The controls in this group are children of the static box itself, not of the dialog. Their
  // command events still climb to the dialog, where most handlers are bound.
  wxWindow* frame = include->GetStaticBox();
  kinds_ = new CCheckComboBox(frame, kIdWaterfallKinds);
  kinds_->SetMinSize(wxSize(kWaterfallComboWidth, -1));
  CopyModel(logic_.kinds, *kinds_);
  measures_ = new CCheckComboBox(frame, kIdWaterfallMeasures);
  CopyModel(logic_.measures, *measures_);
  include->Add(kinds_, 0, wxEXPAND | wxALL, 2);
  include->Add(measures_, 0, wxEXPAND | wxALL, 2);
  auto* lead = new wxBoxSizer(wxHORIZONTAL);
  lead->Add(
      Named(new wxStaticText(frame, wxID_ANY, DialogLabel(kExceptWaterfallDialogId, kIdWaterfallLeadTime)),
            kIdWaterfallLeadTimeLabel),
      1, wxALIGN_CENTRE_VERTICAL);
  // The lead time is held as text, so what the user typed reaches the logic's check unaltered.
  auto* edit = Named(new wxTextCtrl(frame, wxID_ANY, wxString::FromUTF8(logic_.leadTimeText),
                                    wxDefaultPosition, wxSize(kNumberEditWidth, -1)),
                     kIdWaterfallLeadTime);
  auto* spin = Named(new wxSpinButton(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL),
                     kIdWaterfallLeadTimeSpin);
  // The upper limit is read once, while the dialog is being built.
  spin->SetRange(1, logic_.LeadTimeMax());
  BindSpinToEdit(*spin, *edit);
  lead->Add(edit, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, kGapNarrow);
  lead->Add(spin, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 2);
  include->Add(lead, 0, wxEXPAND | wxALL, 2);
  analysis_ = Named(new wxChoice(frame, wxID_ANY), kIdWaterfallAnalysis);
  for (const auto& [name, code] : CExceptWaterfallDlg::Analyses()) {
    analysis_->Append(wxString::FromUTF8(name));
    // The entry just added is the last one, so its position is the count less one: when the third
    // entry matches, the count is 3 and position 2 is selected. If no code matches, nothing is
    // selected.
    if (code == logic_.analysisType) analysis_->SetSelection(static_cast<int>(analysis_->GetCount()) - 1);
  }
  include->Add(analysis_, 0, wxEXPAND | wxALL, 2);

  auto* show =
      new wxStaticBoxSizer(wxVERTICAL, this, DialogLabel(kExceptWaterfallDialogId, kIdWaterfallShowBox));
  show->GetStaticBox()->SetName(ControlName(kIdWaterfallShowBox));
  columns_ = Named(
      new wxCheckListBox(show->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxSize(-1, kWaterfallListHeight)),
      kIdExceptionColumns);
  // The list keeps the order of logic_.columns, which Pull depends on.
  for (const ColumnListEntry& entry : logic_.columns) {
    const int at = columns_->Append(wxString::FromUTF8(entry.text));
    columns_->Check(static_cast<unsigned>(at), entry.checked);
  }
  show->Add(columns_, 1, wxEXPAND | wxALL, 2);

  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(include, 0, wxEXPAND | wxALL, kGapNarrow);
  body->Add(show, 1, wxEXPAND | wxALL, kGapNarrow);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(
      Named(new wxButton(this, wxID_ANY, DialogLabel(kExceptWaterfallDialogId, kIdExceptionSetAsDefault)),
            kIdExceptionSetAsDefault),
      0, wxALIGN_CENTRE_VERTICAL);
  buttons->AddStretchSpacer();
  buttons->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxAPPLY), 0);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(body, 1, wxEXPAND | wxALL, 4);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(sizer);
  // Gives the standard buttons numbered names, so that UpdateButtons can address Apply as
  // kIdApplyButton.
  for (const auto& [id, name] :
       {std::pair{wxID_OK, 1}, std::pair{wxID_CANCEL, 2}, std::pair{wxID_APPLY, kIdApplyButton}}) {
    if (wxWindow* button = FindWindow(id)) button->SetName(ControlName(name));
  }
}

void WxExceptWaterfallDlg::BindEvents() {
  // Pull has to run before the logic is told of a change, because the logic looks at its own
  // members and not at the controls. The buttons follow last, since their state may depend on the
  // outcome.
  const auto changed = [this](wxCommandEvent&) {
    Pull();
    logic_.OnSettingChanged();
    UpdateButtons();
  };
  Bind(wxEVT_COMBOBOX, changed);
  Bind(wxEVT_TEXT, changed);
  columns_->Bind(wxEVT_CHECKLISTBOX, changed);
  // The analysis choice has its own handler because the logic treats a new type through
  // OnAnalysisTypeChange and not as an ordinary setting.
  analysis_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    Pull();
    logic_.OnAnalysisTypeChange();
    UpdateButtons();
  });
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        Pull();
        logic_.SetAsDefault();
        UpdateButtons();
      },
      FindWindow(ControlName(kIdExceptionSetAsDefault))->GetId());
  // Accepts both pulls and checks, so the applying callbacks find the logic up to date.
  BindApplyAndOk(
      *this, [this] { return Accepts(); },
      [this] {
        logic_.Apply();
        UpdateButtons();
      },
      [this] { logic_.Apply(); });
}

// Copies the whole state each time, whichever control changed, so no handler has to know what to
// fetch.
void WxExceptWaterfallDlg::Pull() {
  logic_.kinds = kinds_->Model();
  logic_.measures = measures_->Model();
  logic_.leadTimeText = Controls().Text(kIdWaterfallLeadTime);
  const int chosen = analysis_->GetSelection();
  const auto analyses = CExceptWaterfallDlg::Analyses();
  // The position in the control is also the index in Analyses(), as Build appended the entries in
  // that order. No selection is stored as -1.
  logic_.analysisType = chosen >= 0 ? analyses[static_cast<std::size_t>(chosen)].second : -1;
  for (std::size_t i = 0; i < logic_.columns.size() && i < columns_->GetCount(); ++i)
    logic_.columns[i].checked = columns_->IsChecked(static_cast<unsigned>(i));
}

void WxExceptWaterfallDlg::UpdateButtons() {
  EnableDlgItem(kIdApplyButton, logic_.ApplyEnabled());
  EnableDlgItem(kIdExceptionSetAsDefault, logic_.DefaultEnabled());
}

// Pulls first so that the check sees the current text, for instance a lead time edited just before
// OK was pressed.
bool WxExceptWaterfallDlg::Accepts() {
  Pull();
  return AcceptOrShowRefusal(*this, logic_.RefusedInput());
}

} // namespace vantrel::ui
