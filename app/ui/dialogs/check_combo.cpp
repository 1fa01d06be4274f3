/*
 * Keeps the ticks of a check list and translates between them and sets of texts. The free
 * functions work through the model's public methods and match items by text, so items with equal
 * text are ticked and cleared together by SetCheckedTexts.
 */
#include "app/ui/dialogs/check_combo.h"

#include "platform/text/text_case.h"

namespace vantrel::ui {

bool CheckComboModel::SetCheck(int index, bool checked) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return false;
  items_[static_cast<std::size_t>(index)].checked = checked;
  return true;
}

bool CheckComboModel::IsChecked(int index) const {
  return index >= 0 && index < static_cast<int>(items_.size()) &&
         items_[static_cast<std::size_t>(index)].checked;
}

std::string CheckComboModel::DisplayText(const std::string& listSeparator) const {
  // With A and C ticked out of A, B and C, a separator of ";" gives "A; C".
  std::string separator = listSeparator;
  while (!separator.empty() && (separator.back() == ' ' || separator.back() == '\t')) separator.pop_back();
  if (separator.empty()) separator = ";";
  separator += ' ';
  std::string text;
  for (const CheckComboItem& item : items_) {
    if (!item.checked) continue;
    if (!text.empty()) text += separator;
    text += item.text;
  }
  return text;
}

void UncheckAll(CheckComboModel& combo) {
  for (int i = 0; i < static_cast<int>(combo.Items().size()); ++i) combo.SetCheck(i, false);
}

// Refilling drops all earlier ticks. Skipped empty texts shift the positions: from "A", "" and
// "B", B becomes item 1, so an item index is not an index into the vector. Repeated texts are
// kept.
void FillComboFromVector(CheckComboModel& combo, const std::vector<std::string>& texts) {
  combo.Clear();
  for (const std::string& text : texts) {
    if (!text.empty()) combo.Add(text);
  }
}

void FillComboFromSet(CheckComboModel& combo, const StringSet& texts) {
  // A set iterates in sorted order, so the items come out sorted and without repeats.
  FillComboFromVector(combo, std::vector<std::string>(texts.begin(), texts.end()));
}

std::vector<std::string> GetComboTexts(const CheckComboModel& combo) {
  std::vector<std::string> texts;
  for (const CheckComboItem& item : combo.Items()) texts.push_back(item.text);
  return texts;
}

void SetCheckedTexts(CheckComboModel& combo, const StringSet& texts) {
  for (int i = 0; i < static_cast<int>(combo.Items().size()); ++i) {
    // The reference stays valid through SetCheck, which changes only a flag and never moves the
    // items.
    const std::string& text = combo.Items()[static_cast<std::size_t>(i)].text;
    combo.SetCheck(i, !text.empty() && texts.contains(text));
  }
}

void ClearCheckedTexts(CheckComboModel& combo) { SetCheckedTexts(combo, {}); }

namespace {
// When two items share a text and only one is ticked, the text is in both the checked and the
// unchecked set.
StringSet TextsWithState(const CheckComboModel& combo, bool checked) {
  StringSet texts;
  for (const CheckComboItem& item : combo.Items()) {
    if (item.checked == checked && !item.text.empty()) texts.insert(item.text);
  }
  return texts;
}
} // namespace

StringSet GetCheckedTexts(const CheckComboModel& combo) { return TextsWithState(combo, true); }
StringSet GetUncheckedTexts(const CheckComboModel& combo) { return TextsWithState(combo, false); }
int GetCheckedCount(const CheckComboModel& combo) { return static_cast<int>(GetCheckedTexts(combo).size()); }

// The result can be smaller than the input: "Ab" and "AB" become one entry.
StringSet MakeUpperSet(const StringSet& texts) {
  StringSet upper;
  for (const std::string& text : texts) upper.insert(platform::ToUpperText(text));
  return upper;
}

// The whole set is converted on every call; for many lookups, make the upper set once and search
// that.
bool ContainsNoCase(const StringSet& texts, const std::string& text) {
  return MakeUpperSet(texts).contains(platform::ToUpperText(text));
}

} // namespace vantrel::ui
