/*
 * Ties choice and check-combo controls to entry lists owned by the window's logic. User events are
 * turned into entry data or changed checks for callbacks, and the Show functions carry entries
 * back into the controls. Both directions match by position, so a control must show its entries in
 * the order the logic returns them.
 */
#include "app/ui/collaboration/wx/collab_create_controls.h"

#include <wx/choice.h>

#include <string>
#include <utility>

#include "app/ui/dialogs/wx/check_combo_box.h"

namespace vantrel::ui {

// `quiet` is captured by reference so that the handler sees its value at the time of the event;
// the flag must therefore outlive the control.
wxChoice* AddCollabChoice(wxWindow* owner, int id, std::function<const std::vector<ListEntry>&()> entries,
                          std::function<void(int data)> chosen, const bool& quiet) {
  auto* choice = new wxChoice(owner, wxID_ANY);
  choice->SetName(std::to_string(id));
  choice->Bind(wxEVT_CHOICE,
               [choice, entries = std::move(entries), chosen = std::move(chosen), &quiet](wxCommandEvent&) {
                 if (quiet || choice->GetSelection() == wxNOT_FOUND) return;
                 const std::vector<ListEntry>& shown = entries();
                 const auto index = static_cast<std::size_t>(choice->GetSelection());
                 // The logic's list may be shorter than the one shown, hence the bound. The data
                 // is passed as a copied int, so `chosen` may refill the entries.
                 if (index < shown.size()) chosen(shown[index].data);
               });
  return choice;
}

CCheckComboBox* AddCollabCheckCombo(wxWindow* owner, int id,
                                    std::function<std::vector<CheckListEntry>()> entries,
                                    std::function<void(const std::string& text, bool checked)> changed,
                                    std::function<void()> after, const bool& quiet) {
  auto* combo = new CCheckComboBox(owner, wxID_ANY);
  combo->SetName(std::to_string(id));
  // `after` runs once per event, when all changed checks have been handed over.
  combo->Bind(wxEVT_COMBOBOX, [combo, entries = std::move(entries), changed = std::move(changed),
                               after = std::move(after), &quiet](wxCommandEvent&) {
    if (quiet) return;
    // A copy: each change refills the logic's entries.
    ForEachChangedCheck(*combo, entries(), changed);
    after();
  });
  return combo;
}

void ShowChoiceEntries(wxChoice& choice, const std::vector<ListEntry>& entries, int selected) {
  wxArrayString texts;
  for (const ListEntry& entry : entries) texts.Add(wxString::FromUTF8(entry.text));
  if (choice.GetStrings() != texts) choice.Set(texts);
  // With item data 10 and 20, selected 20 gives index 1; a negative value clears the selection
  // without a search.
  const int index = selected < 0 ? -1 : FindComboItemData(entries, selected);
  choice.SetSelection(index < 0 ? wxNOT_FOUND : index);
}

void ShowCheckEntries(CCheckComboBox& combo, const std::vector<CheckListEntry>& entries) {
  CheckComboModel& model = combo.Model();
  model.Clear();
  for (const CheckListEntry& entry : entries) {
    model.Add(entry.text);
    // Add appends, so the new entry is the last: the third one gets index 2.
    model.SetCheck(static_cast<int>(model.Items().size()) - 1, entry.checked);
  }
  combo.RefreshFromModel();
}

void ForEachChangedCheck(const CCheckComboBox& combo, const std::vector<CheckListEntry>& entries,
                         const std::function<void(const std::string& text, bool checked)>& changed) {
  // If the logic has A checked and B clear while the control shows both checked, only ("B", true)
  // is reported.
  const CheckComboModel& shown = combo.Model();
  for (std::size_t i = 0; i < entries.size() && i < shown.Items().size(); ++i) {
    const bool checked = shown.IsChecked(static_cast<int>(i));
    if (checked != entries[i].checked) changed(entries[i].text, checked);
  }
}

} // namespace vantrel::ui
