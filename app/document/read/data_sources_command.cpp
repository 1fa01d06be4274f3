// The Data Sources command and the readiness check that project-changing commands share.
#include "app/document/document/data_sources_ui.h"
#include "app/document/document/document_commands.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

bool CScriptDoc::EnsureOverridesCommitted() {
  DataSourcesUi& ui = *dataSourcesUi;
  if (!ui.CloseEventManagementWindows()) return false;
  if (!ui.CloseProductMappingDialog()) return false;
  if (!AskToCompletePendingForecasts()) return false;
  if (uncommittedOverrides) {
    // The user starts the command again once the recalculation has reconciled the overrides.
    if (Prompt().Ask({platform::GetResourceString(platform::kIdsCommitOverrides),
                      platform::PromptButtons::YesNo, platform::PromptIcon::Question,
                      platform::PromptAnswer::Yes}) == platform::PromptAnswer::Yes) {
      Dispatcher().Send({ID_DATA_RECALCULATE});
    }
    return false;
  }
  return ui.CommitPendingOverrides();
}

bool CScriptDoc::OnUpdateDataSources() const { return !dataSourcesUi->IsCompareForecastsBarShown(); }

void CScriptDoc::OnDataSources() {
  if (!EnsureOverridesCommitted()) return;
  DataSourcesUi& ui = *dataSourcesUi;
  const bool hadData = GetProjectState() >= kStateDataRead && GetMainItemCount() > 0;
  if (ui.IsCompareForecastsBarShown()) ui.DetachCompareForecastsBar();
  ui.ShowDataSourceDialog(*this);
  if (!hadData && GetProjectState() > kStateDataRead) ui.BringViewToTop(kViewKindGraph1);

  // A project that had no database open but can now read all its history starts over from
  // its definition with the database open.
  DataSourceList history;
  history.sources = projectSettings.dataSources.GetSlotSources(DataSourceSlot::History, true);
  if (!Database().IsConnected() && !noSystemSection && history.AllActiveSourcesAvailable()) {
    if (OpenProjectDatabase()) {
      SetProjectState(kStateScriptDefined);
      ui.RefreshProjectControls();
    } else {
      NoteSqliteConnectFailure();
      SetProjectState(kStateEmpty);
      ui.ResetProjectViews();
    }
  }
  RewriteProjectDefinition();
}

} // namespace vantrel
