// The ribbon on wxWidgets: one page per category of the ribbon model (the first page, File,
// opens the backstage), panels with button bars for the buttons and their drop-down menus,
// and combo boxes, spin edits and labels as controls inside their panels. Clicks and values
// go to the host; enabling and check marks follow the host's command states.
#pragma once

#include <wx/ribbon/bar.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/commands/registry/command_registry.h"
#include "app/ui/dialogs/menu_model.h"
#include "app/ui/ribbon/ribbon_model.h"

class wxComboBox;
class wxRibbonButtonBar;
class wxRibbonButtonBarEvent;
class wxSizer;
class wxSpinCtrl;

namespace vantrel::ui {

// What the ribbon asks of the window that carries it.
class RibbonHost {
 public:
  virtual ~RibbonHost() = default;
  virtual CommandUpdate RibbonCommandState(int id) = 0;
  // A click on a button or a menu entry.
  virtual void RunRibbonCommand(int id) = 0;
  // A value chosen in a combo box or set in a spin edit.
  virtual void RibbonValueChosen(int id, int value) = 0;
  // A typed value the box refuses, with why.
  virtual void RibbonValueRefused(int id, const std::string& why) = 0;
  // A spin edit's value now; nullopt leaves it as it is.
  virtual std::optional<int> RibbonSpinValue(int id) = 0;
  // Before the backstage opens (true) and after it closed (false).
  virtual void ShowBackstage(bool shown) = 0;
};

// The box shows the fill's entries with its selection and description.
void ShowComboFill(wxComboBox& combo, const ComboFill& fill);
// The value of the entry chosen in a box filled so; nullopt for none.
std::optional<int> ComboChoice(const ComboFill* fill, int selection);

// Whether the element can be used: its command is enabled, or an entry of its menu is.
bool RibbonElementEnabled(RibbonHost& host, const RibbonElement& element);
// Why a disabled element is disabled: its command's reason, else its menu entries' reasons
// ("label: reason", one after the other); empty while it is enabled.
std::string RibbonElementReason(RibbonHost& host, const RibbonElement& element);
// The element's drop-down menu (hidden entries left out), each entry enabled as the host says.
MenuModel RibbonElementMenu(RibbonHost& host, const RibbonElement& element);

class CVTRibbonBar : public wxRibbonBar {
 public:
  CVTRibbonBar(wxWindow* parent, RibbonHost& host, const RibbonSwitches& switches);

  RibbonModel& Model() { return model_; }
  // Draws the model again (after its menus or texts changed).
  void Rebuild();
  // Enabling and check marks from the host's states, spin values from the project.
  void RefreshStates();
  void FillCombo(int id, const ComboFill& fill);
  // What the combo box was last filled with; null before its first fill.
  const ComboFill* ComboFillOf(int id) const;

  // The element clicked as a user clicks it: a button runs its command (or opens its menu),
  // a menu entry runs its command. Fails, saying why, when it is absent, hidden or disabled.
  std::optional<std::string> ClickElement(int id);
  // Category n (0: File, the backstage).
  bool SelectCategory(int index);
  bool BackstageShown() const { return backstageShown_; }
  // After a button's menu closed: the bar takes the pointer's place again, so the button is
  // no longer drawn highlighted once the pointer is elsewhere.
  static void MenuClosed(wxRibbonButtonBar& bar);
  // The ribbon for dumps: "categories" labels in order, "elements" per id with its label,
  // kind, state, the reason a disabled one gives, the tooltip a button, combo box or spin
  // edit shows, the picture ("icon") a button shows, and "highlighted", the buttons drawn
  // highlighted.
  nlohmann::json Dump();

 private:
  void AddCategory(const RibbonCategory& category);
  // `mayCollapse`: the panel may show as one button where the tab is too narrow.
  void AddPanel(wxWindow* page, const RibbonPanel& model, bool mayCollapse);
  // Puts the controls into the sizer and empties the list.
  static void AddControlColumns(wxSizer& sizer, std::vector<wxWindow*>& controls);
  // A label, combo box or spin edit of the panel.
  wxWindow* AddControl(wxWindow* panel, const RibbonElement& element);
  wxWindow* AddCombo(wxWindow* panel, const RibbonElement& element);
  wxWindow* AddSpin(wxWindow* panel, const RibbonElement& element);
  void OnButton(wxRibbonButtonBarEvent& event);
  void OnDropDown(wxRibbonButtonBarEvent& event);
  void OnPageChanged(wxRibbonBarEvent& event);
  void ShowMenu(const RibbonElement& element, wxWindow& over, const wxPoint& at);
  bool Enabled(const RibbonElement& element);
  // The tooltip of a button: why it is disabled, else its own tooltip or description.
  std::string ButtonHelp(const RibbonElement& element);
  // The tooltip of a combo box or spin edit: why it is disabled, else the description it was
  // filled with (the active layout's), else its own tooltip (its label when it has none).
  std::string EditHelp(const RibbonElement& element);
  // The button shows the help as its tooltip (a bar's button keeps the help it was added
  // with, so a changed one is put in again at its place).
  void ShowButtonHelp(wxRibbonButtonBar& bar, const RibbonElement& element, const std::string& help);
  void CommitSpin(int id, const std::string& text);
  void CommitUnits(const std::string& text);

  RibbonHost& host_;
  RibbonModel model_;
  std::multimap<int, wxRibbonButtonBar*> buttons_;                       // command id -> the bars showing it
  std::map<std::pair<wxRibbonButtonBar*, int>, std::string> buttonHelp_; // the tooltip shown
  std::map<int, bool> pressed_; // command id -> drawn pressed (the buttons that show a state)
  std::map<int, wxComboBox*> combos_;
  std::map<int, ComboFill> comboFills_;
  std::map<int, wxSpinCtrl*> spins_;
  bool backstageShown_ = false;
};

} // namespace vantrel::ui
