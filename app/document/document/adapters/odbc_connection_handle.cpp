// The real connection handle over the ODBC driver manager, and the "ODBC;" prefix of the
// connect strings that project files and the document keep.
#include "app/document/document/adapters/odbc_connection_handle.h"

#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// The driver manager's handles are made on the first connect, so a document that never
// connects costs no ODBC environment.
class DriverManagerConnection final : public OdbcConnectionHandle {
 public:
  bool IsOpen() const override { return connection_ && connection_->IsOpen(); }
  void Close() override {
    if (connection_) connection_->Close();
  }
  bool Open(const std::string& connectString) override {
    const std::string bare = WithoutOdbcPrefix(connectString);
    if (bare.empty()) return false; // a bare prefix asks for a data source: the dialogs' job
    try {
      if (!connection_) connection_ = std::make_unique<platform::OdbcConnection>();
    } catch (const platform::OdbcError&) {
      return false; // no driver manager environment
    }
    // Maps the Windows driver names that project files carry to the installed drivers.
    return data::OpenDatabaseConnection(*connection_, bare).IsOpen();
  }
  std::string ConnectString() const override {
    return IsOpen() ? std::string(kOdbcPrefix) + connection_->ConnectString() : std::string();
  }

 private:
  std::unique_ptr<platform::OdbcConnection> connection_;
};

} // namespace

std::unique_ptr<OdbcConnectionHandle> MakeOdbcConnectionHandle() {
  return std::make_unique<DriverManagerConnection>();
}

std::string WithoutOdbcPrefix(const std::string& connectString) {
  return HasOdbcPrefix(connectString) ? connectString.substr(kOdbcPrefix.size()) : connectString;
}

bool HasOdbcPrefix(const std::string& connectString) {
  return connectString.size() >= kOdbcPrefix.size() &&
         platform::EqualsNoCase(std::string_view(connectString).substr(0, kOdbcPrefix.size()), kOdbcPrefix);
}

std::string WithOdbcPrefix(const std::string& connectString) {
  return HasOdbcPrefix(connectString) ? connectString : std::string(kOdbcPrefix) + connectString;
}

bool TestOdbcConnection(const std::string& connectString) {
  DriverManagerConnection connection;
  const bool opened = connection.Open(connectString);
  connection.Close();
  return opened;
}

} // namespace vantrel
