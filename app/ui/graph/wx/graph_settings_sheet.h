// A graph window's settings sheet (command 2911) on wx: the layout, components and items
// pages over the window's records, captioned with the window's title; a window showing
// several items opens on the items page. Cancel puts back what
// no Apply took: the layout's row choice and the item's value scale, the options through the
// page base.
#pragma once

class wxWindow;

namespace vantrel {
class CScriptDoc;
} // namespace vantrel

namespace vantrel::ui {

struct GraphSheetOutcome {
  bool titleChanged = false;      // the window's title is another now
  bool componentsApplied = false; // the components page applied its settings
};

GraphSheetOutcome ShowGraphSettingsSheet(wxWindow* parent, CScriptDoc& document, int viewKind);

} // namespace vantrel::ui
