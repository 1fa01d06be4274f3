// The project data that goes out to workbooks and comes in from files, other projects and
// database tables: the helper series, calculated rows and hot list as workbooks the imports
// read back; another project's settings, hot list and layouts; item comments and statuses.
// Each command asks for its file or source through the document's dialogs and reports its
// own errors; a command that ends without writing or reading says so in the run's record.
#include <string>
#include <utility>

#include "app/commands/document/document_command_table.h"
#include "app/commands/registry/command_rules.h"
#include "app/core/session/session.h"
#include "app/document/document/document_views.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/exports/sheet_exports.h"
#include "app/document/imports/calculated_rows/calculated_row_import.h"
#include "app/document/imports/comments/item_comment_sources.h"
#include "app/document/imports/item_statuses/item_status_commands.h"
#include "app/document/imports/layouts/layout_import.h"
#include "app/document/imports/other_projects/import_settings.h"
#include "app/document/imports/other_projects/other_project_reads.h"
#include "app/document/views/view_commands.h"

namespace vantrel {

void RegisterTransferCommands(CommandRegistry& registry, CScriptDoc& document, Session& session) {
  CScriptDoc* doc = &document;
  Session* run = &session;
  const auto add = [&registry](int id, CommandRegistry::Handler handler, CommandRegistry::UpdateRule rule) {
    registry.Register(CommandTarget::Document, id, std::move(handler), std::move(rule));
  };
  // A command whose result says whether it wrote or read anything.
  const auto checked = [run](bool (*command)(CScriptDoc&), CScriptDoc* target) {
    return [run, command, target](const CommandMessage&) {
      if (!command(*target)) run->RecordFailure();
    };
  };
  const auto plain = [](void (*command)(CScriptDoc&), CScriptDoc* target) {
    return [command, target](const CommandMessage&) { command(*target); };
  };
  const auto needsData = EnabledWhen([doc] { return OnUpdateNeedsData(*doc); }, kNeedsDataReason);
  const auto needsForecast =
      EnabledWhen([doc] { return doc->OnUpdateNeedsForecast(); }, kNeedsForecastReason);

  // Workbooks the matching imports read back.
  add(ID_EXPORT_HELPERS, checked(OnExportHelpers, doc),
      EnabledWhen([doc] { return OnUpdateExportHelpers(*doc); },
                  "Needs the project's data with at least one helper series."));
  add(ID_EXPORT_CGF, checked(OnExportCalculatedRows, doc), needsData);
  add(ID_EXPORT_HOT_LIST, checked(OnExportHotList, doc), needsData);

  // Another project's settings go in before any data is read; its hot list, layouts and
  // calculated rows into a project that has its own.
  add(ID_IMPORT_SETTINGS, plain(OnImportSettings, doc),
      EnabledWhen([doc] { return OnUpdateImportSettings(*doc); },
                  "Settings come in before the data: the project's data is read already."));
  add(ID_IMPORT_HOT_LIST, plain(OnImportHotList, doc), needsData);
  add(ID_IMPORT_LAYOUTS, checked(OnImportLayouts, doc), needsForecast);
  add(ID_IMPORT_CGF, checked(OnImportCgf, doc),
      EnabledWhen([doc] { return OnUpdateImportCgf(*doc); },
                  "Needs a forecast, and the project's attribute columns in their own order."));

  // Item comments and statuses.
  const auto commentsRule =
      EnabledWhen([doc] { return doc->OnUpdateNeedsForecast() && !doc->Views().IsCommentWindowShown(); },
                  "Needs a forecast, and the add-comment window closed.");
  // With the Ctrl key held (and the debug keys on) the comments come from the override records.
  const auto commentsFromFile = [doc](const CommandMessage& message) {
    OnImportItemComments(*doc, CtrlHeld(message));
  };
  add(ID_IMPORT_ITEM_COMMENTS, commentsFromFile, commentsRule);
  add(ID_IMPORT_ITEM_COMMENTS_EXCEL, commentsFromFile, commentsRule);
  add(ID_IMPORT_ITEM_COMMENTS_PROJ, plain(OnImportItemCommentsFromProject, doc), commentsRule);
  add(ID_IMPORT_ITEM_COMMENTS_ODBC, plain(OnImportItemCommentsFromOdbc, doc), commentsRule);
  add(ID_IMPORT_ITEM_STATUS, plain(OnImportItemStatus, doc), needsForecast);
  add(ID_IMPORT_ITEM_STATUS_EXCEL, plain(OnImportItemStatus, doc), needsForecast);
  add(ID_IMPORT_ITEM_STATUS_PROJ, plain(OnImportItemStatusFromProject, doc), needsForecast);
  add(ID_IMPORT_ITEM_STATUS_TABLE, plain(OnImportItemStatusFromTable, doc), needsForecast);
}

} // namespace vantrel
