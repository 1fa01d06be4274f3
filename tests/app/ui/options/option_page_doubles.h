// The plain stand-ins of an Options page's surroundings for the pages' tests: the page base
// over plain controls hosting the page's logic, the combos as plain lists and the tooltips
// the pages write.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/dialogs/property_page_base.h"
#include "app/ui/options/control_tips.h"
#include "app/ui/options/option_combos.h"
#include "app/ui/options/options_page.h"

namespace vantrel::ui {

// A page of the sheet: the base over plain controls, hosting the page's logic.
class OptionPageHost final : public PropertyPageBase {
 public:
  OptionPageHost(CScriptDoc& doc, int id, DialogControls& controls) : PropertyPageBase(doc, id, controls) {
    FollowChanges([this] { logic->OnChange(); }, nullptr);
  }
  std::unique_ptr<OptionsPage> logic;
};

// The combos as plain lists.
class OptionFakeCombos final : public OptionCombos {
 public:
  void Fill(int comboId, const std::vector<std::pair<std::string, int>>& entries) override {
    entries_[comboId] = entries;
    selected_[comboId] = -1;
  }
  void SelectData(int comboId, int data) override {
    selected_[comboId] = -1;
    for (const auto& entry : entries_[comboId]) {
      if (entry.second == data) selected_[comboId] = data;
    }
  }
  int SelectedData(int comboId) const override {
    const auto found = selected_.find(comboId);
    return found == selected_.end() ? -1 : found->second;
  }
  CheckComboModel& CheckCombo(int comboId) override { return checkCombos_[comboId]; }
  void ShowCheckCombo(int comboId) override { ++shown_[comboId]; }

  const std::vector<std::pair<std::string, int>>& Entries(int comboId) { return entries_[comboId]; }
  void Pick(int comboId, int data) { selected_[comboId] = data; }

 private:
  std::map<int, std::vector<std::pair<std::string, int>>> entries_;
  std::map<int, int> selected_;
  std::map<int, CheckComboModel> checkCombos_;
  std::map<int, int> shown_;
};

// The tooltips the pages write, by control.
class OptionFakeTips final : public ControlTips {
 public:
  void SetTooltipText(int controlId, const std::string& text) override { tips[controlId] = text; }
  std::map<int, std::string> tips;
};

} // namespace vantrel::ui
