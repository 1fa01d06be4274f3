// Item statuses: the stored ones copied into the items after a load, and the import
// commands that read them from a workbook, another project or a database table and apply
// them (ApplyItemStatuses, which also marks them for the project database).
#include <map>

#include "app/core/items/item.h"
#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/path_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/unpacked_files.h"

namespace vantrel {

int CScriptDoc::LoadItemStatuses() {
  std::map<int, ItemStatusRecord> statuses;
  if (!Database().ReadItemStatuses(statuses)) return 0;
  int count = 0;
  for (const auto& [index, status] : statuses) {
    CItem* item = index >= 0 && index < GetMainItemCount() ? GetItem(index) : nullptr;
    if (item == nullptr) continue;
    item->status.nStatus = status.nStatus;
    item->status.changedAt = status.changedAt;
    item->status.changedBy = status.changedBy;
    item->status.confirmedAt = status.confirmedAt;
    item->status.confirmedBy = status.confirmedBy;
    item->status.bFlag = status.bFlag;
    ++count;
  }
  return count;
}

void CScriptDoc::OnImportItemStatus() {
  if (!CheckDatabaseConnection()) return; // the check reports
  ItemStatusMap statuses;
  std::string path;
  ReadItemStatusSheet(path, statuses);
  ApplyItemStatuses(statuses);
}

void CScriptDoc::OnImportItemStatusFromProject() {
  ProjectSettingsRecord otherSettings = projectSettings;
  _inivalex otherOptions;
  UnpackedFiles unpacked; // a zipped project's files go whichever way this ends
  std::string path;
  std::string sourcePath;
  if (!OpenOtherProject(settings->Paths.ProjectDirectory, path, otherSettings, otherOptions, unpacked.files,
                        sourcePath, false, false, false, false)) {
    return;
  }
  WarnIfNewerProjectVersion(otherSettings);
  ItemStatusMap statuses;
  const int type = DataSourceTypeFromString(app::GetPathExtension(path));
  if (type == kDataSourceVTProj) {
    ReadItemStatusFromProjectDatabase(otherSettings.ZELTODBCConnect, statuses);
  } else if (type == kDataSourceSQLite) {
    ReadItemStatusFromTable(data::BuildSqliteConnectString(path, ""), statuses);
  }
  unpacked.RemoveAll();
  ApplyItemStatuses(statuses);
}

void CScriptDoc::OnImportItemStatusFromTable() {
  ItemStatusMap statuses;
  ReadItemStatusFromTable({}, statuses);
  ApplyItemStatuses(statuses);
}

} // namespace vantrel
