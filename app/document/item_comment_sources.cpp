// The item-comment import commands and their sources: a comment workbook, another
// project's database, a table of any database, and (a diagnostic path) the comments of
// the items' own override records. Each source fills one comment map that
// ImportItemComments stores.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/path_helpers.h"
#include "app/data/odbc/catalog.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/sheet/sheet_table.h"
#include "app/document/script_doc.h"
#include "app/document/unpacked_files.h"
#include "platform/odbc/odbc_connection.h"

namespace vantrel {

int CScriptDoc::ReadItemCommentsTable(std::string& path, ItemCommentMap& comments) {
  const std::string folder = settings ? settings->Paths.DataDirectory : GetAppSettings().Paths.DataDirectory;
  app::CSheetTable table;
  if (!ReadExcelSheet(folder, path, table, GetLevelCount(), true)) return 0;
  return ReadItemCommentsTable(table, comments);
}

int CScriptDoc::ReadProjectItemComments(const std::string& connectString, ItemCommentMap& comments) {
  if (connectString.empty()) return 0;
  std::string connect = connectString;
  const std::unique_ptr<platform::OdbcConnection> connection = ConnectOtherDatabase(connect);
  if (!connection) return 0;
  // No document: the other database's own level count applies and every path is mapped here.
  data::CZeltDb db(nullptr, connection.get());
  db.ReadDbmsInfo();
  if (!db.Maintenance().CheckItemCommentTables()) return 0;
  db.RefreshLevelCount();
  data::ZeltMaintenance::CommentsByPath byPath;
  if (!db.Maintenance().ReadItemCommentsByPath(byPath, false)) return 0;
  MapCommentsToItems(byPath, comments, false);
  int total = 0;
  for (const auto& [index, list] : comments) total += static_cast<int>(list.size());
  return total;
}

int CScriptDoc::ReadOdbcItemComments(const std::string& connectString, ItemCommentMap& comments) {
  std::string connect = connectString;
  const std::unique_ptr<platform::OdbcConnection> connection = ConnectOtherDatabase(connect);
  if (!connection) return 0;
  const std::optional<std::string> chosen = ChooseOtherDatabaseTable(*connection);
  if (!chosen) return 0;
  data::CZeltDb db(nullptr, connection.get());
  db.ReadDbmsInfo();
  db.SetLevelCount(GetLevelCount());
  data::ZeltMaintenance::CommentsByPath byPath;
  db.Maintenance().ReadCommentsFromTable(*chosen, GetForecastOriginPeriod(), byPath);
  MapCommentsToItems(byPath, comments, true);
  return static_cast<int>(comments.size());
}

int CScriptDoc::CollectOverrideComments(ItemCommentMap& comments) {
  const int origin = GetForecastOriginPeriod();
  for (int index = 0; index < GetMainItemCount(); ++index) {
    const CItem* item = GetItem(index);
    if (item == nullptr) continue;
    std::set<std::string> texts;
    std::set<std::string> users;
    for (const auto& [period, record] : item->overrideRecords) {
      if (record.strComment.empty()) continue;
      // A text already taken from the same author is the same comment again.
      if (texts.contains(record.strComment) && users.contains(record.strUser)) continue;
      comments[index].push_back(
          ItemComment{origin, 0, record.strUser, record.created, record.created, record.strComment, false});
      texts.insert(record.strComment);
      users.insert(record.strUser);
    }
  }
  return static_cast<int>(comments.size());
}

void CScriptDoc::OnImportItemComments(bool ctrlHeld) {
  ItemCommentMap comments;
  if (ctrlHeld && DebugKeysEnabled()) {
    if (CollectOverrideComments(comments) > 0) ImportItemComments(comments);
    return;
  }
  if (!CheckDatabaseConnection()) return;
  std::string path;
  ReadItemCommentsTable(path, comments);
  ImportItemComments(comments);
  ShowMessages(); // rows that named no item, when nothing was imported
}

void CScriptDoc::OnImportItemCommentsFromProject() {
  ProjectSettingsRecord other;
  _inivalex otherOptions = options;
  UnpackedFiles unpacked;
  std::string path;
  std::string source;
  if (!OpenOtherProject(projectFolder, path, other, otherOptions, unpacked.files, source, true, false, false,
                        false)) {
    return;
  }
  WarnIfNewerProjectVersion(other);
  ItemCommentMap comments;
  const int type = DataSourceTypeFromString(app::GetPathExtension(path));
  if (type == kDataSourceVTProj) {
    ReadProjectItemComments(other.ZELTODBCConnect, comments);
  } else if (type == kDataSourceSQLite) {
    ReadOdbcItemComments(data::BuildSqliteConnectString(path, ""), comments);
  }
  unpacked.RemoveAll();
  ImportItemComments(comments);
  ShowMessages();
}

void CScriptDoc::OnImportItemCommentsFromOdbc() {
  ItemCommentMap comments;
  ReadOdbcItemComments({}, comments);
  ImportItemComments(comments);
  ShowMessages();
}

void CScriptDoc::OnRefreshNavigator() {
  // The navigator redraws the labels of the items marked, helper series included.
  for (int index = 0; index < GetMainItemCount() + GetHelperItemCount(); ++index) MarkItemLabelDirty(index);
}

} // namespace vantrel
