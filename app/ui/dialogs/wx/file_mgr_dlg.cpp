/*
 * Tells the user about a saved file and offers to open the file or its folder. The two path
 * helpers split the stored path at its last separator: the name fills the read-only field, and the
 * folder goes to the open_ callback. All three buttons end the dialog with wxID_OK, so the caller
 * cannot tell from the result which one was pressed.
 */
#include "app/ui/dialogs/wx/file_mgr_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {

// Both slash kinds count as separators. "/data/out/a.txt" gives "/data/out/", and "/a.txt" gives
// "/", since the separator itself is kept.
std::string SavedFileFolder(const std::string& path) {
  const auto last = path.find_last_of("/\\");
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

// The counterpart of SavedFileFolder: joining the two results gives the path back. A path that
// ends in a separator has an empty name.
std::string SavedFileName(const std::string& path) {
  const auto last = path.find_last_of("/\\");
  return last == std::string::npos ? path : path.substr(last + 1);
}

CVTFileMgrDlg::CVTFileMgrDlg(wxWindow* parent, std::string path, std::function<bool(const std::string&)> open)
    : CVTDialogEx(kFileSavedDialogId, parent, DialogCaption(kFileSavedDialogId)),
      path_(std::move(path)),
      open_(std::move(open)) {
  SetName(ControlName(kFileSavedDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* saved = new wxStaticText(this, wxID_ANY, DialogLabel(kFileSavedDialogId, 3901));
  saved->SetName(ControlName(3901));
  sizer->Add(saved, 0, wxALL, 10);
  // Reads the member path_, because the parameter was moved from in the initialiser list.
  auto* name = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(SavedFileName(path_)), wxDefaultPosition,
                              wxSize(320, -1), wxTE_READONLY);
  name->SetName(ControlName(2032));
  name->SetToolTip(wxString::FromUTF8(path_));
  sizer->Add(name, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  const auto button = [this, buttons](int id, wxWindowID wxId) {
    auto* made = new wxButton(this, wxId, DialogLabel(kFileSavedDialogId, id));
    made->SetName(ControlName(id));
    buttons->Add(made, 0, wxLEFT | wxRIGHT, 4);
    return made;
  };
  wxButton* openFile = button(1202, wxID_ANY);
  wxButton* openFolder = button(1203, wxID_ANY);
  wxButton* ok = button(1, wxID_OK);
  sizer->Add(buttons, 0, wxALIGN_CENTRE | wxALL, 10);
  SetSizerAndFit(sizer);
  openFile->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // An empty callback is skipped, and the callback's result is not looked at: the dialog closes
    // either way.
    if (open_) open_(path_);
    EndModal(wxID_OK);
  });
  openFolder->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (open_) open_(SavedFileFolder(path_));
    EndModal(wxID_OK);
  });
  ok->SetFocus();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

} // namespace vantrel::ui
