// The item-comment import commands and their sources: a comment workbook, another
// project's database, a table of any database, and (a diagnostic path) the comments of
// the items' own override records. Each source fills one comment map that
// ImportItemComments stores.
#include "app/document/imports/comments/item_comment_sources.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/path_helpers.h"
#include "app/data/odbc/catalog.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/sheet/sheet_table.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/unpacked_files.h"
#include "app/document/imports/comments/item_comment_import.h"
#include "app/document/imports/other_projects/other_database.h"
#include "app/document/imports/sheets/sheet_reader.h"
#include "app/document/navigation/navigator_labels.h"
#include "app/document/project_file/project_element_reader.h"
#include "app/document/storage/open_other_project.h"
#include "platform/odbc/odbc_connection.h"

namespace vantrel {

// The import commands gather comments into a fresh map and hand it to ImportItemComments, which
// returns at once for an empty map, so a source that yields nothing changes nothing. Workbook rows
// are matched to items while they are read. The two database readers first collect comments by key
// path through a CZeltDb without a document, and MapCommentsToItems then assigns them to items.
// The counts differ in meaning: the workbook and project readers count comments, the other two
// count items.
int ReadItemCommentsTable(CScriptDoc& doc, std::string& path, CScriptDoc::ItemCommentMap& comments) {
  const std::string folder = doc.Settings()->Paths.DataDirectory;
  app::CSheetTable table;
  if (!ReadExcelSheet(doc, folder, path, table, GetLevelCount(doc), true)) return 0;
  return ReadItemCommentsTable(doc, table, comments);
}

int ReadProjectItemComments(CScriptDoc& doc, const std::string& connectString,
                            CScriptDoc::ItemCommentMap& comments) {
  // A project without a connect string has no database to read. ReadOdbcItemComments, in contrast,
  // lets an empty string through.
  if (connectString.empty()) return 0;
  std::string connect = connectString;
  // The connection is owned here and db only borrows it; being declared first, it outlives db.
  const std::unique_ptr<platform::OdbcConnection> connection = ConnectOtherDatabase(doc, connect);
  if (!connection) return 0;
  // No document: the other database's own level count applies and every path is mapped here.
  data::CZeltDb db(nullptr, connection.get());
  db.ReadDbmsInfo();
  if (!db.Maintenance().CheckItemCommentTables()) return 0;
  // Has to come before the read, since the other project may have more or fewer levels than this
  // one.
  db.RefreshLevelCount();
  data::ZeltMaintenance::CommentsByPath byPath;
  if (!db.Maintenance().ReadAllItemComments(byPath, false)) return 0;
  MapCommentsToItems(doc, byPath, comments, false);
  int total = 0;
  // Sums the whole map, so comments the caller had already put there are counted as well.
  for (const auto& [index, list] : comments) total += static_cast<int>(list.size());
  return total;
}

int ReadOdbcItemComments(CScriptDoc& doc, const std::string& connectString,
                         CScriptDoc::ItemCommentMap& comments) {
  std::string connect = connectString;
  const std::unique_ptr<platform::OdbcConnection> connection = ConnectOtherDatabase(doc, connect);
  if (!connection) return 0;
  const std::optional<std::string> chosen = ChooseOtherDatabaseTable(doc, *connection);
  if (!chosen) return 0;
  data::CZeltDb db(nullptr, connection.get());
  db.ReadDbmsInfo();
  // Unlike a project database, the chosen table is read with this document's level count, so its
  // keys are expected to follow this document's levels.
  db.SetLevelCount(GetLevelCount(doc));
  data::ZeltMaintenance::CommentsByPath byPath;
  db.Maintenance().ReadCommentsFromTable(*chosen, GetForecastOriginPeriod(doc), byPath);
  MapCommentsToItems(doc, byPath, comments, true);
  // Two items with five comments between them give 2.
  return static_cast<int>(comments.size());
}

int CollectOverrideComments(CScriptDoc& doc, CScriptDoc::ItemCommentMap& comments) {
  const int origin = GetForecastOriginPeriod(doc);
  for (int index = 0; index < doc.GetMainItemCount(); ++index) {
    const CItem* item = doc.GetItem(index);
    if (item == nullptr) continue;
    // Fresh sets for each item, so the same text by the same author on two items gives a comment
    // on both.
    std::set<std::string> texts;
    std::set<std::string> users;
    for (const auto& [period, record] : item->overrideRecords) {
      if (record.strComment.empty()) continue;
      // A text already taken from the same author is the same comment again.
      if (texts.contains(record.strComment) && users.contains(record.strUser)) continue;
      // The comment is filed under the current origin, not under the period of the override; both
      // of its times are the creation time of the override record.
      comments[index].push_back(
          ItemComment{origin, 0, record.strUser, record.created, record.created, record.strComment, false});
      texts.insert(record.strComment);
      users.insert(record.strUser);
    }
  }
  return static_cast<int>(comments.size());
}

void OnImportItemComments(CScriptDoc& doc, bool ctrlHeld) {
  CScriptDoc::ItemCommentMap comments;
  // Both conditions are needed: Ctrl without the debug keys runs the ordinary workbook import.
  if (ctrlHeld && doc.RunSession().DebugKeys()) {
    if (CollectOverrideComments(doc, comments) > 0) ImportItemComments(doc, comments);
    return;
  }
  if (!CheckDatabaseConnection(doc)) return;
  std::string path;
  ReadItemCommentsTable(doc, path, comments);
  ImportItemComments(doc, comments);
  doc.ShowMessages(); // rows that named no item, when nothing was imported
}

void OnImportItemCommentsFromProject(CScriptDoc& doc) {
  ProjectSettingsRecord other;
  // A copy, so that opening the other project leaves this document's options alone.
  _inivalex otherOptions = doc.Options();
  UnpackedFiles unpacked;
  std::string path;
  std::string source;
  if (!OpenOtherProject(doc, doc.Location().ProjectFolder(), path, other, otherOptions, unpacked.files,
                        source, true, false, false, false)) {
    return;
  }
  WarnIfNewerProjectVersion(doc, other);
  CScriptDoc::ItemCommentMap comments;
  // The extension decides the route. Any other type leaves the map empty, and the import below
  // then does nothing.
  const int type = DataSourceTypeFromString(app::GetPathExtension(path));
  if (type == kDataSourceVTProj) {
    // A project file names its database through a connect string, whereas an SQLite file is itself
    // the database, so its string is built from the path and the user picks the table.
    ReadProjectItemComments(doc, other.ZELTODBCConnect, comments);
  } else if (type == kDataSourceSQLite) {
    ReadOdbcItemComments(
        doc, data::BuildSqliteConnectString(path, "", doc.RunSession().Settings().Options.UseSQLite),
        comments);
  }
  // Comes after the reads, which may need the unpacked files. By now the comments are in the map
  // and the reader's connection is closed.
  unpacked.RemoveAll();
  ImportItemComments(doc, comments);
  doc.ShowMessages();
}

void OnImportItemCommentsFromOdbc(CScriptDoc& doc) {
  CScriptDoc::ItemCommentMap comments;
  ReadOdbcItemComments(doc, {}, comments);
  ImportItemComments(doc, comments);
  doc.ShowMessages();
}

void OnRefreshNavigator(CScriptDoc& doc) {
  // Every label is computed again now; the marks tell a window that draws labels lazily.
  for (int index = 0; index < doc.GetMainItemCount() + doc.GetHelperItemCount(); ++index)
    doc.MarkItemLabelDirty(index);
  RefreshItemLabels(doc);
}

} // namespace vantrel
