/*
 * Answers the document's window requests for the data source and item editing commands. Most calls
 * pass straight to the main frame, which owns the views, the ribbon and the compare bar. The level
 * order instead runs a modal dialog over a separate logic object, and the order is read from that
 * object once the dialog has closed with OK.
 */
#include "app/ui/shell/wx/wx_document_windows.h"

#include "app/document/views/view_panes.h"
#include "app/ui/data_sources/wx/data_source_view.h"
#include "app/ui/selection/wx/select_hierarchy_view.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/windows/wx/mdi_area.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {

// True means nothing is left pending, so the free function's result is inverted. Without a
// document the first test already gives true and the null pointer is never dereferenced.
bool WxDataSourcesUi::CommitPendingOverrides() {
  CScriptDoc* doc = frame_.Document();
  // CommitPendingOverrides tells whether edits stay uncommitted.
  return doc == nullptr || !vantrel::CommitPendingOverrides(*doc);
}

bool WxDataSourcesUi::IsCompareForecastsBarShown() const { return frame_.IsCompareBarShown(); }
const CItem* WxDataSourcesUi::ComparisonItem() const { return frame_.CompareBarItem(); }

void WxDataSourcesUi::DetachCompareForecastsBar() { frame_.HideCompareBar(); }

void WxDataSourcesUi::ShowDataSourceDialog(CScriptDoc& document) {
  ShowDataSourceManager(&frame_, document, awaitingUpdate_);
}

// Id 0 stands for a kind without a window; the request is then dropped.
void WxDataSourcesUi::BringViewToTop(int viewKind) {
  if (const int id = frame_.ViewWindowId(viewKind); id != 0) frame_.Area().Activate(id);
}

void WxDataSourcesUi::RefreshProjectControls() { frame_.RefreshRibbon(); }

void WxDataSourcesUi::ResetProjectViews() { frame_.ReloadNavigator(); }

// Any ending but OK gives no value, so a caller can tell a cancelled dialog from an order left
// unchanged.
std::optional<std::vector<int>> WxItemEditingUi::ChooseLevelOrder(const std::vector<LevelOrderEntry>& levels,
                                                                  int activeLevel, int fixedLevels) {
  ItemRefList rows;
  for (const LevelOrderEntry& level : levels) rows.push_back({level.name, level.rawLevel});
  CSelectHierarchyDlg logic(std::move(rows), activeLevel, fixedLevels);
  WxSelectHierarchyDlg dialog(parent_(), logic);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return logic.GetOrder();
}

std::string WxItemEditingUi::WhyNotShown(Window window) const {
  switch (window) {
    case Window::LevelOrder:
    case Window::Rename:
      break;
  }
  return {};
}

} // namespace vantrel::ui
