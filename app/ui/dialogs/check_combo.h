// The items of a drop-down list whose entries each carry a check box, and the functions that
// fill it and exchange its checked texts as a set. The closed control shows the checked texts
// joined by the user's list separator. Empty texts are never added and never reported.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/ui/dialogs/list_fill.h"

namespace vantrel::ui {

// Texts compared case-sensitively, as the check combo's callers keep them.
using StringSet = std::set<std::string>;

using CheckComboItem = CheckListEntry;

class CheckComboModel {
 public:
  const std::vector<CheckComboItem>& Items() const { return items_; }
  void Clear() { items_.clear(); }
  void Add(std::string text) { items_.push_back({std::move(text), false}); }
  // False for an index outside the list (nothing changes then).
  bool SetCheck(int index, bool checked);
  bool IsChecked(int index) const;
  void Toggle(int index) { SetCheck(index, !IsChecked(index)); }

  // The checked texts in item order, joined by the separator: trailing blanks removed, ';'
  // when empty, then one space appended (a comma shows as ", ").
  std::string DisplayText(const std::string& listSeparator) const;

 private:
  std::vector<CheckComboItem> items_;
};

void UncheckAll(CheckComboModel& combo);
void FillComboFromVector(CheckComboModel& combo, const std::vector<std::string>& texts);
void FillComboFromSet(CheckComboModel& combo, const StringSet& texts);
std::vector<std::string> GetComboTexts(const CheckComboModel& combo);
// Checks exactly the items whose (non-empty) text is in the set, compared with case.
void SetCheckedTexts(CheckComboModel& combo, const StringSet& texts);
void ClearCheckedTexts(CheckComboModel& combo);
StringSet GetCheckedTexts(const CheckComboModel& combo);
StringSet GetUncheckedTexts(const CheckComboModel& combo);
// Distinct checked texts: two checked items of the same text count once.
int GetCheckedCount(const CheckComboModel& combo);

StringSet MakeUpperSet(const StringSet& texts);
// Whether the text is in the set ignoring case.
bool ContainsNoCase(const StringSet& texts, const std::string& text);

} // namespace vantrel::ui
