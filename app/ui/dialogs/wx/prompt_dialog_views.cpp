/*
 * Puts small modal windows over logic objects that the caller owns and that must outlive them.
 * Constructors fill the controls from the logic, and event handlers pass changes back at once, so
 * the logic decides whether OK is available. The buttons end the modal loop with a wx id, which
 * the ShowModal overrides and Ask turn into the logic's flags, a stored option or an answer code.
 * Controls get their numeric id as a name through Named, which is separate from the wx id that
 * steers closing.
 */
#include "app/ui/dialogs/wx/prompt_dialog_views.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <optional>
#include <utility>
#include <vector>

#include "app/ui/dialogs/wx/utf8_text.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"

namespace vantrel::ui {
namespace {

// The row of buttons at the foot of a window, centred.
wxBoxSizer* ButtonRow(const std::vector<wxButton*>& buttons) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // The gap goes to the left of each button but the first, so two buttons have a single gap of 8
  // between them.
  for (std::size_t i = 0; i < buttons.size(); ++i) row->Add(buttons[i], 0, i == 0 ? 0 : wxLEFT, 8);
  return row;
}

// The parent is the fallback when CenterOnMainWindow reports that it could not place the window.
void Place(CVTDialogEx& dialog) {
  if (!dialog.CenterOnMainWindow()) dialog.CentreOnParent();
}

// Where the last custom prompt was closed: the next one opens there.
std::optional<wxRect>& LastCustomPromptRect() {
  // Empty until the first prompt is destroyed, then shared by all custom prompts for the rest of
  // the run, whatever their text.
  static std::optional<wxRect> rect;
  return rect;
}

} // namespace

CCustomPromptView::CCustomPromptView(wxWindow* parent, CCustomPromptDlg& logic)
    : CVTDialogEx(kCustomPromptDialogId, parent, DialogCaption(kCustomPromptDialogId)), logic_(logic) {
  SetName(ControlName(kCustomPromptDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* prompt = Named(new wxStaticText(this, wxID_ANY, Wx(logic_.prompt)), 2786);
  // Wrapping must come before SetSizerAndFit, so that the fitted height covers the wrapped lines.
  prompt->Wrap(420);
  sizer->Add(prompt, 0, wxALL, 12);
  auto* first = Named(new wxButton(this, wxID_YES, Wx(logic_.firstText)), 3200);
  auto* second = Named(new wxButton(this, wxID_NO, Wx(logic_.secondText)), 3201);
  // wxDialog does not end itself on wxID_YES or wxID_NO, so both buttons need this handler;
  // ShowModal tells the answers apart by these ids.
  for (wxButton* button : {first, second})
    button->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { EndModal(event.GetId()); });
  sizer->Add(ButtonRow({first, second}), 0, wxALIGN_CENTRE | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  SetSizerAndFit(sizer);
  first->SetDefault();
  // The remembered rectangle carries size as well as position and replaces the size just fitted.
  if (const std::optional<wxRect>& last = LastCustomPromptRect())
    SetSize(*last);
  else
    Place(*this);
  SetInitialised(true);
}

// The window still exists in this destructor body, so its rectangle can be read before the base
// classes take it down.
CCustomPromptView::~CCustomPromptView() { LastCustomPromptRect() = GetRect(); }

int CCustomPromptView::ShowModal() {
  // Both flags start cleared, so a logic object used a second time shows no old answer. Closing
  // the window without choosing leaves both false.
  logic_.firstChosen = logic_.secondChosen = false;
  const int result = CVTDialogEx::ShowModal();
  logic_.firstChosen = result == wxID_YES;
  logic_.secondChosen = result == wxID_NO;
  return result;
}

CEditNameDescView::CEditNameDescView(wxWindow* parent, const std::string& title, CEditNameDescDlg& logic)
    : CVTDialogEx(kEditNameDescDialogId, parent, Wx(title)), logic_(logic) {
  SetName(ControlName(kEditNameDescDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(Named(new wxStaticText(this, wxID_ANY, DialogLabel(kEditNameDescDialogId, 3901)), 3901), 0,
             wxLEFT | wxRIGHT | wxTOP, 10);
  auto* name =
      Named(new wxTextCtrl(this, wxID_ANY, Wx(logic_.Name()), wxDefaultPosition, wxSize(360, -1)), 1419);
  sizer->Add(name, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  sizer->Add(Named(new wxStaticText(this, wxID_ANY, DialogLabel(kEditNameDescDialogId, 3902)), 3902), 0,
             wxLEFT | wxRIGHT | wxTOP, 10);
  auto* description = Named(new wxTextCtrl(this, wxID_ANY, Wx(logic_.Description()), wxDefaultPosition,
                                           wxSize(360, 80), wxTE_MULTILINE),
                            1388);
  sizer->Add(description, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* ok = Named(new wxButton(this, wxID_OK, DialogLabel(kEditNameDescDialogId, 1)), 1);
  auto* cancel = Named(new wxButton(this, wxID_CANCEL, DialogLabel(kEditNameDescDialogId, 2)), 2);
  sizer->Add(ButtonRow({ok, cancel}), 0, wxALIGN_CENTRE | wxALL, 10);
  SetSizerAndFit(sizer);
  ok->SetDefault();
  // Edits reach the logic as they are typed, before it is known whether the user will press OK or
  // Cancel.
  name->Bind(wxEVT_TEXT, [this, name](wxCommandEvent&) {
    logic_.OnNameChanged(name->GetValue().utf8_string());
    UpdateOk();
  });
  description->Bind(wxEVT_TEXT, [this, description](wxCommandEvent&) {
    logic_.OnDescriptionChanged(description->GetValue().utf8_string());
    UpdateOk();
  });
  // Binding came after the controls received their first texts, so the button's starting state has
  // to be set here once.
  UpdateOk();
  name->SetFocus();
  Place(*this);
  SetInitialised(true);
}

void CEditNameDescView::UpdateOk() { EnableDlgItem(1, logic_.OkEnabled()); }

CListBoxView::CListBoxView(wxWindow* parent, const std::string& title, CListBoxDlg& logic)
    : CVTDialogEx(kListBoxDialogId, parent, Wx(title)), logic_(logic) {
  SetName(ControlName(kListBoxDialogId));
  wxArrayString entries;
  for (const std::string& entry : logic_.Entries()) entries.Add(Wx(entry));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // Both lists are created, but only the one in use gets the entries; the other stays empty and
  // hidden.
  auto* single = Named(new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(300, 220),
                                     logic_.Multiple() ? wxArrayString() : entries, wxLB_SINGLE),
                       2730);
  auto* multiple = Named(new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(300, 220),
                                       logic_.Multiple() ? entries : wxArrayString(), wxLB_EXTENDED),
                         2731);
  list_ = logic_.Multiple() ? multiple : single;
  (logic_.Multiple() ? single : multiple)->Hide();
  // A sizer gives no room to a hidden window, so both lists can be added and the visible one takes
  // all the space.
  sizer->Add(single, 1, wxEXPAND | wxALL, 10);
  sizer->Add(multiple, 1, wxEXPAND | wxALL, 10);
  auto* ok = Named(new wxButton(this, wxID_OK, DialogLabel(kListBoxDialogId, 1)), 1);
  auto* exit = Named(new wxButton(this, wxID_CANCEL, DialogLabel(kListBoxDialogId, 2)), 2);
  sizer->Add(ButtonRow({ok, exit}), 0, wxALIGN_CENTRE | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(sizer);
  ok->SetDefault();
  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelection(); });
  // The selection is read once more before closing, so the logic holds what the list shows even if
  // no selection event preceded the click.
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    OnSelection();
    EndModal(wxID_OK);
  });
  // The logic must accept the entry first: a double click while OK is not allowed leaves the
  // window open.
  single->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
    OnSelection();
    if (logic_.OkEnabled()) EndModal(wxID_OK);
  });
  list_->SetFocus();
  Place(*this);
  SetInitialised(true);
}

// Hands over zero-based positions for either kind of list: with only the third entry selected the
// logic gets {2}, and with nothing selected an empty vector.
void CListBoxView::OnSelection() {
  wxArrayInt selections;
  list_->GetSelections(selections);
  logic_.OnSelectionChanged(std::vector<int>(selections.begin(), selections.end()));
  EnableDlgItem(1, logic_.OkEnabled());
}

CWarnToContinueView::CWarnToContinueView(wxWindow* parent, CWarnToContinueDlg& logic)
    : CVTDialogEx(kWarnToContinueDialogId, parent, DialogCaption(kWarnToContinueDialogId)), logic_(logic) {
  SetName(ControlName(kWarnToContinueDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  for (const int id : {3901, 3902}) {
    auto* label = Named(new wxStaticText(this, wxID_ANY, DialogLabel(kWarnToContinueDialogId, id)), id);
    label->Wrap(420);
    sizer->Add(label, 0, wxLEFT | wxRIGHT | wxTOP, 12);
  }
  auto* exclude = Named(new wxCheckBox(this, wxID_ANY, DialogLabel(kWarnToContinueDialogId, 1444)), 1444);
  exclude->SetValue(logic_.Exclude());
  exclude->Bind(wxEVT_CHECKBOX,
                [this](wxCommandEvent& event) { logic_.OnExcludeChanged(event.IsChecked()); });
  sizer->Add(exclude, 0, wxLEFT | wxRIGHT | wxTOP, 12);
  sizer->Add(Named(new wxStaticText(this, wxID_ANY, DialogLabel(kWarnToContinueDialogId, 3903)), 3903), 0,
             wxLEFT | wxRIGHT | wxTOP, 12);
  auto* proceed = Named(new wxButton(this, wxID_OK, DialogLabel(kWarnToContinueDialogId, 1)), 1);
  auto* close = Named(new wxButton(this, wxID_CANCEL, DialogLabel(kWarnToContinueDialogId, 2)), 2);
  sizer->Add(ButtonRow({proceed, close}), 0, wxALIGN_CENTRE | wxALL, 12);
  SetSizerAndFit(sizer);
  // Only the two buttons answer: the window's keys and its close box do not.
  SetEscapeId(wxID_NONE);
  // Keys that are not skipped stop here, before the dialog or the focused control sees them. All
  // others pass on, so Tab and Space still work the buttons and the check box.
  Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key != WXK_ESCAPE && key != WXK_RETURN && key != WXK_NUMPAD_ENTER) event.Skip();
  });
  Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
    if (event.CanVeto()) event.Veto();
  });
  // With the escape id set to wxID_NONE, wxDialog no longer ends on wxID_CANCEL by itself, so this
  // button needs its own handler.
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); });
  Place(*this);
  SetInitialised(true);
}

int CWarnToContinueView::ShowModal() {
  const int result = CVTDialogEx::ShowModal();
  // The check box has already reached the logic through OnExcludeChanged; OnContinue runs only for
  // Continue, not for the other button.
  if (result == wxID_OK) logic_.OnContinue();
  return result;
}

CYesNoToAllView::CYesNoToAllView(wxWindow* parent, const CYesNoToAllDlg& logic)
    : wxDialog(parent, wxID_ANY, DialogCaption(kYesNoToAllDialogId)) {
  SetName(ControlName(kYesNoToAllDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* message = new wxBoxSizer(wxHORIZONTAL);
  message->Add(
      new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_QUESTION, wxART_MESSAGE_BOX)), 0,
      wxRIGHT, 12);
  auto* text = Named(new wxStaticText(this, wxID_ANY, Wx(logic.message)), 1701);
  text->Wrap(420);
  message->Add(text, 1);
  sizer->Add(message, 0, wxALL, 12);
  std::vector<wxButton*> buttons;
  // Each pair joins the wx id that becomes the modal result with the dialog's own id for text and
  // name. The order here is the order on screen, and the first button becomes the default.
  for (const auto& [wxId, id] : {std::pair{wxID_YES, 2084}, std::pair{wxID_YESTOALL, 2083},
                                 std::pair{wxID_NO, 1540}, std::pair{wxID_CANCEL, 1307}}) {
    auto* button = Named(new wxButton(this, wxId, DialogLabel(kYesNoToAllDialogId, id)), id);
    button->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { EndModal(event.GetId()); });
    buttons.push_back(button);
  }
  sizer->Add(ButtonRow(buttons), 0, wxALIGN_CENTRE | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  SetSizerAndFit(sizer);
  buttons.front()->SetDefault();
  CentreOnParent();
}

// Starts from the closed answer, so a result without a case of its own counts as no decision.
// Clicking button 2083 ends the loop with wxID_YESTOALL and returns kAnswerYesToAll.
int CYesNoToAllView::Ask() {
  int answer = kAnswerClosed;
  switch (ShowModal()) {
    case wxID_YES:
      answer = kAnswerYes;
      break;
    case wxID_YESTOALL:
      answer = kAnswerYesToAll;
      break;
    case wxID_NO:
      answer = kAnswerNo;
      break;
    default:
      break; // Escape, the close box and Cancel
  }
  return answer;
}

} // namespace vantrel::ui
