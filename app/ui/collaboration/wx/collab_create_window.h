// What both collaboration create windows share: a dialog over its logic whose combos, check
// combos, buttons and texts are named by their ids and kept in maps, the lists shown from the
// logic, and the closing row (a bold Create, Exit) with Enter doing nothing, the window as
// tall as it opened (it can be widened) and centred on the main window.
#pragma once

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <map>
#include <string>
#include <vector>

#include "app/ui/collaboration/excel_collab_create_dlg.h"
#include "app/ui/collaboration/wx/collab_create_controls.h"
#include "app/ui/dialogs/wx/check_combo_box.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {

// `Logic` answers ComboEntries, ComboSelection, CheckEntries, Text, IsEnabled and Tooltip by
// control id, and takes OnComboChosen, OnCheckChanged and OnScopeClicked.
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

  // A scope's radio button (the first of the group starts it), handed to the logic when clicked.
  wxRadioButton* AddScopeRadio(wxWindow* owner, int id, bool first) {
    auto* radio = new wxRadioButton(owner, wxID_ANY, Label(id), wxDefaultPosition, wxDefaultSize,
                                    first ? wxRB_GROUP : 0);
    radio->SetName(ControlName(id));
    radio->Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) {
      if (showing_) return;
      logic_.OnScopeClicked(id);
      ShowState();
    });
    radios_[id] = radio;
    controls_[id] = radio;
    return radio;
  }
  // Beside a filtered scope: the attribute, its values' label and list, and for one file or
  // child per value the Select All button, which runs `selectAll`.
  template <typename SelectAll>
  void AddFilterControls(wxWindow* owner, wxSizer& beside, bool single, SelectAll selectAll) {
    beside.Add(AddCombo(owner, single ? IDC_CREATE_FILTER_ATTRIBUTE : IDC_CREATE_MULT_ATTRIBUTE), 1,
               wxALIGN_CENTRE_VERTICAL);
    const int valuesLabel = single ? IDC_CREATE_FILTER_VALUES_LABEL : IDC_CREATE_MULT_VALUES_LABEL;
    auto* values = new wxStaticText(owner, wxID_ANY, Label(valuesLabel));
    values->SetName(ControlName(valuesLabel));
    controls_[valuesLabel] = values;
    beside.Add(values, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, kCreateGap);
    beside.Add(AddCheckCombo(owner, single ? IDC_CREATE_FILTER_VALUES : IDC_CREATE_MULT_VALUES), 2,
               wxALIGN_CENTRE_VERTICAL | wxLEFT, kCreateGap);
    if (!single) beside.Add(AddButton(owner, IDC_CREATE_SELECT_ALL_VALUES, selectAll), 0, wxLEFT, kCreateGap);
  }
  // Beside the saved hot-list scope: the file's name and the browse button, which runs `browse`.
  template <typename Browse>
  void AddHotListFileControls(wxWindow* owner, wxSizer& beside, Browse browse) {
    beside.Add(AddText(owner, IDC_CREATE_HOT_LIST_PATH, wxTE_READONLY), 1, wxALIGN_CENTRE_VERTICAL);
    beside.Add(AddButton(owner, IDC_CREATE_BROWSE_HOT_LIST, browse), 0, wxLEFT, kCreateGap);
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
  std::map<int, wxRadioButton*> radios_;
  bool showing_ = false; // the window fills its controls: their events do nothing

 private:
  int dialogId_;
};

} // namespace vantrel::ui
