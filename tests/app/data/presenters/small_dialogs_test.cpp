// The connect-string edit and distinct types dialogs' logic.
#include <gtest/gtest.h>

#include "app/data/presenters/distinct_types_dlg.h"
#include "app/data/presenters/edit_odbc_connect_dlg.h"

namespace vantrel::data {
namespace {

// Stands in for the database: opens only the strings it was told, and keeps what it got.
struct FakeConnections {
  std::string opens;
  std::vector<std::string> tried;
  CEditODBCConnectDlg::ConnectionTester Tester() {
    return [this](const std::string& text) {
      tried.push_back(text);
      return text == opens;
    };
  }
};

TEST(EditOdbcConnect, OkWithoutChangeReturnsTheStringUnchanged) {
  std::string connect = "DSN=Plan;UID=ann;PWD=s3cret;";
  FakeConnections db;
  CEditODBCConnectDlg dialog(connect, db.Tester());
  EXPECT_EQ(dialog.EditText(), "DSN=Plan;UID=ann;") << "no password in the edit box";
  EXPECT_TRUE(dialog.IsOkEnabled());
  EXPECT_TRUE(dialog.OnOK());
  EXPECT_EQ(connect, "DSN=Plan;UID=ann;PWD=s3cret;");
  EXPECT_TRUE(db.tried.empty());
}

TEST(EditOdbcConnect, OkDisabledAfterAnEditUntilATestSucceeds) {
  std::string connect = "DSN=Plan;UID=ann;PWD=s3cret;";
  FakeConnections db;
  db.opens = "DSN=Other;UID=ann;PWD=s3cret;";
  CEditODBCConnectDlg dialog(connect, db.Tester());

  dialog.OnEditChange("DSN=Wrong;UID=ann;");
  EXPECT_FALSE(dialog.IsOkEnabled());
  std::string message;
  EXPECT_FALSE(dialog.OnTest(&message));
  EXPECT_TRUE(message.empty()) << "a failed test shows nothing";
  EXPECT_FALSE(dialog.IsOkEnabled());
  EXPECT_FALSE(dialog.OnOK());
  EXPECT_EQ(connect, "DSN=Plan;UID=ann;PWD=s3cret;") << "a refused OK changes nothing";

  // Restore brings the text back but does not enable OK.
  dialog.OnRestore();
  EXPECT_EQ(dialog.EditText(), "DSN=Plan;UID=ann;");
  EXPECT_FALSE(dialog.IsOkEnabled());

  dialog.OnEditChange("DSN=Other;UID=ann");
  EXPECT_TRUE(dialog.OnTest(&message));
  EXPECT_EQ(message, "The connection succeeded.");
  EXPECT_EQ(db.tried.back(), "DSN=Other;UID=ann;PWD=s3cret;") << "tested with the kept password";
  EXPECT_TRUE(dialog.IsOkEnabled());
  EXPECT_EQ(dialog.PersistedText(), "DSN=Other;UID=ann;");
  EXPECT_EQ(dialog.PersistedText().find("s3cret"), std::string::npos);
  EXPECT_TRUE(dialog.OnOK());
  EXPECT_EQ(connect, "DSN=Other;UID=ann;PWD=s3cret;") << "the caller's connection gets the password";

  // The next edit disables OK again.
  dialog.OnEditChange("DSN=Other;UID=bob;");
  EXPECT_FALSE(dialog.IsOkEnabled());
}

TEST(EditOdbcConnect, APasswordTypedByTheUserWins) {
  std::string connect = "DSN=Plan;Password={a;b};";
  FakeConnections db;
  db.opens = "DSN=Plan;PWD=new;";
  CEditODBCConnectDlg dialog(connect, db.Tester());
  EXPECT_EQ(dialog.EditText(), "DSN=Plan;");
  dialog.OnEditChange("DSN=Plan;PWD=new;");
  EXPECT_TRUE(dialog.OnTest());
  EXPECT_EQ(dialog.PersistedText(), "DSN=Plan;");
  ASSERT_TRUE(dialog.OnOK());
  EXPECT_EQ(connect, "DSN=Plan;PWD=new;");
}

TEST(DistinctTypes, ChosenNamesComeInOfferedOrder) {
  const std::vector<std::string> offered = {"Zeta", "Alpha", "Mid"};
  CDistinctTypesDlg dialog(offered);
  EXPECT_EQ(dialog.Lines(), offered) << "not sorted";
  dialog.OnOK();
  EXPECT_TRUE(dialog.Chosen().empty()) << "nothing ticked";

  dialog.SetCheck(2, true);
  dialog.SetCheck(0, true);
  dialog.SetCheck(7, true); // outside the list: ignored
  dialog.SetCheck(-1, true);
  EXPECT_FALSE(dialog.GetCheck(1));
  dialog.OnOK();
  EXPECT_EQ(dialog.Chosen(), (std::vector<std::string>{"Zeta", "Mid"}));
  dialog.SetCheck(0, false);
  dialog.OnOK();
  EXPECT_EQ(dialog.Chosen(), (std::vector<std::string>{"Mid"}));
}

} // namespace
} // namespace vantrel::data
