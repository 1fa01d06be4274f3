#include "app/ui/shell/wx/wx_document_windows.h"

#include "app/document/views/view_panes.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/windows/wx/mdi_area.h"

namespace vantrel::ui {

bool WxDataSourcesUi::CommitPendingOverrides() {
  CScriptDoc* doc = frame_.Document();
  // CommitPendingOverrides tells whether edits stay uncommitted.
  return doc == nullptr || !vantrel::CommitPendingOverrides(*doc);
}

void WxDataSourcesUi::BringViewToTop(int viewKind) {
  if (const int id = frame_.ViewWindowId(viewKind); id != 0) frame_.Area().Activate(id);
}

void WxDataSourcesUi::RefreshProjectControls() { frame_.RefreshRibbon(); }

void WxDataSourcesUi::ResetProjectViews() { frame_.ReloadNavigator(); }

std::string WxItemEditingUi::WhyNotShown(Window window) const {
  switch (window) {
    case Window::LevelOrder:
      return "The level order window is not built yet.";
    case Window::ProductMapping:
      return "The product mapping window is not built yet.";
    case Window::Rename:
      break;
  }
  return {};
}

} // namespace vantrel::ui
