// The navigator's detail switches without a toolkit: what the detail texts, in which the
// navigator's search looks, are made of. Name, description, filters, modifiers and comments
// are the run's switches, the same five the item selection dialog shows and changes, and
// keep their state from one project to the next; helpers is the open project's own switch.
// The search box's context menu offers them with cut, copy and paste.
#pragma once

#include "app/ui/dialogs/menu_model.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

inline constexpr int ID_NAV_DETAIL_NAME = 2634;
inline constexpr int ID_NAV_DETAIL_DESCRIPTION = 2635;
inline constexpr int ID_NAV_DETAIL_FILTERS = 2636;
inline constexpr int ID_NAV_DETAIL_MODIFIERS = 2637;
inline constexpr int ID_NAV_DETAIL_COMMENTS = 2638;
inline constexpr int ID_NAV_DETAIL_HELPERS = 3375;
inline constexpr int ID_NAV_DETAIL_CUT = 2666;
inline constexpr int ID_NAV_DETAIL_COPY = 2667;
inline constexpr int ID_NAV_DETAIL_PASTE = 2668;
inline constexpr int kNavigatorDetailMenuId = 44;

// The switch commands, in menu order.
inline constexpr int kNavigatorDetailSwitches[] = {ID_NAV_DETAIL_NAME,     ID_NAV_DETAIL_DESCRIPTION,
                                                   ID_NAV_DETAIL_FILTERS,  ID_NAV_DETAIL_MODIFIERS,
                                                   ID_NAV_DETAIL_COMMENTS, ID_NAV_DETAIL_HELPERS};

// Whether the command's switch is on; false for another command.
bool IsNavigatorDetailOn(const CScriptDoc& doc, int command);
// Flips the command's switch and builds the detail texts again; nothing for another command.
void ToggleNavigatorDetail(CScriptDoc& doc, int command);
// The document's detail texts follow the run's five switches (a project just opened, or
// after the item selection dialog changed them); whether they showed otherwise before.
bool ApplyNavigatorDetailSwitches(CScriptDoc& doc);

// The search box's context menu: the switches checked as they stand, then cut and copy
// (grey without a selection) and paste.
MenuModel NavigatorDetailMenu(const CScriptDoc& doc, bool hasSelection);

} // namespace vantrel::ui
