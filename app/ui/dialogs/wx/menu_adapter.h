// The one place a menu tree becomes a wx menu: entries keep their command ids as wx ids, so
// the window that shows the menu gets wxEVT_MENU with the command.
#pragma once

#include <wx/gdicmn.h>

#include <functional>
#include <memory>

#include "app/ui/dialogs/menu_model.h"

class wxMenu;
class wxWindow;

namespace vantrel::ui {

std::unique_ptr<wxMenu> BuildWxMenu(const MenuModel& model);
// The outline of a shown wx menu, line for line as MenuOutline gives it for the model.
std::vector<std::string> WxMenuOutline(const wxMenu& menu);
// Pops the menu up over the window at the point (client coordinates; default: the mouse).
void ShowPopupMenu(wxWindow& window, const MenuModel& menu, const wxPoint& at = wxDefaultPosition);
// Pops the menu up and returns the command chosen, 0 for none. While a chooser is set (the
// test driver's), the chooser is handed the menu instead and answers for the user.
int ChoosePopupCommand(wxWindow& window, const MenuModel& menu, const wxPoint& at = wxDefaultPosition);
void SetPopupCommandChooser(std::function<int(const MenuModel&)> chooser);

} // namespace vantrel::ui
