#include "app/data/presenters/edit_odbc_connect_dlg.h"

#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::data {

namespace {

bool OpensConnection(const std::string& connectString) {
  platform::OdbcConnection connection;
  OpenDatabaseConnection(connection, connectString);
  const bool opened = connection.IsOpen();
  connection.Close();
  return opened;
}

} // namespace

CEditODBCConnectDlg::CEditODBCConnectDlg(std::string& result, ConnectionTester tester)
    : result_(result),
      tester_(tester ? std::move(tester) : ConnectionTester(OpensConnection)),
      initial_(RemoveConnectStringSecrets(result)),
      edited_(initial_),
      secrets_(ConnectStringSecrets(result)) {}

void CEditODBCConnectDlg::OnEditChange(std::string text) {
  edited_ = std::move(text);
  okEnabled_ = false;
}

bool CEditODBCConnectDlg::OnTest(std::string* message) {
  if (!tester_(EffectiveConnectString())) return false;
  okEnabled_ = true;
  if (message != nullptr) *message = platform::GetResourceString(platform::kIdsConnectionSucceeded);
  return true;
}

void CEditODBCConnectDlg::OnRestore() { edited_ = initial_; }

bool CEditODBCConnectDlg::OnOK() {
  if (!okEnabled_) return false;
  // Unchanged text gives the caller's string back exactly as it came.
  if (edited_ != initial_) result_ = EffectiveConnectString();
  return true;
}

std::string CEditODBCConnectDlg::EffectiveConnectString() const {
  if (secrets_.empty() || !ConnectStringSecrets(edited_).empty()) return edited_;
  std::string text = edited_;
  if (!text.empty() && text.back() != ';') text += ';';
  return text + secrets_;
}

std::string CEditODBCConnectDlg::PersistedText() const { return RemoveConnectStringSecrets(edited_); }

} // namespace vantrel::data
