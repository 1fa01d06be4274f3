// What both collaboration create windows do alike with their controls: a choice and a check
// combo shown from the logic's entries, and the checks a planner changed in a check combo
// handed back one by one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ui/dialogs/list_fill.h"

class wxChoice;
class wxWindow;

namespace vantrel::ui {

class CCheckComboBox;

// A choice named by its id: a planner's choice hands the chosen entry's item data to `chosen`
// (the entries are the logic's as shown), unless `quiet` says the window is filling it.
wxChoice* AddCollabChoice(wxWindow* owner, int id, std::function<const std::vector<ListEntry>&()> entries,
                          std::function<void(int data)> chosen, const bool& quiet);
// A check combo named by its id: a planner's change hands each changed check to `changed`,
// then calls `after`, unless `quiet` says the window is filling it.
CCheckComboBox* AddCollabCheckCombo(wxWindow* owner, int id,
                                    std::function<std::vector<CheckListEntry>()> entries,
                                    std::function<void(const std::string& text, bool checked)> changed,
                                    std::function<void()> after, const bool& quiet);
// The entries (replaced only when they differ) and the entry whose item data is `selected`
// (none for -1 or data no entry has).
void ShowChoiceEntries(wxChoice& choice, const std::vector<ListEntry>& entries, int selected);
void ShowCheckEntries(CCheckComboBox& combo, const std::vector<CheckListEntry>& entries);
// Each entry whose check in the control differs from the logic's, as (text, checked).
void ForEachChangedCheck(const CCheckComboBox& combo, const std::vector<CheckListEntry>& entries,
                         const std::function<void(const std::string& text, bool checked)>& changed);

} // namespace vantrel::ui
