// The seams of a document for a program that links the document's storage part and the parts
// below it (the document, its project files and the project database session), but none of
// the parts above them: the snapshot file fuzzer reads whole project snapshots into such a
// document. It has a queued dispatcher, the run's session, the windows of a run that has none
// (no main window's parts, the batch dialogs, the headless data-source and item editing
// windows, no options sheet), the document's own item hierarchies, the program's project
// database session, plain script lines, the running program's facts, the driver manager's
// data connection and a plain file copy. The seams the parts above make are given too, and
// refuse by name when reached: no override sources, a report workbook writer that writes
// nothing and a child-project writer that writes none, each saying so in the run's messages.
// Private documents' services are made the same way.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/session/session.h"
#include "app/document/database/zelt_project_database.h"
#include "app/document/document/adapters/odbc_connection_handle.h"
#include "app/document/document/batch/batch_dialogs.h"
#include "app/document/document/document_services.h"
#include "app/document/document/hierarchy_item_collection.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/data_sources_ui.h"
#include "app/document/document/seams/item_editing_ui.h"
#include "app/document/document/state/program_stamp.h"
#include "app/document/exports/report_workbook_writer.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel {

// A run without the program's report workbook writer: the forecast and tracking report
// exports fail when run, saying that the run has no writer.
class RefusingReportWorkbooks final : public ReportWorkbookWriter {
 public:
  ReportWorkbookResult WriteReportWorkbook(CScriptDoc& doc, const std::vector<int>&, const std::string&, int,
                                           bool tracking) override {
    doc.AddMessage(std::string("Error - the ") + (tracking ? "tracking" : "forecast") +
                   " report is not written: the run has no report workbook writer.");
    return {};
  }
  std::string WhyNotWritten(bool) const override { return {}; }
};

inline DocumentServices StorageDocumentServices(std::shared_ptr<Session> session) {
  DocumentServices services;
  services.dispatcher = std::make_shared<QueuedCommandDispatcher>();
  services.session = std::move(session);
  services.dialogs = std::make_shared<BatchDialogs>();
  services.dataSourcesUi = std::make_shared<HeadlessDataSourcesUi>();
  services.itemEditingUi = std::make_shared<HeadlessItemEditingUi>();
  services.makeItems = [](CScriptDoc& doc, bool helpers) -> std::unique_ptr<ItemCollection> {
    return std::make_unique<HierarchyItemCollection>(doc, helpers);
  };
  services.makeDatabase = MakeZeltProjectDatabase;
  services.scriptLines = std::make_unique<StoredScriptLines>();
  services.programInformation = CurrentProgramStamp;
  services.makeOverrideSources = [](CScriptDoc&) { return std::shared_ptr<OverrideSourceReader>(); };
  services.makeDataConnection = MakeOdbcConnectionHandle;
  services.copyFile = [](const std::string& from, const std::string& to, std::error_code& cause) {
    return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, cause);
  };
  services.reportWorkbooks = std::make_shared<RefusingReportWorkbooks>();
  // Every set's child project fails, told in the run's messages.
  services.updateChildProjects = [](CScriptDoc& doc, const std::vector<ProjCollabSet*>& sets) {
    if (!sets.empty())
      doc.AddMessage("Error - no child project is written: the run has no child-project writer.");
    return static_cast<int>(sets.size());
  };
  // A private document's run works with the settings of the run that made it.
  std::shared_ptr<CAppSettings> settings = services.session ? services.session->SharedSettings() : nullptr;
  services.makePrivateServices = [settings] {
    return StorageDocumentServices(std::make_shared<Session>(
        RunMode::Private, std::make_shared<platform::LoggingUserPrompt>(), nullptr, settings));
  };
  return services;
}

} // namespace vantrel
