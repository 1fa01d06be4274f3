// A thin RAII layer over the ODBC driver manager (unixODBC): environment, connection and
// statement handles, direct and prepared execution with bound parameters, typed column
// reads, transactions and the catalog calls.
//
// Failures throw OdbcError with the driver's diagnostics. Text crosses the layer as UTF-8
// and reaches the driver intact: a driver with wide entry points gets UTF-16 through them
// (drivers that convert narrow text by the process locale never see it), a driver without
// them gets the UTF-8 bytes through the narrow ones (the driver manager would cut each
// UTF-16 unit to one byte). Bound text and text reads are wide for every driver: the driver
// itself converts them. One object is used by one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/odbc/odbc_types.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::platform {

class OdbcStatement;

// An ODBC environment handle declared for ODBC 3 behaviour.
class OdbcEnvironment {
 public:
  OdbcEnvironment(); // throws OdbcError when the handle cannot be allocated
  ~OdbcEnvironment();
  OdbcEnvironment(const OdbcEnvironment&) = delete;
  OdbcEnvironment& operator=(const OdbcEnvironment&) = delete;
  void* Handle() const { return handle_; }

 private:
  void* handle_ = nullptr;
};

class OdbcConnection {
 public:
  OdbcConnection();
  ~OdbcConnection();
  OdbcConnection(const OdbcConnection&) = delete;
  OdbcConnection& operator=(const OdbcConnection&) = delete;

  // Connects with the connect string; the driver never prompts. Closes an open connection
  // first. Throws OdbcError on failure; the message never holds the connect string.
  void Open(std::string_view connectString);
  void Close();
  bool IsOpen() const { return connected_; }

  // The complete connect string the driver reports after connecting.
  const std::string& ConnectString() const { return fullConnectString_; }
  // Whether the connected driver takes text through the wide entry points.
  bool WideText() const { return wideText_; }
  // Whether the connected driver compiles a prepared statement that writes rows again at
  // every run unless it is handed in the form it takes for a query; OdbcStatement::Prepare
  // then hands it that form (sqlite_driver_statements.h).
  bool CompilesOnlyQueriesOnce() const { return compilesOnlyQueriesOnce_; }

  // A text item of SQLGetInfo (SQL_DBMS_NAME, SQL_DBMS_VER, ...), at most maxChars
  // characters; empty when the connection is not open or the driver does not answer.
  std::string GetInfoText(int infoType, std::size_t maxChars = 1024) const;

  // Runs a statement that returns no rows, with the values bound to its "?" markers.
  void Execute(std::string_view sql, const std::vector<OdbcParam>& params = {});
  // The same through a statement prepared once per text and kept while the connection is
  // open, so that a statement run once per row is prepared, compiled and bound once, not at
  // every row.
  // The most recent kPreparedStatementLimit texts are kept; a statement whose run failed is
  // dropped, so the next run prepares it afresh. Where the driver deletes prepared
  // statements at a commit or rollback, the kept ones are dropped there too.
  void ExecutePrepared(std::string_view sql, const std::vector<OdbcParam>& params);
  static constexpr std::size_t kPreparedStatementLimit = 32;
  // How many prepared statements the connection keeps now.
  std::size_t PreparedStatementCount() const;

  // Transactions: Begin switches auto-commit off until Commit or Rollback.
  void BeginTransaction();
  void Commit();
  void Rollback();
  bool InTransaction() const { return inTransaction_; }

  void* Handle() const { return handle_; }

  // Where the program's database helpers tell a failure on this connection and ask what to
  // do about it: the prompt of the run that opened it. Until one is set, a prompt that
  // writes to standard error and answers by default.
  void SetPrompt(std::shared_ptr<UserPrompt> prompt);
  UserPrompt& Prompt() const { return *prompt_; }
  const std::shared_ptr<UserPrompt>& SharedPrompt() const { return prompt_; }

 private:
  void EndTransaction(bool commit);
  // Forgets the kept statements, freeing their handles while the connection is still open.
  void DropPreparedStatements();
  // Throws OdbcError with the connection's diagnostics unless the call succeeded.
  void Check(int returnCode, const char* call) const;

  OdbcEnvironment environment_;
  void* handle_ = nullptr;
  bool connected_ = false;
  bool inTransaction_ = false;
  bool wideText_ = true;
  std::string fullConnectString_;
  std::shared_ptr<UserPrompt> prompt_;
  struct PreparedStatements;
  std::unique_ptr<PreparedStatements> prepared_;
  // Whether the driver deletes prepared statements when a transaction ends.
  bool transactionsDropStatements_ = false;
  bool compilesOnlyQueriesOnce_ = false;
};

// Rolls the transaction back unless it was committed.
class OdbcTransaction {
 public:
  explicit OdbcTransaction(OdbcConnection& connection) : connection_(connection) {
    connection_.BeginTransaction();
  }
  ~OdbcTransaction() {
    if (!done_) {
      try {
        connection_.Rollback();
      } catch (...) { // a destructor must not throw; the connection reports on next use
      }
    }
  }
  OdbcTransaction(const OdbcTransaction&) = delete;
  OdbcTransaction& operator=(const OdbcTransaction&) = delete;
  void Commit() {
    connection_.Commit();
    done_ = true;
  }

 private:
  OdbcConnection& connection_;
  bool done_ = false;
};

// One statement handle on an open connection. Results are read forward only.
class OdbcStatement {
 public:
  explicit OdbcStatement(const OdbcConnection& connection);
  ~OdbcStatement();
  OdbcStatement(const OdbcStatement&) = delete;
  OdbcStatement& operator=(const OdbcStatement&) = delete;

  // The seconds a statement may run before the driver cancels it (0: no limit).
  void SetQueryTimeout(int seconds);
  // Runs the text at once (no prepare step), with the values bound to its markers.
  void ExecuteDirect(std::string_view sql, const std::vector<OdbcParam>& params = {});
  // Prepares a statement that returns no rows (an INSERT, UPDATE, ...) once; Execute then
  // runs it with each set of values. Buffers are bound once and refilled while the values
  // keep their kinds and fit. The driver compiles it once too, where it needs a form of the
  // text for that (OdbcConnection::CompilesOnlyQueriesOnce).
  void Prepare(std::string_view sql);
  void Execute(const std::vector<OdbcParam>& params);

  // Catalog calls; an empty text is passed as no filter (a null pointer). Table-name texts
  // are search patterns: callers escape "_" and "%" with SearchPatternEscape().
  void Columns(std::string_view catalog, std::string_view schema, std::string_view table);
  void Tables(std::string_view catalog, std::string_view schema, std::string_view table,
              std::string_view types);

  // Result shape and rows.
  int ColumnCount() const;
  OdbcFieldInfo DescribeColumn(int column) const; // 1-based
  bool Fetch();                                   // false at the end
  void CloseCursor();

  // Reads of one column of the current row (1-based); nullopt for NULL.
  std::optional<std::int64_t> GetInteger(int column);
  std::optional<double> GetDouble(int column);
  std::optional<OdbcTimestamp> GetTimestamp(int column);
  // Wide text read in pieces of at most 2,047 characters, so any length is read whole.
  std::optional<std::string> GetText(int column);
  std::optional<std::vector<unsigned char>> GetBinary(int column);

  void* Handle() const { return handle_; }

 private:
  struct BoundParam;
  void BindAll(const std::vector<OdbcParam>& params);
  bool RefillBound(const std::vector<OdbcParam>& params);
  // Throws OdbcError with the statement's diagnostics unless the call succeeded.
  void Check(int returnCode, const char* call) const;

  void* handle_ = nullptr;
  bool wideText_ = true;                 // the connection's
  bool compilesOnlyQueriesOnce_ = false; // the connection's
  std::vector<std::unique_ptr<BoundParam>> bound_;
};

// The driver's escape character for catalog search patterns ("\\" for most drivers); empty
// when the driver has none.
std::string SearchPatternEscape(const OdbcConnection& connection);
// The text with "_" and "%" (and the escape itself) escaped, so a pattern matches only the
// exact name.
std::string EscapeSearchPattern(std::string_view name, std::string_view escape);

} // namespace vantrel::platform
