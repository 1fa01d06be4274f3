// The entries of combo boxes and check lists as the dialogs' logic keeps them, without a
// toolkit, and the functions that fill, search and read them. A view shows the entries in
// order; indexes count from 0. Every entry carries a number of the caller's (item data).
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::ui {

struct ListEntry {
  std::string text;
  int data = 0;
};

struct CheckListEntry {
  std::string text;
  bool checked = false;
  int data = 0;
};

// --- Combo boxes ---------------------------------------------------------------------------

// The item data that stands for "the string id itself" in AddComboResourceString.
inline constexpr int kDataIsStringId = -9999;

// Appends the entry; its index.
int AddComboItem(std::vector<ListEntry>& combo, std::string text, int data);
// Appends the program's string of the id, carrying the id itself when the data is
// kDataIsStringId, else the data.
int AddComboResourceString(std::vector<ListEntry>& combo, int stringId, int data);
// The first entry whose text equals the text ignoring case; -1 when none.
int FindComboStringNoCase(const std::vector<ListEntry>& combo, const std::string& text);
// The first entry with the data; -1 when none.
int FindComboItemData(const std::vector<ListEntry>& combo, int data);

// A combo with its selected entry (-1: none).
struct ComboList {
  std::vector<ListEntry> entries;
  int selection = -1;
};
// Select the entry found by FindComboStringNoCase / FindComboItemData; false, and the
// selection unchanged, when there is none.
bool SelectComboStringNoCase(ComboList& combo, const std::string& text);
bool SelectComboItemData(ComboList& combo, int data);
// The selected entry's data (-1) and text (empty) when nothing is selected.
int GetComboSelectedData(const ComboList& combo);
std::string GetComboSelectedText(const ComboList& combo);

// --- Check lists ---------------------------------------------------------------------------

// The indexes (texts) of the checked entries into `checked`, of the others into `unchecked`
// when given; both are emptied first.
void GetCheckedListBoxIndexes(const std::vector<CheckListEntry>& list, std::vector<int>& checked,
                              std::vector<int>* unchecked = nullptr);
void GetCheckListBoxItems(const std::vector<CheckListEntry>& list, std::vector<std::string>& checked,
                          std::vector<std::string>* unchecked = nullptr);
std::vector<int> GetCheckedListBoxData(const std::vector<CheckListEntry>& list);
// The checked texts as a set (two checked entries of one text count once).
std::set<std::string> GetCheckedListBoxTextSet(const std::vector<CheckListEntry>& list);
// Checks every entry whose upper-case text is in the set of upper-case texts; the others keep
// their check. The number of entries checked.
int CheckListBoxItemsInSet(std::vector<CheckListEntry>& list, const std::set<std::string>& upperTexts);
// CheckListBoxItemsInSet with the texts as they are.
int CheckListBoxItemsInList(std::vector<CheckListEntry>& list, const std::vector<std::string>& texts);
// Checks (or unchecks) every entry.
void CheckAllListBoxItems(std::vector<CheckListEntry>& list, bool checked);
// The (text, checked) pairs in order, appended.
void GetCheckListBoxEntries(const std::vector<CheckListEntry>& list,
                            std::vector<std::pair<std::string, bool>>& entries);
// Appends each text with its check.
void FillCheckListBox(std::vector<CheckListEntry>& list,
                      const std::vector<std::pair<std::string, bool>>& entries);

} // namespace vantrel::ui
