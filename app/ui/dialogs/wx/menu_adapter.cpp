/*
 * Translates a MenuModel tree into wx menus, recursing through popups, and writes a wx menu back
 * out as text lines for comparison. Both popup functions build a fresh wxMenu on each call that
 * lives only as long as the popup; ChoosePopupCommand first gives an installed chooser the chance
 * to answer instead.
 */
#include "app/ui/dialogs/wx/menu_adapter.h"

#include <wx/menu.h>
#include <wx/window.h>

namespace vantrel::ui {
namespace {

// Depth shows as two spaces per level: a submenu "File" holding an enabled command "Open" with id
// 7 gives "File >" and then "  Open #7".
void Outline(const wxMenu& menu, const std::string& indent, std::vector<std::string>& lines) {
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) {
      lines.push_back(indent + "-");
    } else if (item->IsSubMenu()) {
      lines.push_back(indent + item->GetItemLabelText().utf8_string() + " >");
      Outline(*item->GetSubMenu(), indent + "  ", lines);
    } else {
      lines.push_back(indent + item->GetItemLabelText().utf8_string() + " #" + std::to_string(item->GetId()) +
                      (item->IsEnabled() ? "" : " (gray)"));
    }
  }
}

// The reference returned is the one shared chooser, so SetPopupCommandChooser replaces it by
// assignment and an empty function switches back to real menus.
std::function<int(const MenuModel&)>& Chooser() {
  static std::function<int(const MenuModel&)> chooser;
  return chooser;
}

} // namespace

std::unique_ptr<wxMenu> BuildWxMenu(const MenuModel& model) {
  auto menu = std::make_unique<wxMenu>();
  for (const MenuEntry& entry : model.Entries()) {
    if (entry.IsSeparator()) {
      menu->AppendSeparator();
    } else if (entry.popup) {
      // The parent menu takes ownership of the raw submenu pointer, hence release().
      menu->AppendSubMenu(BuildWxMenu(*entry.popup).release(), wxString::FromUTF8(entry.text));
    } else {
      wxMenuItem* item = entry.checked ? menu->AppendCheckItem(entry.command, wxString::FromUTF8(entry.text))
                                       : menu->Append(entry.command, wxString::FromUTF8(entry.text));
      // Check works only on checkable items, which is why checked entries were appended with
      // AppendCheckItem.
      if (entry.checked) item->Check(true);
      item->Enable(entry.enabled);
    }
  }
  return menu;
}

std::vector<std::string> WxMenuOutline(const wxMenu& menu) {
  std::vector<std::string> lines;
  Outline(menu, "", lines);
  return lines;
}

void ShowPopupMenu(wxWindow& window, const MenuModel& menu, const wxPoint& at) {
  const std::unique_ptr<wxMenu> shown = BuildWxMenu(menu);
  window.PopupMenu(shown.get(), at);
}

int ChoosePopupCommand(wxWindow& window, const MenuModel& menu, const wxPoint& at) {
  if (Chooser()) return Chooser()(menu);
  const std::unique_ptr<wxMenu> shown = BuildWxMenu(menu);
  const int chosen = window.GetPopupMenuSelectionFromUser(*shown, at);
  return chosen == wxID_NONE ? 0 : chosen;
}

void SetPopupCommandChooser(std::function<int(const MenuModel&)> chooser) { Chooser() = std::move(chooser); }

} // namespace vantrel::ui
