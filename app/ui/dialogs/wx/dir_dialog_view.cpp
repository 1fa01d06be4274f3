/*
 * Shows a folder tree whose OK button and status line follow the rule in CDirDialog::SelChanged.
 * RunFolderChooser is the way in: it takes a queued answer if there is one, otherwise it runs the
 * window modally, and in both cases it applies the rule again before writing selectedFolder. The
 * view holds the logic by const reference and only asks it questions, so the result is written by
 * RunFolderChooser alone. The logic must outlive the window.
 */
#include "app/ui/dialogs/wx/dir_dialog_view.h"

#include <wx/button.h>
#include <wx/dirctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include "app/ui/dialogs/wx/queued_file_answers.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {

namespace {

// The chooser is no resource dialog: it and its tree and status line go by these names.
constexpr const char* kWindowName = "FolderChooser";
constexpr const char* kTreeName = "FolderTree";
constexpr const char* kStatusName = "FolderStatus";

} // namespace

CDirDialogView::CDirDialogView(wxWindow* parent, const CDirDialog& logic)
    : CVTDialogEx(0, parent, wxString::FromUTF8(logic.Title()),
                  wxDEFAULT_DIALOG_STYLE | (logic.newDialogStyle ? wxRESIZE_BORDER : 0)),
      logic_(logic) {
  SetName(kWindowName);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(logic_.PromptText())), 0, wxALL, 10);
  const wxString root = wxString::FromUTF8(logic_.rootFolder.empty() ? "/" : logic_.rootFolder);
  tree_ = new wxGenericDirCtrl(this, wxID_ANY, root, wxDefaultPosition, wxSize(360, 320),
                               wxDIRCTRL_DIR_ONLY | wxDIRCTRL_3D_INTERNAL);
  tree_->SetName(kTreeName);
  sizer->Add(tree_, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  status_ = new wxStaticText(this, wxID_ANY, wxString());
  status_->SetName(kStatusName);
  // Set before the sizer fits the window, because a hidden status line then takes up no room in
  // the layout.
  status_->Show(logic_.statusText);
  sizer->Add(status_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  ok_ = new wxButton(this, wxID_OK, StringLabel(platform::kIdsOkButton));
  ok_->SetName(ControlName(1));
  auto* cancel = new wxButton(this, wxID_CANCEL, StringLabel(platform::kIdsCancelButton));
  cancel->SetName(ControlName(2));
  buttons->Add(ok_);
  buttons->Add(cancel, 0, wxLEFT, 8);
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(sizer);
  ok_->SetDefault();
  tree_->Bind(wxEVT_DIRCTRL_SELECTIONCHANGED, [this](wxTreeEvent&) { OnSelectionChanged(); });
  const std::string start = logic_.StartFolder();
  if (!start.empty()) tree_->SetPath(wxString::FromUTF8(start));
  // Needed even without a start folder: no selection event need have come by now, and OK must
  // begin in the state the rule gives for the present path.
  OnSelectionChanged();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

std::string CDirDialogView::SelectedPath() const { return tree_->GetPath().utf8_string(); }

void CDirDialogView::SelectFolder(const std::string& folder) {
  tree_->SetPath(wxString::FromUTF8(folder));
  // Applies the rule directly instead of counting on the tree to send its event. A second run for
  // the same path does no harm, since it only sets the same label and button state.
  OnSelectionChanged();
}

// Asks the rule about the tree's current path; its return value drives OK, and the text it writes
// reaches the label only when the status line is in use.
void CDirDialogView::OnSelectionChanged() {
  std::string status;
  const bool enabled = logic_.SelChanged(SelectedPath(), status);
  if (logic_.statusText) status_->SetLabel(wxString::FromUTF8(status));
  ok_->Enable(enabled);
}

bool RunFolderChooser(CDirDialog& logic, wxWindow* owner) {
  // With an answer queued no window is created. A missing value becomes an empty path, which the
  // rule judges like any other.
  if (HasFileAnswer()) {
    // A queued folder is held to the chooser's rule as a chosen one is.
    const std::string chosen = TakeFileAnswer(logic.Title()).value_or("");
    std::string status;
    if (!logic.SelChanged(chosen, status)) return false;
    logic.selectedFolder = chosen;
    return true;
  }
  CDirDialogView dialog(owner, logic);
  if (dialog.ShowModal() != wxID_OK) return false;
  // The dialog object outlives ShowModal, so its tree can still be read here.
  const std::string chosen = dialog.SelectedPath();
  std::string status;
  // OK is only enabled for a folder the rule takes; a script answering the window is held to it too.
  if (!logic.SelChanged(chosen, status)) return false;
  logic.selectedFolder = chosen;
  return true;
}

} // namespace vantrel::ui
