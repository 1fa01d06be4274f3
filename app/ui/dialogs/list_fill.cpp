/*
 * Fills, searches and reads combo, check-list and report-list entries that live in the caller's
 * vectors; nothing is kept between calls. Combo searches share one linear scan whose -1 for a miss
 * travels on into the selecting functions, which then leave the selection alone. Reading the
 * selected entry tests the stored index against the entries at each call. The other lists are
 * walked from front to back, so results apart from the text set come out in list order.
 */
#include "app/ui/dialogs/list_fill.h"

#include <algorithm>

#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel::ui {
namespace {

// When several entries fit, the first wins; its distance from begin() is the index, so a match on
// the third entry gives 2.
template <typename Entries, typename Match>
int FindIndex(const Entries& entries, Match match) {
  const auto found = std::find_if(entries.begin(), entries.end(), match);
  return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

// A miss (-1) from the searches ends here. The upper bound is not tested, so the index must come
// from a search of these same entries.
bool Select(ComboList& combo, int index) {
  if (index < 0) return false;
  combo.selection = index;
  return true;
}

const ListEntry* Selected(const ComboList& combo) {
  // Entries and selection are separate fields, so the index can outlive its entry: selection 3
  // with three entries left counts as nothing selected.
  const bool valid = combo.selection >= 0 && static_cast<std::size_t>(combo.selection) < combo.entries.size();
  return valid ? &combo.entries[static_cast<std::size_t>(combo.selection)] : nullptr;
}

} // namespace

int AddComboItem(std::vector<ListEntry>& combo, std::string text, int data) {
  combo.push_back({std::move(text), data});
  return static_cast<int>(combo.size()) - 1;
}

// -9999 is taken as the marker here, so an entry that must really carry that number has to go
// through AddComboItem.
int AddComboResourceString(std::vector<ListEntry>& combo, int stringId, int data) {
  return AddComboItem(combo, platform::GetResourceString(stringId),
                      data == kDataIsStringId ? stringId : data);
}

int FindComboStringNoCase(const std::vector<ListEntry>& combo, const std::string& text) {
  return FindIndex(combo,
                   [&text](const ListEntry& entry) { return platform::EqualsNoCase(entry.text, text); });
}

int FindComboItemData(const std::vector<ListEntry>& combo, int data) {
  return FindIndex(combo, [data](const ListEntry& entry) { return entry.data == data; });
}

bool SelectComboStringNoCase(ComboList& combo, const std::string& text) {
  return Select(combo, FindComboStringNoCase(combo.entries, text));
}

bool SelectComboItemData(ComboList& combo, int data) {
  return Select(combo, FindComboItemData(combo.entries, data));
}

int GetComboSelectedData(const ComboList& combo) {
  const ListEntry* entry = Selected(combo);
  // An entry whose own data is -1 gives the same answer as no selection.
  return entry != nullptr ? entry->data : -1;
}

std::string GetComboSelectedText(const ComboList& combo) {
  const ListEntry* entry = Selected(combo);
  return entry != nullptr ? entry->text : std::string();
}

void GetCheckedListBoxIndexes(const std::vector<CheckListEntry>& list, std::vector<int>& checked,
                              std::vector<int>* unchecked) {
  checked.clear();
  if (unchecked != nullptr) unchecked->clear();
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Checks of yes, no, yes give {0, 2} and {1}; without `unchecked` the 1 is dropped.
    if (list[i].checked)
      checked.push_back(static_cast<int>(i));
    else if (unchecked != nullptr)
      unchecked->push_back(static_cast<int>(i));
  }
}

void GetCheckListBoxItems(const std::vector<CheckListEntry>& list, std::vector<std::string>& checked,
                          std::vector<std::string>* unchecked) {
  checked.clear();
  if (unchecked != nullptr) unchecked->clear();
  for (const CheckListEntry& entry : list) {
    if (entry.checked)
      checked.push_back(entry.text);
    else if (unchecked != nullptr)
      unchecked->push_back(entry.text);
  }
}

std::vector<int> GetCheckedListBoxData(const std::vector<CheckListEntry>& list) {
  std::vector<int> data;
  for (const CheckListEntry& entry : list)
    if (entry.checked) data.push_back(entry.data);
  return data;
}

std::set<std::string> GetCheckedListBoxTextSet(const std::vector<CheckListEntry>& list) {
  std::set<std::string> texts;
  for (const CheckListEntry& entry : list)
    if (entry.checked) texts.insert(entry.text);
  return texts;
}

int CheckListBoxItemsInSet(std::vector<CheckListEntry>& list, const std::set<std::string>& upperTexts) {
  int count = 0;
  for (CheckListEntry& entry : list) {
    // Just the entry's side is upper-cased, so the set has to hold upper-case texts already: "ABC"
    // checks an entry "Abc".
    if (!upperTexts.contains(platform::ToUpperText(entry.text))) continue;
    entry.checked = true;
    // Entries that were checked before the call count too.
    ++count;
  }
  return count;
}

int CheckListBoxItemsInList(std::vector<CheckListEntry>& list, const std::vector<std::string>& texts) {
  return CheckListBoxItemsInSet(list, std::set<std::string>(texts.begin(), texts.end()));
}

void CheckAllListBoxItems(std::vector<CheckListEntry>& list, bool checked) {
  for (CheckListEntry& entry : list) entry.checked = checked;
}

void GetCheckListBoxEntries(const std::vector<CheckListEntry>& list,
                            std::vector<std::pair<std::string, bool>>& entries) {
  for (const CheckListEntry& entry : list) entries.emplace_back(entry.text, entry.checked);
}

void FillCheckListBox(std::vector<CheckListEntry>& list,
                      const std::vector<std::pair<std::string, bool>>& entries) {
  // The pairs have no item data, so the entries get 0; a list's numbers do not survive a trip
  // through GetCheckListBoxEntries and back.
  for (const auto& [text, checked] : entries) list.push_back({text, checked, 0});
}

void CheckListBoxText(std::vector<CheckListEntry>& list, const std::string& text, bool checked) {
  for (CheckListEntry& entry : list)
    if (entry.text == text) entry.checked = checked;
}

std::vector<int> GetSelectedListItemData(const std::vector<ListRow>& rows) {
  std::vector<int> data;
  // The data is passed on untested and can be -1, a row's default, so a caller using it as an
  // index must test the range, as RemoveSelectedRecords does.
  for (const ListRow& row : rows)
    if (row.selected) data.push_back(row.data);
  return data;
}

void SetListItemSelected(std::vector<ListRow>& rows, int row, bool selected) {
  if (row >= 0 && row < static_cast<int>(rows.size()))
    rows[static_cast<std::size_t>(row)].selected = selected;
}

void SelectAllListItems(std::vector<ListRow>& rows) {
  for (ListRow& row : rows) row.selected = true;
}

} // namespace vantrel::ui
