// Every seam of a test document, given explicitly (the document refuses a missing one): a
// queued dispatcher, the test's session, the windows of a run that has none (no main window's
// parts, the batch dialogs, the headless editing
// windows in slots a test may put its own into, no options sheet), the document's own item
// hierarchies, the program's project database session with no database connected (a project
// not yet saved or opened has none), plain script lines, the running
// program's facts, no override sources, the driver manager's data connection, a plain file
// copy, a report workbook writer that refuses by name, the child-project writer, and private
// documents' services made the same way. A test replaces the seams it fakes or records.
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
#include "app/document/document/state/program_stamp.h"
#include "app/document/document/view_registry.h"
#include "app/document/exports/child_projects/child_project_update.h"
#include "app/document/exports/report_export.h"
#include "app/document/exports/report_workbook_writer.h"
#include "platform/ui_services/user_prompt.h"
#include "tests/app/document/storage/storage_document_services.h"
#include "tests/app/document/window_slots.h"

namespace vantrel {

// A test without the program's report workbook writer: the forecast and tracking report
// exports are offered as their rules say and fail when run, naming the missing writer.
class NoReportWorkbooks final : public ReportWorkbookWriter {
 public:
  ReportWorkbookResult WriteReportWorkbook(CScriptDoc& doc, const std::vector<int>&, const std::string&, int,
                                           bool tracking) override {
    doc.AddMessage("Error - " + GetViewTitle(tracking ? kViewKindTrackingReport : kViewKindForecastReport) +
                   " is not written: the test has no report workbook writer.");
    return {};
  }
  std::string WhyNotWritten(bool) const override { return {}; }
};

inline DocumentServices TestDocumentServices(std::shared_ptr<Session> session) {
  DocumentServices services = StorageDocumentServices(std::move(session));
  services.dataSourcesUi = std::make_shared<DataSourcesUiSlot>();
  services.itemEditingUi = std::make_shared<ItemEditingUiSlot>();
  services.reportWorkbooks = std::make_shared<NoReportWorkbooks>();
  services.updateChildProjects = UpdateChildProjects;
  // A private document's run works with the settings of the run that made it.
  std::shared_ptr<CAppSettings> settings = services.session ? services.session->SharedSettings() : nullptr;
  services.makePrivateServices = [settings] {
    return TestDocumentServices(std::make_shared<Session>(
        RunMode::Private, std::make_shared<platform::LoggingUserPrompt>(), nullptr, settings));
  };
  return services;
}

// The services over an interactive run of their own, with the settings given (none: the
// run's own defaults).
inline DocumentServices TestDocumentServices(std::shared_ptr<CAppSettings> settings = {}) {
  return TestDocumentServices(
      std::make_shared<Session>(RunMode::Interactive, nullptr, nullptr, std::move(settings)));
}

} // namespace vantrel
