// Override rows of sources outside the project's own tables. A data source's table is read
// on the project's own connection when the source points at the project database, else on
// a connection of its own that is opened with the source's connect string and closed once
// the rows are read; another project's database always gets a connection of its own.
#include "app/data/project_db/overrides/zelt_override_source.h"

#include <string>

#include "app/core/utilities/script_line_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/overrides/zelt_override_reads.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_gateway_calls.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/text/text_case.h"

namespace vantrel::data {
namespace {

// Snapshot format versions before this one wrote committed override rows two numbers high.
constexpr int kFirstVersionWithoutRowOffset = 107;

// The connect string as it identifies a database: no "ODBC;" prefix, no secrets, upper case.
std::string DatabaseIdentity(std::string_view connect) {
  const std::string text = RemoveConnectStringSecrets(connect);
  std::string upper = platform::ToUpperText(app::TrimWhiteSpace(text));
  if (upper.starts_with("ODBC;")) {
    upper.erase(0, 5);
  } else if (upper == "ODBC") {
    upper.clear();
  }
  while (!upper.empty() && (upper.back() == ';' || upper.back() == ' ')) upper.pop_back();
  return upper;
}

} // namespace

bool ConnectStringsNameSameDatabase(std::string_view projectConnect, std::string_view sourceConnect) {
  const std::string source = DatabaseIdentity(sourceConnect);
  return source.empty() || source == DatabaseIdentity(projectConnect);
}

bool ReadOverrideTableSource(const ZeltDbDocument& document, platform::OdbcConnection* projectConnection,
                             std::string_view projectConnect, std::string_view sourceConnect,
                             std::string_view tableName, OverrideEntryMap& rows, std::string& displayName) {
  platform::OdbcConnection* connection = nullptr;
  platform::OdbcConnection own;
  if (projectConnection != nullptr) own.SetPrompt(projectConnection->SharedPrompt());
  if (projectConnection != nullptr && projectConnection->IsOpen() &&
      ConnectStringsNameSameDatabase(projectConnect, sourceConnect)) {
    connection = projectConnection;
  } else {
    if (DatabaseIdentity(sourceConnect).empty()) return false;
    OpenDatabaseConnection(own, sourceConnect);
    if (!own.IsOpen()) return false;
    connection = &own;
  }
  CZeltDb database(&document, connection);
  database.RefreshLevelCount();
  displayName = database.GetDatabaseFileName();
  const bool read = database.OverrideReads().ReadOverrideTable(tableName, rows);
  if (connection == &own) own.Close();
  return read;
}

bool ReadOtherProjectOverrides(const ZeltDbDocument& document, std::string_view connectString,
                               const OtherProjectOverrideQuery& query, OverrideEntryMap& rows) {
  if (DatabaseIdentity(connectString).empty()) return false;
  platform::OdbcConnection own;
  OpenDatabaseConnection(own, connectString);
  if (!own.IsOpen()) return false;
  bool read = false;
  {
    CZeltDb database(&document, &own);
    database.ReadDbmsInfo();
    if (database.Schema().TableExists(zelt::kOverrides) && database.Schema().TableExists(zelt::kExport)) {
      database.RefreshLevelCount();
      if (query.snapshotVersion > 0 && query.snapshotVersion < kFirstVersionWithoutRowOffset)
        other_gateways::HandleOverrideRowOffset(database);
      if (query.rows == OtherProjectOverrideQuery::Rows::Origin) {
        read = database.OverrideReads().ReadOriginOverrides(rows, query.origin);
      } else {
        // The project reads replace the map: read into a scratch map and merge.
        OverrideEntryMap projectRows;
        read = database.OverrideReads().ReadProjectOverrides(projectRows);
        for (auto& [path, entries] : projectRows) {
          auto& target = rows[path];
          target.insert(target.end(), entries.begin(), entries.end());
        }
      }
    }
  }
  own.Close();
  return read;
}

} // namespace vantrel::data
