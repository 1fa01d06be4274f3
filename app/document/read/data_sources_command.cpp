// The Data Sources command and the readiness check that project-changing commands share.
#include "app/document/read/data_sources_command.h"

#include "app/core/session/session.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/adapters/odbc_connection_handle.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/data_sources_ui.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_registry.h"
#include "app/document/forecast/recalculate.h"
#include "app/document/project_file/project_definition_writer.h"
#include "app/document/views/view_commands.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

bool EnsureOverridesCommitted(CScriptDoc& doc) {
  DataSourcesUi& ui = *doc.Services().dataSourcesUi;
  if (!ui.CloseEventManagementWindows()) return false;
  if (!ui.CloseProductMappingDialog()) return false;
  if (!AskToCompletePendingForecasts(doc)) return false;
  if (doc.OverrideEditing().HasUncommittedEdits()) {
    // The user starts the command again once the recalculation has reconciled the overrides.
    if (doc.Prompt().Ask({platform::GetResourceString(platform::kIdsCommitOverrides),
                          platform::PromptButtons::YesNo, platform::PromptIcon::Question,
                          platform::PromptAnswer::Yes}) == platform::PromptAnswer::Yes) {
      doc.Dispatcher().Send({ID_DATA_RECALCULATE});
    }
    return false;
  }
  return ui.CommitPendingOverrides();
}

std::string WhyNoDataSourceManager(const CScriptDoc& doc) {
  const bool shown = doc.RunSession().ShowsWindows() && doc.Services().dataSourceManager != nullptr;
  return shown ? std::string() : std::string(kReasonShowsNoWindows);
}

bool OnUpdateDataSources(const CScriptDoc& doc) {
  return !doc.Services().dataSourcesUi->IsCompareForecastsBarShown();
}

void OnDataSources(CScriptDoc& doc) {
  if (const std::string why = WhyNoDataSourceManager(doc); !why.empty()) {
    doc.AddMessage(why);
    return;
  }
  if (!EnsureOverridesCommitted(doc)) return;
  DataSourceManagerWindow& manager = *doc.Services().dataSourceManager;
  const bool hadData = doc.GetProjectState() >= kStateDataRead && doc.GetMainItemCount() > 0;
  if (doc.Services().dataSourcesUi->IsCompareForecastsBarShown()) manager.DetachCompareForecastsBar();
  manager.ShowDataSourceDialog(doc);
  if (!hadData && doc.GetProjectState() > kStateDataRead) {
    manager.BringViewToTop(kViewKindGraph1);
    // The first forecast opened the override view after the graph: it stays in front of it.
    if (doc.GetVisibleViewKinds().contains(kViewKindOverride)) manager.BringViewToTop(kViewKindOverride);
  }

  // A project that had no database open but can now read all its history starts over from
  // its definition with the database open. A project that names no database yet (a new
  // one, whose database comes with its first save) has none to open: it keeps what the
  // dialog read.
  DataSourceList history;
  history.sources = doc.ProjectSettings().dataSources.GetSlotSources(DataSourceSlot::History, true);
  const bool namesDatabase = !WithoutOdbcPrefix(doc.ProjectSettings().ZELTODBCConnect).empty();
  if (!doc.Database().Connection().IsConnected() && namesDatabase && !doc.SaveState().HadNoSystemSection() &&
      history.AllActiveSourcesAvailable()) {
    if (OpenProjectDatabase(doc)) {
      doc.SetProjectState(kStateScriptDefined);
      manager.RefreshProjectControls();
    } else {
      NoteSqliteConnectFailure(doc);
      doc.SetProjectState(kStateEmpty);
      manager.ResetProjectViews();
    }
  }
  RewriteProjectDefinition(doc);
}

void DisconnectArchive(CScriptDoc& doc) {
  CloseTrackingAndExceptionViews(doc);
  doc.Database().Connection().Close();
  doc.ProjectSettings().ZELTODBCConnect = CScriptDoc::GetDefaultConnectString();
  doc.Database().Connection().ClearItemExportMarks();
}

} // namespace vantrel
