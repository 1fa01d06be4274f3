// The archive's commands: adding the forecast to it, registering it as a data source, the
// replay of past origins, its control panel, the archived overrides and forecasts, and the
// child projects that wrote to it.
#include <string>
#include <utility>

#include "app/commands/document/document_command_table.h"
#include "app/commands/registry/command_rules.h"
#include "app/core/session/session.h"
#include "app/document/database/archive_commands.h"
#include "app/document/database/archive_window_commands.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/forecast/archive_initialisation.h"
#include "app/document/imports/child_projects/child_project_import.h"
#include "app/document/imports/overrides/archived_forecast_import.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// The rule of a command that opens one of the modal windows: its own condition, and a
// window the run can show.
CommandRegistry::UpdateRule WithWindow(CScriptDoc* doc, ModalWindows::Window window,
                                       std::function<bool()> enabled, std::string reason) {
  return [doc, window, enabled = std::move(enabled), reason = std::move(reason)] {
    if (const std::string missing = WhyModalWindowNotShown(doc->Services().modalWindows.get(), window);
        !missing.empty())
      return DisabledBecause(missing);
    return EnabledIf(enabled(), reason);
  };
}

} // namespace

void RegisterArchiveCommands(CommandRegistry& registry, CScriptDoc& document, Session& session) {
  CScriptDoc* doc = &document;
  Session* run = &session;
  const auto add = [&registry](int id, CommandRegistry::Handler handler, CommandRegistry::UpdateRule rule) {
    registry.Register(CommandTarget::Document, id, std::move(handler), std::move(rule));
  };
  // The forecast and every pending part go into the archive; a project without a database
  // has none to write to, as its save does not.
  add(
      ID_ADD_TO_ARCHIVE,
      [doc, run](const CommandMessage&) {
        if (run->Stopped() || !doc->Database().Connection().IsConnected()) return;
        if (OnAddToArchive(*doc)) return;
        run->RecordFailure();
        // The run ends here: the save that would follow does nothing, the saved project stays.
        if (run->Stopped() && doc->Options().BatchJob.NoSave == 0)
          doc->AddMessage(platform::GetResourceString(platform::kIdsProjectNotSaved));
      },
      EnabledWhen([doc] { return OnUpdateAddToArchive(*doc); },
                  "Needs the project database connected and something to archive: history once "
                  "data is read, forecasts or overrides once the project is forecast."));
  // The children written since this project last wrote them bring their work back.
  add(
      ID_RELOAD_CHILD_PROJECTS, [doc](const CommandMessage&) { ImportChangedChildProjects(*doc); },
      EnabledWhen([doc] { return doc->HasChildProjectSets(); }, "The project has no child projects."));
  add(
      ID_CREATE_DSN,
      [doc, run](const CommandMessage&) {
        if (OnCreateDsn(*doc)) return;
        doc->AddMessage("Error - the project database was not registered as the data source " +
                        ArchiveDataSourceName(doc->Location().ProjectName()) + ".");
        run->RecordFailure();
      },
      EnabledWhen([doc] { return OnUpdateCreateDsn(*doc); },
                  "Needs read data with items and the project database connected."));
  // The replay asks for its periods: where no window can ask, it fails and says why.
  add(
      ID_OPER_INIT_ARCH,
      [doc, run](const CommandMessage&) {
        if (!OnOperInitArch(*doc)) run->RecordFailure();
      },
      EnabledWhen([doc] { return OnUpdateOperInitArch(*doc); },
                  "Needs read data with items, the project database connected and an archive "
                  "that holds no forecast origin yet."));
  add(
      ID_ZELT_DATABASE_INFO,
      [doc, run](const CommandMessage&) {
        if (!OnZeltDatabaseInfo(*doc)) run->RecordFailure();
      },
      WithWindow(
          doc, ModalWindows::Window::ArchiveControlPanel, [doc] { return OnUpdateZeltDatabaseInfo(*doc); },
          "Needs read data with items, the project database connected, the product-mapping "
          "window closed and no recalculation waiting."));
  add(
      ID_ZELT_IMPORT_OVERRIDES,
      [doc, run](const CommandMessage&) {
        if (!OnZeltImportOverrides(*doc)) run->RecordFailure();
      },
      WithWindow(
          doc, ModalWindows::Window::OverrideSetImport, [doc] { return OnUpdateZeltImportOverrides(*doc); },
          "Needs a forecast and an archive that holds items."));
  add(
      ID_ZELT_IMPORT_ARCH_FORECASTS,
      [doc, run](const CommandMessage&) {
        if (OnZeltImportArchForecasts(*doc) < 0) run->RecordFailure();
      },
      EnabledWhen([doc] { return OnUpdateZeltImportArchForecasts(*doc); },
                  "Needs a forecast and no item waiting to be archived."));
}

} // namespace vantrel
