// Importing the layouts of another project: reading them from its definition file, fitting
// their grid columns to this project and storing them with the project's own layouts.
#include "app/document/imports/layouts/layout_import.h"

#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <system_error>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/utilities/path_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/read_messages/read_messages.h"
#include "app/document/database/document_zelt_view.h"
#include "app/document/database/layout_rows.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/unpacked_files.h"
#include "app/document/imports/other_projects/other_database.h"
#include "app/document/project_file/bookmarks_section.h"
#include "app/document/project_file/definition_file.h"
#include "app/document/project_file/project_element_reader.h"
#include "app/document/storage/open_other_project.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"
#include "platform/xml/xml_document.h"

namespace vantrel {

void RekeyLayoutColumns(BookmarkMap& layouts, int otherRawAttributes, int levelCount) {
  if (otherRawAttributes == levelCount) return;
  for (auto& [name, layout] : layouts) {
    for (auto& [kind, view] : layout.views) {
      std::map<int, ViewColumnSettings> rekeyed;
      for (auto& [column, columnSettings] : view.columns) {
        if (column > otherRawAttributes) {
          rekeyed.emplace(levelCount + (column - otherRawAttributes), std::move(columnSettings));
        }
      }
      view.columns = std::move(rekeyed);
    }
  }
}

void MergeImportedLayouts(BookmarkMap& layouts, const BookmarkMap& imported) {
  for (const auto& [name, layout] : imported) layouts[name] = layout;
}

bool ReadOtherProjectLayouts(CScriptDoc& doc, std::string& path, BookmarkMap& layouts) {
  UnpackedFiles unpacked;
  if (!ChooseOtherProject(doc, path, unpacked.files)) return false;
  _inivalex otherOptions = doc.Options();
  ProjectSettingsRecord otherSettings;
  int otherDepth = -1;
  if (!ReadProjectElement(doc, path, app::GetPathDirectory(path), otherOptions, otherSettings, otherDepth)) {
    return false;
  }
  WarnIfNewerProjectVersion(doc, otherSettings);
  pugi::xml_document xml;
  const bool parsed =
      project_file::LoadDefinitionFile(xml, path, *doc.Settings()) == project_file::DefinitionRead::Loaded;
  const pugi::xml_node project = parsed ? platform::xml::FindChild(xml, "Project") : pugi::xml_node();
  if (!project) return false;

  const pugi::xml_node system = platform::xml::FindChild(project, "System");
  const int otherRawAttributes = system ? system.attribute("RawAttributes").as_int(0) : 0;
  std::string activeName;
  ProjectSettingsRecord settingsCopy = doc.ProjectSettings();
  project_file::ReadBookmarks(doc, project, layouts, activeName, settingsCopy);
  RekeyLayoutColumns(layouts, otherRawAttributes, GetLevelCount(doc));

  // The layouts' item lists live in the other project's database and only carry over
  // between hierarchies of equal depth. A zipped project brought its database along.
  if (otherDepth != doc.MainHierarchy().GetMaxDepth()) {
    doc.AddMessage(app::datamsg::FormatText(
                       platform::GetResourceString(platform::kIdsAttributeCountMismatch),
                       {std::to_string(otherDepth + 1), app::GetPathBaseName(app::GetPathFileName(path))}),
                   -1);
  } else {
    std::string connect = otherSettings.ZELTODBCConnect;
    for (const std::string& file : unpacked.files) {
      if (platform::EqualsNoCase(app::GetPathExtension(file), "db"))
        connect = data::BuildSqliteConnectString(file, "", doc.RunSession().Settings().Options.UseSQLite);
    }
    ReadLayoutItemLists(doc, connect, layouts);
  }
  unpacked.RemoveAll();
  for (auto& [name, layout] : layouts) {
    layout.UseSelItem = 0;
    // Its id names a row of the other project's database: here it is a new layout.
    layout.BookmarkId = 0;
  }
  return true;
}

void ReadLayoutItemLists(CScriptDoc& doc, const std::string& connectString, BookmarkMap& layouts) {
  // A project without a database of its own has no item lists to give.
  if (connectString.empty() || platform::EqualsNoCase(connectString, CScriptDoc::GetDefaultConnectString()))
    return;
  std::string connect = connectString;
  const std::unique_ptr<platform::OdbcConnection> connection = ConnectOtherDatabase(doc, connect);
  if (!connection) return;
  // The other database's rows read for this document: items matched by their keys, helpers
  // by their names.
  DocumentZeltView view(doc);
  data::CZeltDb db(&view, connection.get());
  db.ReadDbmsInfo();
  if (!db.Maintenance().CheckArchiveTables()) return;
  db.RefreshLevelCount();
  for (auto& [name, layout] : layouts) {
    data::ZeltBookmark rows = ToLayoutRows(name, layout);
    rows.hotList.clear();
    for (auto& graph : rows.graphs) {
      if (graph) graph->clear();
    }
    db.Maintenance().LoadBookmarkByKeys(rows);
    // The other database's id names no row of this project's database.
    rows.bookmarkId = 0;
    TakeLayoutRows(rows, layout);
  }
}

bool OnImportLayouts(CScriptDoc& doc) {
  BookmarkMap imported;
  std::string path;
  if (!ReadOtherProjectLayouts(doc, path, imported)) return false;
  MergeImportedLayouts(doc.Views().Bookmarks(), imported);
  // The project keeps the layouts; the next save of the layouts writes them.
  ReportIfNotWritten(doc, doc.Database().Layouts().SaveBookmarks(doc.Views().Bookmarks()),
                     "the imported layouts");
  doc.SetModified(true);
  if (doc.Services().frame) doc.Services().frame->RefreshLayoutSelector();
  doc.SetStatusTextFromResource(platform::kIdsLayoutsImported);
  doc.ShowMessages();
  return true;
}

} // namespace vantrel
