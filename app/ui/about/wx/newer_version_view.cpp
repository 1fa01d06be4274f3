/*
 * Shows what the logic object supplies and reports the user's choices back to it; the window keeps
 * no state of its own beyond that reference. The logic object must therefore outlive the window.
 * Controls are built once from the logic's answers at construction and are not refreshed
 * afterwards.
 */
#include "app/ui/about/wx/newer_version_view.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"

namespace vantrel::ui {
namespace {

constexpr int kMessage = 3473;
constexpr int kRemindCombo = 3475;
constexpr int kRemindLater = 3474;
constexpr int kRemindLabel = 3476;
constexpr int kNotesLabel = 3477;
constexpr int kNotes = 3478;

// The control number picks the label and the name, while the window id decides what the dialog
// does with a click by itself. The two are therefore passed separately.
wxButton* Button(wxWindow* parent, wxWindowID id, int control) {
  auto* button = new wxButton(parent, id, DialogLabel(kNewerVersionDialogId, control));
  button->SetName(ControlName(control));
  return button;
}

} // namespace

CNewerVersAvailView::CNewerVersAvailView(wxWindow* parent, CNewerVersAvailDlg& logic)
    : CVTDialogEx(kNewerVersionDialogId, parent, DialogCaption(kNewerVersionDialogId)), logic_(logic) {
  SetName(ControlName(kNewerVersionDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(NamedLabel(this, kMessage, wxString::FromUTF8(logic_.Message())), 0, wxALL, 12);
  // Without notes both the label and the box are left out, so the window shrinks to fit.
  if (!logic_.Notes().empty()) {
    sizer->Add(NamedLabel(this, kNotesLabel, DialogLabel(kNewerVersionDialogId, kNotesLabel)), 0,
               wxLEFT | wxRIGHT, 12);
    wxString notes;
    for (const std::string& note : logic_.Notes()) notes += wxString::FromUTF8(note) + "\n";
    auto* text = new wxTextCtrl(this, wxID_ANY, notes, wxDefaultPosition, wxSize(420, 100),
                                wxTE_MULTILINE | wxTE_READONLY | wxVSCROLL);
    text->SetName(ControlName(kNotes));
    sizer->Add(text, 1, wxEXPAND | wxALL, 12);
  }
  auto* remind = new wxBoxSizer(wxHORIZONTAL);
  remind->Add(NamedLabel(this, kRemindLabel, DialogLabel(kNewerVersionDialogId, kRemindLabel)), 0,
              wxALIGN_CENTRE_VERTICAL | wxRIGHT, 8);
  auto* combo = new wxChoice(this, wxID_ANY);
  combo->SetName(ControlName(kRemindCombo));
  // Entries go in unsorted and in the logic's order, so the selected position is also the index
  // that OnReminderChosen expects.
  for (const ListEntry& entry : logic_.RemindChoices()) combo->Append(wxString::FromUTF8(entry.text));
  // Setting the selection from code sends no event, so the logic is not told of its own choice.
  combo->SetSelection(logic_.ChosenIndex());
  combo->Bind(wxEVT_CHOICE,
              [this, combo](wxCommandEvent&) { logic_.OnReminderChosen(combo->GetSelection()); });
  remind->Add(combo);
  sizer->Add(remind, 0, wxLEFT | wxRIGHT, 12);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* automatic = Button(this, wxID_ANY, 1);
  automatic->Enable(logic_.AutomaticEnabled());
  // The logic is told before the dialog ends, so its state is up to date when the caller's modal
  // call returns. Remind Me Later also ends with wxID_OK, so the return code does not tell the two
  // apart.
  automatic->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    logic_.OnUpdateAutomatically();
    EndModal(wxID_OK);
  });
  buttons->Add(automatic);
  // wxID_CANCEL needs no handler: the dialog ends by itself, with the same result as the Escape
  // key.
  buttons->Add(Button(this, wxID_CANCEL, 2), 0, wxLEFT, 8);
  auto* later = Button(this, wxID_ANY, kRemindLater);
  later->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); });
  buttons->Add(later, 0, wxLEFT, 8);
  sizer->Add(buttons, 0, wxALIGN_CENTRE | wxALL, 12);
  SetSizerAndFit(sizer);
  // Enter therefore postpones the reminder and starts no update.
  later->SetDefault();
  later->SetFocus();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

} // namespace vantrel::ui
