// Another database opened for a read by an import: the connection goes through the
// document's connection editor (which may let the user pick a data source), then a plain
// driver-manager connection is opened with the string it settled on, for the project
// database code to read from. Nothing of this project's own connections changes.
#include "app/document/imports/other_projects/other_database.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/odbc/catalog.h"
#include "app/data/odbc/sql_query.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/adapters/odbc_connection_handle.h"
#include "app/document/document/script_doc.h"
#include "app/document/imports/import_helpers.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

std::unique_ptr<platform::OdbcConnection> ConnectOtherDatabase(CScriptDoc& doc, std::string& connectString) {
  const std::unique_ptr<OdbcConnectionHandle> handle = doc.Services().makeDataConnection();
  // The user picks the data source for a bare string; the string is then opened as given
  // (the driver's completed form may lack the driver's name).
  if (platform::EqualsNoCase(WithOdbcPrefix(connectString), CScriptDoc::GetDefaultConnectString())) {
    const std::optional<std::string> chosen =
        !doc.RunSession().MayAskUser() ? std::nullopt : doc.Services().dialogs->SelectDataSource();
    if (!chosen) return nullptr;
    connectString = *chosen;
  }
  const std::string given = WithOdbcPrefix(connectString);
  if (!EditOdbcConnection(doc, *handle, connectString, false)) return nullptr;
  handle->Close();
  try {
    auto connection = std::make_unique<platform::OdbcConnection>();
    connection->SetPrompt(doc.RunSession().SharedPrompt());
    if (!data::OpenDatabaseConnection(*connection, given).IsOpen()) return nullptr;
    return connection;
  } catch (const platform::OdbcError&) {
    return nullptr; // no driver manager environment
  }
}

std::optional<std::string> ChooseOtherDatabaseTable(CScriptDoc& doc, platform::OdbcConnection& connection) {
  if (!doc.RunSession().MayAskUser()) return std::nullopt;
  std::vector<data::CTableInfo> tables;
  data::ListProjectTables(connection, tables);
  std::vector<std::string> names;
  for (const data::CTableInfo& table : tables) names.push_back(table.tableName);
  return doc.Services().dialogs->ChooseTable(names);
}

int MapCommentsToItems(CScriptDoc& doc, const std::map<KeyPath, std::vector<ItemComment>>& byPath,
                       CScriptDoc::ItemCommentMap& comments, bool reportUnmatched) {
  int count = 0;
  for (const auto& [path, list] : byPath) {
    const int index = doc.MainHierarchy().FindItemByPath(path);
    if (index < 0) {
      if (reportUnmatched) {
        doc.AddMessage(app::ReplaceFirst(platform::GetResourceString(platform::kIdsNoItemMatchesPath), "%s",
                                         JoinPath(path)),
                       -1);
      }
      continue;
    }
    std::vector<ItemComment>& target = comments[index];
    target.insert(target.end(), list.begin(), list.end());
    count += static_cast<int>(list.size());
  }
  return count;
}

} // namespace vantrel
