/*
 * Checks how ODBC connect strings are completed, tried and handed back, and how the project
 * database is opened and reopened. A fake connection records each string it is asked to open,
 * while the fixture's prompts and dialogs play the user. EditOdbcConnection takes the string by
 * reference, so the tests compare what the caller holds afterwards with what the connection was
 * given; its last argument asks for a trial of the stored string first. The final test goes
 * through EnsureProjectDatabase instead and looks at the fixture's recording database.
 */
#include "app/document/database/database_connection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/utilities/string_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/document/adapters/odbc_connection_handle.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/document_fixture.h"
#include "tests/platform/odbc_test_config.h"

namespace vantrel::testing {
namespace {

// A connection that opens with any string except the ones listed as failing.
class FakeConnection : public OdbcConnectionHandle {
 public:
  bool IsOpen() const override { return open; }
  void Close() override { open = false; }
  // A refused attempt is recorded as well, turns open off and leaves current as it was. The bare
  // prefix is refused because it names no source.
  bool Open(const std::string& connect) override {
    opened.push_back(connect);
    open = connect != "ODBC;" && connect.find("Broken") == std::string::npos;
    if (open) current = connect;
    return open;
  }
  // Reports more than it was given, so a test can tell a string read back from the connection from
  // one kept as typed: ODBC;DSN=Sales; comes back as ODBC;DSN=Sales;Completed=1;.
  std::string ConnectString() const override { return open ? current + "Completed=1;" : std::string(); }

  bool open = false;
  std::string current;
  std::vector<std::string> opened;
};

class DatabaseConnectionTest : public DocumentTest {
 protected:
  DatabaseConnectionTest() { platform::PrivateOdbcConfig::Ensure(); }
  // Empty where no SQLite driver is found, which the caller turns into a skip.
  std::string WorkingString() const {
    return data::BuildSqliteConnectString((dir_.path() / "works.db").string(), "", 0);
  }
};

TEST_F(DatabaseConnectionTest, ThePrefixIsAddedOnceAndAnOpenConnectionIsReopened) {
  EXPECT_EQ(WithOdbcPrefix("DSN=Sales;"), "ODBC;DSN=Sales;");
  // The prefix is recognised in either case and keeps its spelling.
  EXPECT_EQ(WithOdbcPrefix("odbc;DSN=Sales;"), "odbc;DSN=Sales;");
  EXPECT_EQ(CScriptDoc::GetDefaultConnectString(), "ODBC;");

  auto doc = MakeDocument();
  FakeConnection connection;
  // The handle starts out open, yet the new string must still reach Open.
  connection.open = true;
  std::string connect = "DSN=Sales;";
  ASSERT_TRUE(EditOdbcConnection(*doc, connection, connect, false));
  EXPECT_EQ(connection.opened, std::vector<std::string>{"ODBC;DSN=Sales;"});
  EXPECT_EQ(connect, "ODBC;DSN=Sales;Completed=1;");
  EXPECT_TRUE(prompt_->Messages().empty());
}

TEST_F(DatabaseConnectionTest, AStoredStringThatFailsOffersARetry) {
  if (WorkingString().empty()) GTEST_SKIP() << "no SQLite ODBC driver is installed";
  auto doc = MakeDocument();
  FakeConnection connection;

  std::string connect = WorkingString(); // test first: works without any question
  ASSERT_TRUE(EditOdbcConnection(*doc, connection, connect, true));
  EXPECT_TRUE(prompt_->Messages().empty());

  // The fake would open this string, so the refusal must come from a trial made without it. That
  // is why the working string above needs a real driver.
  connect = "ODBC;DSN=NoSuchSourceHere;";
  connection.Close();
  EXPECT_FALSE(EditOdbcConnection(*doc, connection, connect, true)); // the retry is declined
  EXPECT_EQ(connect, "ODBC;DSN=NoSuchSourceHere;");
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].text, platform::GetResourceString(platform::kIdsOdbcReconnectRetry));

  // Without a queued answer the retry was declined above. With Yes, the picked DSN=Picked; gets
  // the prefix, opens on the fake and comes back with the fake's suffix.
  prompt_->QueueAnswer(platform::PromptAnswer::Yes); // retry: the user picks a data source
  dialogs_->selectedDataSource = "DSN=Picked;";
  ASSERT_TRUE(EditOdbcConnection(*doc, connection, connect, true));
  EXPECT_EQ(connect, "ODBC;DSN=Picked;Completed=1;");
}

TEST_F(DatabaseConnectionTest, ThePromptedDataConnectionGoesThroughTheEditor) {
  AppSettings().Options.UseCustomODBCConnect = 1;
  DocumentServices services = OwnRunServices();
  services.makeOverrideSources = MakeDocumentOverrideSources;
  // The factory passes ownership on, so it may run only once. The raw pointer is for looking at
  // the connection while its owner keeps it.
  auto* data = new FakeConnection;
  services.makeDataConnection = [data] { return std::unique_ptr<OdbcConnectionHandle>(data); };
  AttachRecordingWindow(services);
  CScriptDoc doc(std::move(services));

  dialogs_->selectedDataSource = "DSN=Picked;";
  dialogs_->editedConnectString = "DSN=Edited;";
  std::string connect = "ODBC;";
  ASSERT_TRUE(EditOdbcConnection(doc, doc.DataConnection(), connect, false));
  // No Completed=1; here: after the editor the edited text is kept, not the string the connection
  // reports.
  EXPECT_EQ(connect, "ODBC;DSN=Edited;");
  EXPECT_EQ(data->opened.back(), "ODBC;DSN=Edited;");

  dialogs_->editedConnectString.reset(); // the editor is cancelled
  connect = "ODBC;";
  EXPECT_FALSE(EditOdbcConnection(doc, doc.DataConnection(), connect, false));
  EXPECT_EQ(connect, "ODBC;");

  // The count of two below is the accepted edit and the cancelled one.
  FakeConnection other; // not the data connection: no editor
  connect = "ODBC;";
  ASSERT_TRUE(EditOdbcConnection(doc, other, connect, false));
  EXPECT_EQ(dialogs_->connectionEdits, 2);
}

TEST_F(DatabaseConnectionTest, AnUnreachableDatabaseKeepsItsConnectString) {
  auto doc = MakeDocument();
  doc->Options().UseSQLite = 1;
  doc->ProjectSettings().ZELTODBCConnect = "ODBC;Driver=SQLite3;Database=/data/Sales.db;";
  database_->openSucceeds = false;
  EXPECT_FALSE(EnsureProjectDatabase(*doc));
  EXPECT_EQ(database_->opened, std::vector<std::string>{"ODBC;Driver=SQLite3;Database=/data/Sales.db;"});
  EXPECT_EQ(database_->exportMarkClears, 1) << "a reset connection exports every item again";
  EXPECT_EQ(doc->ProjectSettings().ZELTODBCConnect, "ODBC;Driver=SQLite3;Database=/data/Sales.db;");
  ASSERT_EQ(dialogs_->sqliteNotes.size(), 1u);
  // The note names the file alone, Sales.db, not its whole path.
  EXPECT_EQ(
      dialogs_->sqliteNotes[0],
      app::ReplaceFirst(platform::GetResourceString(platform::kIdsSqliteConnectFailed), "%s", "Sales.db"));
  EXPECT_TRUE(database_->Exports().IsPending(PendingExport::ProjectInformation));

  database_->openSucceeds = true;
  EXPECT_TRUE(EnsureProjectDatabase(*doc));
  // Emptied so that the flag found below can only come from the third call. The two opened strings
  // are the failed attempt and the successful one.
  database_->pending.clear();
  EXPECT_TRUE(EnsureProjectDatabase(*doc)); // already connected: only the flag
  EXPECT_EQ(database_->opened.size(), 2u);
  EXPECT_EQ(database_->exportMarkClears, 2) << "a connection kept keeps the items' marks";
  EXPECT_TRUE(database_->Exports().IsPending(PendingExport::ProjectInformation));
}

} // namespace
} // namespace vantrel::testing
