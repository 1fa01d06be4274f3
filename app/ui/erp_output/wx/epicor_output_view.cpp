/*
 * Builds the controls of the settings window and keeps them in step with logic_, which holds the
 * state. The constructor initialises the logic, builds the controls and then fills them through
 * ShowState, in that order. A choice or edit is handed to logic_ and followed by ShowState, which
 * reads the state back into the controls. While ShowState runs, filling_ stops the list and text
 * handlers from feeding its own changes back to the logic. OK applies the settings and ends the
 * modal loop.
 */
#include "app/ui/erp_output/wx/epicor_output_view.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <utility>

#include "app/ui/dialogs/dir_dialog.h"
#include "app/ui/dialogs/wx/dir_dialog_view.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/ribbon/wx/ribbon_icon_bitmaps.h"

namespace vantrel::ui {
namespace {

// These numbers become window names through ControlName and are not wx ids; apart from the three
// buttons at the bottom the controls are created with wxID_ANY.
constexpr int kIdTitle = 3539;
constexpr int kIdTemplateLabel = 3540;
constexpr int kIdRolesLabel = 3541;
constexpr int kIdFolderLabel = 3542;
constexpr int kIdTemplate = 3535;
constexpr int kIdFolder = 1680;
constexpr int kIdBrowse = 3057;
constexpr int kIdApply = 1009;
constexpr int kIdPicture = 410;
// The ERP output command whose ribbon picture the dialog shows, at the ribbon's large size.
constexpr int kErpOutputCommand = 3525;
constexpr int kPictureSize = 32;
constexpr int kIdsBrowseTip = 33216;
// The role lists and their captions, in the logic's role order.
constexpr std::pair<int, int> kRoleIds[] = {{3536, 4001}, {3537, 4002}, {3538, 4003}};
// Must keep the order of kRoleIds, since Build and ShowState use one index for both and for
// roles_: index 1 is list 3537 with caption 4002 and the role Customer.
constexpr CEpicorOutputDlg::Role kRoles[] = {CEpicorOutputDlg::Role::Part, CEpicorOutputDlg::Role::Customer,
                                             CEpicorOutputDlg::Role::Site};
constexpr int kErpGap = 8;
constexpr int kFieldWidth = 260;

} // namespace

WxEpicorOutputDlg::WxEpicorOutputDlg(wxWindow* parent, CScriptDoc& document)
    : CVTDialogEx(&document, kEpicorOutputDialogId, parent, DialogCaption(kEpicorOutputDialogId)),
      logic_(document) {
  SetName(ControlName(kEpicorOutputDialogId));
  // Must come before ShowState, which copies the logic's lists and selections into the controls.
  logic_.OnInitDialog();
  Build();
  ShowState();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

void WxEpicorOutputDlg::Build() {
  const int dialog = kEpicorOutputDialogId;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // Appends to the vertical sizer, so the place of each call among the other Add calls decides
  // where the label appears.
  const auto label = [this, dialog, sizer](int id) {
    auto* text = new wxStaticText(this, wxID_ANY, DialogLabel(dialog, id));
    text->SetName(ControlName(id));
    sizer->Add(text, 0, wxLEFT | wxRIGHT | wxTOP, kErpGap);
  };
  // The title beside the picture of the ERP output (its ribbon picture).
  auto* heading = new wxBoxSizer(wxHORIZONTAL);
  auto* title = new wxStaticText(this, wxID_ANY, DialogLabel(dialog, kIdTitle));
  title->SetName(ControlName(kIdTitle));
  // The proportion of 1 gives the title the spare width and so pushes the picture to the right
  // edge.
  heading->Add(title, 1, wxALIGN_CENTRE_VERTICAL);
  auto* picture = new wxStaticBitmap(this, wxID_ANY, RibbonCommandBitmap(kErpOutputCommand, kPictureSize));
  picture->SetName(ControlName(kIdPicture));
  heading->Add(picture, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, kErpGap);
  sizer->Add(heading, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kErpGap);
  // The title must already exist and carry its name here. Enlarging it before SetSizerAndFit lets
  // the window be measured with the bigger font.
  SetDlgItemFont(kIdTitle, wxFONTWEIGHT_BOLD, 1.1);
  label(kIdTemplateLabel);
  // The list is still empty when the window is fitted, so its width is given explicitly and not
  // taken from the entries.
  templates_ = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(kFieldWidth, -1));
  templates_->SetName(ControlName(kIdTemplate));
  sizer->Add(templates_, 0, wxLEFT | wxRIGHT | wxTOP, kErpGap);
  label(kIdRolesLabel);
  auto* grid = new wxFlexGridSizer(2, kErpGap / 2, kErpGap);
  grid->AddGrowableCol(1);
  for (std::size_t i = 0; i < std::size(kRoleIds); ++i) {
    auto* caption = new wxStaticText(this, wxID_ANY, DialogLabel(dialog, kRoleIds[i].second));
    caption->SetName(ControlName(kRoleIds[i].second));
    roles_[i] = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(kFieldWidth, -1));
    roles_[i]->SetName(ControlName(kRoleIds[i].first));
    roles_[i]->SetToolTip(wxString::FromUTF8(CEpicorOutputDlg::RoleTooltip(kRoles[i])));
    grid->Add(caption, 0, wxALIGN_CENTRE_VERTICAL);
    grid->Add(roles_[i], 1, wxEXPAND);
  }
  sizer->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kErpGap);
  label(kIdFolderLabel);
  auto* folderLine = new wxBoxSizer(wxHORIZONTAL);
  folder_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kFieldWidth + 60, -1));
  folder_->SetName(ControlName(kIdFolder));
  auto* browse = new wxButton(this, wxID_ANY, DialogLabel(dialog, kIdBrowse));
  browse->SetName(ControlName(kIdBrowse));
  browse->SetToolTip(StringLabel(kIdsBrowseTip));
  folderLine->Add(folder_, 1, wxALIGN_CENTRE_VERTICAL);
  folderLine->Add(browse, 0, wxLEFT, kErpGap / 2);
  sizer->Add(folderLine, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kErpGap);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  // Each pair holds the wx id and the number used for name and label. The wx ids are what the two
  // Bind calls below and FindWindow in ShowState go by; the Apply button, for example, has
  // wxID_APPLY but the name "1009".
  for (const auto& [id, name] :
       {std::pair{wxID_OK, 1}, std::pair{wxID_CANCEL, 2}, std::pair{wxID_APPLY, kIdApply}}) {
    auto* button = new wxButton(this, id, DialogLabel(dialog, name));
    button->SetName(ControlName(name));
    buttons->Add(button, 0, wxLEFT, kErpGap / 2);
  }
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, kErpGap);
  SetSizerAndFit(sizer);

  templates_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    if (filling_) return;
    logic_.OnSelChangeLevel(templates_->GetSelection());
    ShowState();
  });
  // The index is captured by value because the handlers run long after the loop has ended.
  for (std::size_t i = 0; i < std::size(kRoles); ++i)
    roles_[i]->Bind(wxEVT_CHOICE, [this, i](wxCommandEvent&) {
      if (filling_) return;
      logic_.OnSelectLevel(kRoles[i], roles_[i]->GetSelection());
      ShowState();
    });
  // Runs on each edit of the text, so the buttons and the tooltip follow while the user types.
  folder_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (filling_) return;
    logic_.OnFolderEdited(folder_->GetValue().utf8_string());
    ShowState();
  });
  browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
  // Button clicks are command events and travel up to the dialog, so they can be bound here and
  // filtered by id.
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        logic_.OnApply();
        ShowState();
      },
      wxID_APPLY);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        logic_.OnOK();
        EndModal(wxID_OK);
      },
      wxID_OK);
}

void WxEpicorOutputDlg::ShowState() {
  filling_ = true;
  const auto& entries = logic_.Templates();
  // Comparing the counts is enough, because after OnInitDialog the template list changes just
  // once, from five entries to four when the prompt is removed. Unchanged lists are not refilled.
  if (templates_->GetCount() != entries.size()) {
    templates_->Clear();
    for (const auto& entry : entries) templates_->Append(wxString::FromUTF8(entry.text));
  }
  // A selection of -1 equals wxNOT_FOUND and leaves the list showing no entry.
  templates_->SetSelection(logic_.SelectedTemplate());
  for (std::size_t i = 0; i < std::size(kRoles); ++i) {
    // The level names stay the same after OnInitDialog, so this fills each list on the first call
    // and skips it later.
    if (roles_[i]->GetCount() != logic_.LevelChoices().size()) {
      roles_[i]->Clear();
      for (const std::string& level : logic_.LevelChoices()) roles_[i]->Append(wxString::FromUTF8(level));
    }
    roles_[i]->SetSelection(logic_.SelectedLevel(kRoles[i]));
    roles_[i]->Enable(logic_.IsRoleEnabled(kRoles[i]));
  }
  // While the user types, both texts are equal and the edit is left alone, which keeps the cursor
  // in place. They differ after browsing or on the first call; ChangeValue then sets the text
  // without sending wxEVT_TEXT.
  if (folder_->GetValue().utf8_string() != logic_.Folder())
    folder_->ChangeValue(wxString::FromUTF8(logic_.Folder()));
  folder_->SetToolTip(wxString::FromUTF8(logic_.Folder()));
  for (const int id : {wxID_OK, wxID_APPLY})
    if (wxWindow* button = FindWindow(id)) button->Enable(logic_.CanApply());
  filling_ = false;
}

void WxEpicorOutputDlg::OnBrowse() {
  CDirDialog chooser;
  chooser.windowTitle = CEpicorOutputDlg::BrowseTitle();
  // The browser starts from the folder as it stands in the window, even if it has not been applied
  // yet.
  chooser.initialFolder = logic_.Folder();
  if (!RunFolderChooser(chooser, this)) return;
  logic_.OnBrowseFolder(chooser.selectedFolder);
  // The logic may have added a separator to the chosen folder, so the edit is filled from the
  // logic and not from the chooser.
  ShowState();
}

} // namespace vantrel::ui
