// The quick-access toolbar on wxWidgets: a small toolbar above the ribbon with the commands
// of the quick-access bar, each drawn as the ribbon draws it (its label, a drop-down menu, a
// combo box with its caption). Clicks and chosen values go to the ribbon's host, and the
// tools grey out as the host's command states say.
#pragma once

#include <wx/aui/auibar.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/ui/ribbon/quick_access.h"
#include "app/ui/ribbon/wx/vt_ribbon_bar.h"

class wxComboBox;

namespace vantrel::ui {

class CVTQuickAccessBar : public wxAuiToolBar {
 public:
  // The toolbar over the ribbon's elements (their labels and menus as the ribbon has them).
  CVTQuickAccessBar(wxWindow* parent, RibbonHost& host, const RibbonModel& model);

  // Draws the bar's commands again (after the ribbon's texts or menus changed).
  void Rebuild();
  void RefreshStates();
  // The combo box of the id, when the toolbar shows one, takes the fill and its caption.
  void FillCombo(int id, const ComboFill& fill);
  // Back to the default order when out of it, drawn again then.
  void RestoreDefaultOrder();

  // The tool clicked as a user clicks it; fails, saying why, when it is absent or disabled.
  std::optional<std::string> ClickTool(int id);
  // The toolbar for dumps: per command in order its label, caption and enabled state.
  nlohmann::json Dump();

 private:
  void OnTool(wxCommandEvent& event);
  void OnDropDown(wxAuiToolBarEvent& event);
  void ShowMenu(const RibbonElement& element);
  void Run(const RibbonElement& element);

  RibbonHost& host_;
  const RibbonModel& model_;
  QuickAccessBar commands_;
  std::map<int, wxComboBox*> combos_;
  std::map<int, ComboFill> fills_;
};

} // namespace vantrel::ui
