// What both collaboration create windows share: a dialog over its logic whose combos, check
// combos, buttons and texts are named by their ids and kept in maps, the lists shown from the
// logic, and the closing row (a bold Create, Exit) with Enter doing nothing, the window as
// tall as it opened (it can be widened) and centred on the main window.
#pragma once

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <map>
#include <string>
#include <vector>

#include "app/ui/collaboration/wx/collab_create_controls.h"
#include "app/ui/dialogs/wx/check_combo_box.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {

// `Logic` answers ComboEntries, ComboSelection, CheckEntries, Text, IsEnabled and Tooltip by
// control id, and takes OnComboChosen and OnCheckChanged.
template <typename Logic>
class CollabCreateWindow : public CVTDialogEx {
 protected:
  CollabCreateWindow(int dialogId, wxWindow* parent, Logic& logic)
      : CVTDialogEx(static_cast<std::uint32_t>(dialogId), parent, DialogCaption(dialogId),
                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
        logic_(logic),
        dialogId_(dialogId) {
    SetName(ControlName(dialogId));
  }

  // The window's state as it stands after each change.
  virtual void ShowState() = 0;

  wxString Label(int id) const { return DialogLabel(dialogId_, id); }
  template <typename Run>
  wxButton* AddButton(wxWindow* owner, int id, Run run) {
    auto* made = new wxButton(owner, wxID_ANY, Label(id));
    made->SetName(ControlName(id));
    made->Bind(wxEVT_BUTTON, [this, run](wxCommandEvent&) {
      run();
      ShowState();
    });
    controls_[id] = made;
    return made;
  }
  wxTextCtrl* AddText(wxWindow* owner, int id, long style) {
    auto* edit = new wxTextCtrl(owner, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
    edit->SetName(ControlName(id));
    texts_[id] = edit;
    controls_[id] = edit;
    return edit;
  }
  wxChoice* AddCombo(wxWindow* owner, int id) {
    wxChoice* combo = AddCollabChoice(
        owner, id, [this, id]() -> const std::vector<ListEntry>& { return logic_.ComboEntries(id); },
        [this, id](int data) {
          logic_.OnComboChosen(id, data);
          ShowState();
        },
        showing_);
    combos_[id] = combo;
    controls_[id] = combo;
    return combo;
  }
  CCheckComboBox* AddCheckCombo(wxWindow* owner, int id) {
    CCheckComboBox* combo = AddCollabCheckCombo(
        owner, id, [this, id] { return logic_.CheckEntries(id); },
        [this, id](const std::string& text, bool checked) { logic_.OnCheckChanged(id, text, checked); },
        [this] { ShowState(); }, showing_);
    checkCombos_[id] = combo;
    controls_[id] = combo;
    return combo;
  }

  // The closing row's Create (bold) and Exit added to `closing`; Create runs `create`.
  template <typename Run>
  void AddClosingButtons(wxSizer& closing, int createId, Run create) {
    wxButton* button = AddButton(this, createId, create);
    wxFont bold = button->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    button->SetFont(bold);
    closing.Add(button, 0, wxLEFT, kCreateGap);
    auto* exit = new wxButton(this, wxID_CANCEL, Label(2));
    exit->SetName(ControlName(2));
    closing.Add(exit, 0, wxLEFT, kCreateGap);
  }
  // After the controls: Enter does nothing, the state is shown, the size fixed in height.
  void FinishWindow(wxSizer* sizer) {
    SetSizer(sizer);
    Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
      if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) return;
      event.Skip();
    });
    ShowState();
    Fit();
    SaveInitialRect();
    SetSizeHints(GetSize(), wxSize(-1, GetSize().GetHeight()));
    if (!CenterOnMainWindow()) CentreOnParent();
    SetInitialised(true);
  }
  // The lists, texts, enabling and tooltips from the logic; the window's own controls after.
  void ShowControls() {
    for (const auto& [id, combo] : combos_)
      ShowChoiceEntries(*combo, logic_.ComboEntries(id), logic_.ComboSelection(id));
    for (const auto& [id, combo] : checkCombos_) ShowCheckEntries(*combo, logic_.CheckEntries(id));
    for (const auto& [id, edit] : texts_) edit->ChangeValue(wxString::FromUTF8(logic_.Text(id)));
    for (const auto& [id, control] : controls_) {
      control->Enable(logic_.IsEnabled(id));
      control->SetToolTip(wxString::FromUTF8(logic_.Tooltip(id)));
    }
  }

  static constexpr int kCreateGap = 6;
  Logic& logic_;
  std::map<int, wxWindow*> controls_;
  std::map<int, wxChoice*> combos_;
  std::map<int, CCheckComboBox*> checkCombos_;
  std::map<int, wxTextCtrl*> texts_;
  bool showing_ = false; // the window fills its controls: their events do nothing

 private:
  int dialogId_;
};

} // namespace vantrel::ui
