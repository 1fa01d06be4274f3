/*
 * Builds and wires the objects that the session's adapters share, chooses the connect string to
 * open, and takes back the export record of a failed step.
 */
#include "app/document/database/zelt_session_core.h"

#include <cstdint>
#include <string>
#include <utility>

#include "app/data/imports/override_store.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_dialect.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/database/document_zelt_view.h"
#include "app/document/database/zelt_override_database.h"
#include "app/document/database/zelt_override_report_source.h"
#include "app/document/database/zelt_override_row_store.h"
#include "app/document/document/script_doc.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// Bare means that the caller named no database of its own: an empty string, or the default one in
// any letter case.
bool IsBareConnectString(const std::string& connect) {
  return connect.empty() || platform::EqualsNoCase(connect, CScriptDoc::GetDefaultConnectString());
}

} // namespace

ZeltSessionCore::ZeltSessionCore(CScriptDoc& document, ProjectDatabase& owner,
                                 const StopwatchClock& stopwatch)
    : doc(document),
      session(owner),
      view(std::make_unique<DocumentZeltView>(document)),
      db(std::make_unique<data::CZeltDb>(view.get())),
      overrideDatabase(std::make_unique<ZeltOverrideDatabase>(owner, *db, *view)),
      overrideRowStore(std::make_unique<ZeltOverrideRowStore>(document, owner, *db)),
      overrideReports(std::make_unique<ZeltOverrideReportSource>(document, owner, *db)),
      clock(&stopwatch) {
  // The view had to exist first, as the database object takes a pointer to it, so it learns of
  // that object only here.
  view->AttachDatabase(*db);
  db->Connection().SetPrompt(document.RunSession().SharedPrompt());
}

// Defaulted here because unique_ptr needs complete types to delete, and the header only
// forward-declares several of them.
ZeltSessionCore::~ZeltSessionCore() = default;

bool ZeltSessionCore::IsConnected() const { return db->Connection().IsOpen(); }

void ZeltSessionCore::DiscardOpenedExport() {
  // Zeroed before the checks, so a second call finds nothing to discard whatever this one does.
  const int opened = std::exchange(openedExportId, 0);
  // With record 7 opened after record 6, row 7 goes and 6 becomes current again, but only while 7
  // is still current and no transaction is open.
  if (opened <= 0 || db->ExportId() != opened || db->TransactionDepth() > 0) return;
  // The foreign keys keep a record that rows refer to; errors are not reported, as such a
  // record simply stays.
  if (db->ExecuteSql("DELETE FROM " + db->SqlTableName(data::zelt::kExport) + " WHERE ExportId = ?", false,
                     {std::int64_t{opened}}))
    db->SetExportId(exportIdBefore);
}

std::string ZeltSessionCore::ResolveConnectString(const std::string& connectString) {
  if (!IsBareConnectString(connectString)) return connectString;
  // Without SQLite the driver manager would have to ask for a data source: not here.
  if (doc.Options().UseSQLite == 0) return {};
  std::string folder = doc.Location().IsZipped() ? doc.GetZipWorkFolder() : doc.Location().ProjectFolder();
  // Reached when the location yields no folder; the file still needs a place.
  if (folder.empty()) folder = doc.GetProjectWorkFolder();
  const std::string file = data::MakeTempFilePath(folder, "db");
  if (file.empty()) return {};
  return data::BuildSqliteConnectString(file, "", doc.Options().UseSQLite);
}

} // namespace vantrel
