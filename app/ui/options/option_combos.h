// The combo boxes of an Options page as its toolkit-free logic reaches them, by control id:
// drop-down lists whose entries carry a number, and check combos. The wx page implements it
// over its controls; the tests over plain lists.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/ui/dialogs/check_combo.h"

namespace vantrel::ui {

class OptionCombos {
 public:
  virtual ~OptionCombos() = default;
  // The entries of a drop-down list, each a text and its number.
  virtual void Fill(int comboId, const std::vector<std::pair<std::string, int>>& entries) = 0;
  // Selects the entry whose number is `data`; nothing is selected when none has it.
  virtual void SelectData(int comboId, int data) = 0;
  // The selected entry's number, -1 when nothing is selected.
  virtual int SelectedData(int comboId) const = 0;
  // The items of a check combo; after changing them, Show shows them.
  virtual CheckComboModel& CheckCombo(int comboId) = 0;
  virtual void ShowCheckCombo(int comboId) = 0;
};

} // namespace vantrel::ui
