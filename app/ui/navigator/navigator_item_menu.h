// The navigator's item menu without a toolkit: menu 12 for the item under the cursor, with
// the add-to-hot-list choices, the model and modifier commands, the delete, tree, display,
// hierarchy and helper commands; the project's helper, component and regression names in
// their entries, the Pareto submenus with the classes' ranges, and the Advanced submenu of
// support commands in debug-keys mode. What may not be used here is made inert (one
// disabled entry in place of a submenu) or left out.
#pragma once

#include <string>
#include <vector>

#include "app/core/settings/option_blocks.h"
#include "app/ui/dialogs/menu_model.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

inline constexpr int kNavigatorItemMenuId = 12;
inline constexpr int ID_NAV_CONTEXT_MENU = 2902;
// No handler anywhere: an entry of this id shows disabled.
inline constexpr int ID_INERT_ENTRY = 2856;

// What the menu is built from.
struct NavigatorItemMenuState {
  bool mayModify = false;       // the project and the item may be changed
  bool compareBarShown = false; // the compare-forecasts bar is shown
  bool overrideMode83 = false;  // overrides kept as records: no delete-overrides submenu
  bool helperSeries = false;    // the item is a helper series
  bool hierarchyItem = false;   // a defined, included end item or group
  bool debugKeys = false;
  std::vector<std::string> helperNames;     // the plain helper series, in name order
  std::vector<std::string> componentNames;  // the component model definitions
  std::vector<std::string> regressionNames; // the dynamic-regression definitions
  ParetoOptions pareto;
  int paretoItemCount = 0; // classified items, less the D list when it is counted
};

// The state for the item at the document index. Nothing (no menu) without read data and
// main items, for an index that names no item, and for the root of the helper series.
bool ReadNavigatorItemMenuState(CScriptDoc& doc, int index, bool compareBarShown, bool debugKeys,
                                NavigatorItemMenuState& state);

MenuModel NavigatorItemMenu(const NavigatorItemMenuState& state);

// The range a Pareto list's caption ends in for the options' basis (class 0 to 2; the D
// list has none): " (0%-80%)", " (81-95)", ...; values cut toward zero.
std::string ParetoRangeText(const ParetoOptions& options, int itemCount, int listClass);

// "&" doubled, so a menu shows the name as it is.
std::string MenuNameText(const std::string& name);

} // namespace vantrel::ui
