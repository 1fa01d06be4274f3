/*
 * Maps the navigator's detail commands to the booleans behind them and carries these into what a
 * document displays. Five commands lead to switches shared by the whole run, while helpers is kept
 * in the document's own views. A toggle flips the source first, then copies the five into the
 * document's display options, then refreshes the texts. The menu takes its check marks from the
 * sources, not from the display options.
 */
#include "app/ui/selection/navigator_detail_switches.h"

#include "app/document/document/document_views.h"
#include "app/document/document/window_document.h"
#include "app/document/navigation/navigator_labels.h"
#include "app/ui/selection/sel_items_dlg.h"

namespace vantrel::ui {
namespace {

// The run's switch of the command; null for helpers and any other command.
bool* RunSwitch(int command) {
  // Bound by reference, so a flip through the returned pointer changes the shared switches and not
  // a copy.
  SelItemsSwitches& run = RememberedSelItemsSwitches();
  switch (command) {
    case ID_NAV_DETAIL_NAME:
      return &run.name;
    case ID_NAV_DETAIL_DESCRIPTION:
      return &run.description;
    case ID_NAV_DETAIL_FILTERS:
      return &run.filters;
    case ID_NAV_DETAIL_MODIFIERS:
      return &run.modifiers;
    case ID_NAV_DETAIL_COMMENTS:
      return &run.comment;
    default:
      return nullptr;
  }
}

} // namespace

bool IsNavigatorDetailOn(const CScriptDoc& doc, int command) {
  if (command == ID_NAV_DETAIL_HELPERS) return WindowSide(doc).Views().ShowsHelperDetails();
  const bool* on = RunSwitch(command);
  return on != nullptr && *on;
}

void ToggleNavigatorDetail(CScriptDoc& doc, int command) {
  if (command == ID_NAV_DETAIL_HELPERS) {
    DocumentViews& views = WindowSide(doc).Views();
    views.SetShowsHelperDetails(!views.ShowsHelperDetails());
  } else if (bool* on = RunSwitch(command)) {
    *on = !*on;
  } else {
    // Commands without a switch, such as paste (2668), leave before the refresh.
    return;
  }
  (void)ApplyNavigatorDetailSwitches(doc); // the helpers switch is not among the five
  // Runs whatever the call above returned: after a helpers flip it can report no change.
  RefreshNavigatorDetails(doc);
}

bool ApplyNavigatorDetailSwitches(CScriptDoc& doc) {
  const SelItemsSwitches& run = RememberedSelItemsSwitches();
  NavigatorDisplayOptions& shown = WindowSide(doc).Views().Navigator().display;
  // Must be a copy taken before the assignments; a reference would compare the new options with
  // themselves.
  const NavigatorDisplayOptions before = shown;
  shown.name = run.name;
  shown.description = run.description;
  shown.filters = run.filters;
  shown.modifiers = run.modifiers;
  shown.comments = run.comment;
  return shown.name != before.name || shown.description != before.description ||
         shown.filters != before.filters || shown.modifiers != before.modifiers ||
         shown.comments != before.comments;
}

MenuModel NavigatorDetailMenu(const CScriptDoc& doc, bool hasSelection) {
  static constexpr MenuLine kLines[] = {{ID_NAV_DETAIL_NAME},
                                        {ID_NAV_DETAIL_DESCRIPTION},
                                        {ID_NAV_DETAIL_FILTERS},
                                        {ID_NAV_DETAIL_MODIFIERS},
                                        {ID_NAV_DETAIL_COMMENTS},
                                        {ID_NAV_DETAIL_HELPERS},
                                        {0},
                                        {ID_NAV_DETAIL_CUT},
                                        {ID_NAV_DETAIL_COPY},
                                        {ID_NAV_DETAIL_PASTE}};
  MenuModel menu;
  AppendMenuLines(menu, kNavigatorDetailMenuId, kLines);
  for (MenuEntry& entry : menu.Entries()) {
    // Cut, copy and paste have no switch, so they come out unchecked.
    entry.checked = IsNavigatorDetailOn(doc, entry.command);
    if (entry.command == ID_NAV_DETAIL_CUT || entry.command == ID_NAV_DETAIL_COPY)
      entry.enabled = hasSelection;
  }
  return menu;
}

} // namespace vantrel::ui
