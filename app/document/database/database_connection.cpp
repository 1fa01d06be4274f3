// Connecting the project database and the data-source connection.
#include "app/document/database/database_connection.h"

#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "app/document/document/adapters/odbc_connection_handle.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/modal_windows.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/odbc/odbc_diagnostics.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

bool EditOdbcConnection(CScriptDoc& doc, OdbcConnectionHandle& connection, std::string& connectString,
                        bool testFirst, std::string* refused) {
  if (connection.IsOpen()) {
    connection.Close();
    if (connection.IsOpen()) return true;
  }
  std::string candidate = WithOdbcPrefix(connectString);
  bool prompted = false;
  bool opened = false;
  if (testFirst) {
    if (TestOdbcConnection(candidate)) {
      opened = connection.Open(candidate);
    } else {
      const platform::PromptAnswer retry = doc.Prompt().Ask(
          {platform::GetResourceString(platform::kIdsOdbcReconnectRetry), platform::PromptButtons::YesNo,
           platform::PromptIcon::Question, platform::PromptAnswer::No});
      if (retry != platform::PromptAnswer::Yes) return false;
      prompted = true;
    }
    if (!opened) candidate = std::string(kOdbcPrefix);
  }
  if (!opened) {
    if (platform::EqualsNoCase(candidate, kOdbcPrefix)) {
      // The bare prefix: the user picks a data source (nothing to pick in batch mode).
      prompted = true;
      const auto chosen =
          !doc.RunSession().MayAskUser() ? std::nullopt : doc.Services().dialogs->SelectDataSource();
      if (!chosen) return false;
      candidate = WithOdbcPrefix(*chosen);
    }
    if (!connection.Open(candidate)) {
      if (refused != nullptr) *refused = data::RemoveConnectStringSecrets(WithoutOdbcPrefix(candidate));
      return false;
    }
  }
  connectString = connection.ConnectString();
  if (&connection == &doc.DataConnection() && prompted && doc.Options().UseCustomODBCConnect != 0) {
    connection.Close();
    if (!doc.Services().dialogs->EditConnectString(connectString)) {
      connectString = std::string(kOdbcPrefix);
      return false;
    }
    connectString = WithOdbcPrefix(connectString);
    connection.Open(connectString); // a failure leaves the connection closed; still true
  }
  return true;
}

bool EnsureProjectDatabase(CScriptDoc& doc) {
  ProjectDatabase& database = doc.Database();
  if (!database.Connection().IsConnected()) {
    // A project whose database cannot be reached keeps its connect string: resetting it to
    // the bare prefix would give the project a new, empty database on the next connect and
    // the next save would record that one in place of the real one.
    database.Connection().Close();
    database.Connection().ClearItemExportMarks();
    if (WithoutOdbcPrefix(doc.ProjectSettings().ZELTODBCConnect).empty()) {
      doc.ProjectSettings().ZELTODBCConnect = CScriptDoc::GetDefaultConnectString();
    }
    database.Connection().OpenAndUpgrade(doc.ProjectSettings().ZELTODBCConnect);
    if (!database.Connection().IsConnected()) {
      NoteSqliteConnectFailure(doc);
      database.Exports().SetPending(PendingExport::ProjectInformation);
      return false;
    }
  }
  database.Exports().SetPending(PendingExport::ProjectInformation);
  return true;
}

void NoteSqliteConnectFailure(CScriptDoc& doc) {
  // Without a main window there is no note: the failed connection fails the caller.
  const auto& windows = doc.Services().modalWindows;
  if (!windows || doc.Options().UseSQLite == 0) return;
  const std::string file = app::GetPathFileName(data::GetSqliteDbFile(doc.ProjectSettings().ZELTODBCConnect));
  windows->ShowSqliteDriverNote(
      app::ReplaceFirst(platform::GetResourceString(platform::kIdsSqliteConnectFailed), "%s", file));
}

bool CheckDatabaseConnection(CScriptDoc& doc) {
  const std::string& connect = doc.ProjectSettings().ZELTODBCConnect;
  // A project without a database ("" or the bare prefix) has nothing to check.
  if (connect.empty() || platform::EqualsNoCase(connect, CScriptDoc::GetDefaultConnectString())) return true;
  const bool status = !doc.StatusProgress().IsCounting();
  for (;;) {
    if (status) doc.SetStatusTextFromResource(platform::kIdsVerifyingDatabaseConnection);
    if (doc.Database().Connection().CheckConnection(false)) break;
    // A lost connection stops the command before it writes anything; the project stays open
    // so that the planner can retry or save it elsewhere. A run that may not ask fails.
    const platform::PromptAnswer answer = doc.Prompt().Ask(
        {platform::GetResourceString(platform::kIdsDatabaseConnectionLost),
         platform::PromptButtons::RetryCancel, platform::PromptIcon::Error, platform::PromptAnswer::Cancel});
    if (answer == platform::PromptAnswer::Retry && doc.RunSession().MayAskUser()) continue;
    doc.AddMessage(platform::GetResourceString(platform::kIdsDatabaseConnectionLost));
    doc.RunSession().RecordFailure();
    if (status) doc.SetStatusTextFromResource(platform::kIdsReady);
    return false;
  }
  if (status) doc.SetStatusTextFromResource(platform::kIdsReady);
  return true;
}

bool OpenProjectDatabase(CScriptDoc& doc) {
  if (!doc.Database().Connection().IsConnected())
    doc.Database().Connection().OpenAndUpgrade(doc.ProjectSettings().ZELTODBCConnect);
  return doc.Database().Connection().IsConnected();
}

} // namespace vantrel
