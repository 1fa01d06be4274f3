// Item statuses: the import commands that read them from a workbook, another project or a
// database table and apply them (ApplyItemStatuses, which also marks them for the project
// database). The stored ones are copied into the items by LoadItemStatuses, in the document.
#include "app/document/imports/item_statuses/item_status_commands.h"

#include "app/core/settings/app_settings.h"
#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/path_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/unpacked_files.h"
#include "app/document/imports/item_statuses/item_status_import.h"
#include "app/document/imports/other_projects/other_project_reads.h"
#include "app/document/project_file/project_element_reader.h"
#include "app/document/storage/open_other_project.h"

namespace vantrel {

void OnImportItemStatus(CScriptDoc& doc) {
  if (!CheckDatabaseConnection(doc)) return; // the check reports
  CScriptDoc::ItemStatusMap statuses;
  std::string path;
  ReadItemStatusSheet(doc, path, statuses);
  ApplyItemStatuses(doc, statuses);
}

void OnImportItemStatusFromProject(CScriptDoc& doc) {
  ProjectSettingsRecord otherSettings = doc.ProjectSettings();
  _inivalex otherOptions;
  UnpackedFiles unpacked; // a zipped project's files go whichever way this ends
  std::string path;
  std::string sourcePath;
  if (!OpenOtherProject(doc, doc.Settings()->Paths.ProjectDirectory, path, otherSettings, otherOptions,
                        unpacked.files, sourcePath, false, false, false, false)) {
    return;
  }
  WarnIfNewerProjectVersion(doc, otherSettings);
  CScriptDoc::ItemStatusMap statuses;
  const int type = DataSourceTypeFromString(app::GetPathExtension(path));
  if (type == kDataSourceVTProj) {
    ReadItemStatusFromProjectDatabase(doc, otherSettings.ZELTODBCConnect, statuses);
  } else if (type == kDataSourceSQLite) {
    ReadItemStatusFromTable(
        doc, data::BuildSqliteConnectString(path, "", doc.RunSession().Settings().Options.UseSQLite),
        statuses);
  }
  unpacked.RemoveAll();
  ApplyItemStatuses(doc, statuses);
}

void OnImportItemStatusFromTable(CScriptDoc& doc) {
  CScriptDoc::ItemStatusMap statuses;
  ReadItemStatusFromTable(doc, {}, statuses);
  ApplyItemStatuses(doc, statuses);
}

} // namespace vantrel
