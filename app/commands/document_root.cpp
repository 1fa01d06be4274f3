/*
 * Puts together the set of services a document works with: windows, item and database factories,
 * override sources, report writers and file copying. The run kind decides first whether the
 * caller's windows are used or the headless ones; the rest is wired the same way for each kind.
 * The set also carries a factory for further sets, through which a child project gets its own
 * session and dispatcher but shares the settings object of the run that made it.
 */
#include "app/commands/document_root.h"

#include <filesystem>
#include <utility>

#include "app/commands/reports/batch_report_sources.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/session/session.h"
#include "app/document/database/zelt_project_database.h"
#include "app/document/document/adapters/odbc_connection_handle.h"
#include "app/document/document/batch/batch_dialogs.h"
#include "app/document/document/hierarchy_item_collection.h"
#include "app/document/document/state/program_stamp.h"
#include "app/document/exports/child_projects/child_project_update.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "app/document/output/numeric_output_writer.h"
#include "app/document/reports/exception_report.h"
#include "app/document/reports/override_report_writers.h"
#include "app/document/reports/simple_report_writers.h"
#include "platform/files/file_replace.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel {

// Fills only the three parts given here; the others keep their default values, so code using them
// must allow for a part that is absent, as the output settings do when they test the frame for
// null.
DocumentWindows HeadlessDocumentWindows() {
  DocumentWindows windows;
  windows.dialogs = std::make_shared<BatchDialogs>();
  windows.dataSources = std::make_shared<HeadlessDataSourcesUi>();
  windows.itemEditing = std::make_shared<HeadlessItemEditingUi>();
  return windows; // no options sheet
}

void RegisterProgramReportWriters(ReportWriterTable& writers) {
  RegisterNumericOutputWriter(writers);
  RegisterSimpleReportWriters(writers);
  RegisterOverrideReportWriters(writers);
  RegisterExceptionReportWriters(writers);
}

// Takes its arguments by value and moves them into the result, so the caller's shared pointers can
// be handed over or kept. Sessions and dispatchers are stored as given, not created here.
DocumentServices MakeDocumentServices(DocumentRunKind kind, std::shared_ptr<Session> session,
                                      std::shared_ptr<CommandDispatcher> dispatcher, DocumentWindows windows,
                                      std::shared_ptr<ReportPictureSource> reportPictures,
                                      std::shared_ptr<ReportTableSource> reportTables) {
  // Must come before the moves below. Windows passed in with any kind but Desktop are dropped
  // here, so a private or batch document cannot open the caller's dialogs.
  if (kind != DocumentRunKind::Desktop) windows = HeadlessDocumentWindows();
  DocumentServices services;
  services.dispatcher = std::move(dispatcher);
  // The parameter is empty after this move; the settings further down are therefore read through
  // services.session.
  services.session = std::move(session);
  services.frame = std::move(windows.frame);
  services.views = std::move(windows.views);
  services.statusBar = std::move(windows.statusBar);
  services.projectWindows = std::move(windows.projectWindows);
  services.panes = std::move(windows.panes);
  services.viewEdits = std::move(windows.viewEdits);
  services.dialogs = std::move(windows.dialogs);
  services.modalWindows = std::move(windows.modalWindows);
  services.dataSourcesUi = std::move(windows.dataSources);
  services.dataSourceManager = std::move(windows.dataSourceManager);
  services.productMapping = std::move(windows.productMapping);
  services.itemEditingUi = std::move(windows.itemEditing);
  services.optionsSheet = std::move(windows.optionsSheet);
  services.makeItems = [](CScriptDoc& doc, bool helpers) -> std::unique_ptr<ItemCollection> {
    return std::make_unique<HierarchyItemCollection>(doc, helpers);
  };
  services.makeDatabase = MakeZeltProjectDatabase;
  services.scriptLines = std::make_unique<StoredScriptLines>();
  services.programInformation = CurrentProgramStamp;
  services.makeOverrideSources = MakeDocumentOverrideSources;
  services.makeDataConnection = MakeOdbcConnectionHandle;
  // The copy reports the system's own error of the write that failed, so a full projects
  // folder is told as "No space left on device".
  services.copyFile = [](const std::string& from, const std::string& to, std::error_code& cause) {
    const int error = platform::CopyFileReplacing(from, to);
    // The cause is written only on failure, and the generic category reads the number as an errno:
    // on Linux 28 gives "No space left on device".
    if (error != 0) cause.assign(error, std::generic_category());
    return error == 0;
  };
  services.reportWorkbooks =
      MakeBatchReportWorkbookWriter(std::move(reportPictures), std::move(reportTables));
  RegisterProgramReportWriters(services.reportWriters);
  services.updateChildProjects = UpdateChildProjects;
  // A child project is worked on in a private document: a run of its own whose prompt takes
  // each question's default answer and logs it, without windows.
  // It works with the settings of the run that made it.
  std::shared_ptr<CAppSettings> settings = services.session ? services.session->SharedSettings() : nullptr;
  // Captures the settings pointer by value, which keeps the settings alive after this call
  // returns; it is null when there is no session. The nested call runs only when the factory is
  // invoked, so building one set does not recurse without end.
  services.makePrivateServices = [settings] {
    return MakeDocumentServices(
        DocumentRunKind::Private,
        std::make_shared<Session>(RunMode::Private, std::make_shared<platform::LoggingUserPrompt>(),
                                  std::shared_ptr<platform::ProgressSink>(), settings),
        std::make_shared<QueuedCommandDispatcher>());
  };
  return services;
}

} // namespace vantrel
