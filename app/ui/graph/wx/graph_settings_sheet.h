// A graph window's settings sheet (command 2911) on wx: the layout, components and items
// pages over the window's records, captioned with the window's title; a window showing
// several items opens on the items page. Cancel puts back what
// no Apply took: the layout's row choice and the item's value scale, the options through the
// page base. Help and F1 show the help topic of the page on top; with the debug keys on the
// items page offers its fitted values and group-by-name choices.
#pragma once

#include <functional>

class wxWindow;

namespace vantrel {
class CScriptDoc;
} // namespace vantrel

namespace vantrel::ui {

struct GraphSheetOutcome {
  bool titleChanged = false;      // the window's title is another now
  bool componentsApplied = false; // the components page applied its settings
};

// The help id of the sheet's page at the position (the page's dialog id).
int GraphSheetPageHelpId(int page);

// `help` shows a help topic by its id.
GraphSheetOutcome ShowGraphSettingsSheet(wxWindow* parent, CScriptDoc& document, int viewKind, bool debugKeys,
                                         const std::function<void(int helpId)>& help);

} // namespace vantrel::ui
