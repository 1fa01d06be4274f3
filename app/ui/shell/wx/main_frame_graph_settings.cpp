// The graph windows' settings commands: the settings sheet (2911) of graph windows 1 to 5 and
// the diagnostics settings (2780) of the diagnostics graph, each run while its window is the
// active one; after the window closes the graph repaints, the window takes its title again
// and the layout selector follows what was applied.
#include "app/commands/registry/command_rules.h"
#include "app/document/document/seams/document_commands.h"
#include "app/ui/graph/graph_commands.h"
#include "app/ui/graph/graph_series.h"
#include "app/ui/graph/graph_view_model.h"
#include "app/ui/graph/wx/diagnostics_settings_view.h"
#include "app/ui/graph/wx/graph_settings_sheet.h"
#include "app/ui/graph/wx/graph_view.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/windows/wx/mdi_area.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

bool IsSettingsSheetGraph(const CGraphView* view) {
  return view != nullptr && IsGraphWindowKind(view->Model().ViewKind()) && view->Model().CanShowGraph();
}

} // namespace

void CMainFrame::RegisterGraphSettingsCommands() {
  registry_.Register(
      CommandTarget::ActiveView, ID_GRAPH_FORMAT,
      [this](const CommandMessage&) {
        CGraphView* view = ActiveGraphView();
        if (!IsSettingsSheetGraph(view)) return;
        const int kind = view->Model().ViewKind();
        const GraphSheetOutcome outcome =
            ShowGraphSettingsSheet(this, *document_, kind, session_->DebugKeys(),
                                   [this](int helpId) { (void)ShowHelpTopic(helpId); });
        // The sheet may have closed the window's view: look it up again. The view draws the
        // items the items page left in the window's record.
        if (CGraphView* shown = GraphView(kind)) {
          shown->Model().TakeRecordItems();
          shown->Invalidate();
        }
        if (outcome.titleChanged) area_->SetChildTitle(ViewWindowId(kind), ViewTitle(kind));
        // The compare-forecasts bar keeps graph 1's applied settings for its mode.
        if (outcome.componentsApplied && kind == kGraphKindWindow) compareBar_.StoreGraphStyles();
        RefreshLayoutSelector();
      },
      [this] {
        return EnabledIf(IsSettingsSheetGraph(ActiveGraphView()),
                         platform::GetResourceString(platform::kIdsReasonNoGraphWindow));
      });
  registry_.Register(
      CommandTarget::ActiveView, kCmdDiagnosticsSettings,
      [this](const CommandMessage&) {
        CGraphView* view = ActiveGraphView();
        if (view == nullptr || !view->Model().IsDiagnosticsGraph()) return;
        WxDiagnosticsSettingsDlg dialog(this, *document_,
                                        [this](int helpId) { (void)ShowHelpTopic(helpId); });
        dialog.ShowModal();
        RefreshLayoutSelector();
      },
      [this] {
        const CGraphView* view = ActiveGraphView();
        return EnabledIf(view != nullptr && view->Model().IsDiagnosticsGraph(),
                         platform::GetResourceString(platform::kIdsReasonNoDiagnosticsGraph));
      });
}

} // namespace vantrel::ui
