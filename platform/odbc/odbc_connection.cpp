#include "platform/odbc/odbc_connection.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/odbc/odbc_diagnostics.h"
#include "platform/odbc/odbc_driver_text.h"
#include "platform/odbc/sqlite_driver_statements.h"
#include "platform/text/utf.h"

namespace vantrel::platform {

namespace {

// unixODBC's SQLWCHAR is a 16-bit code unit, the same as char16_t.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t));

// A text argument in the form the driver takes: UTF-16 for the wide entry points, else the
// UTF-8 bytes as they are.
class CallText {
 public:
  CallText(std::string_view text, bool wide)
      : wide_(wide), units_(wide ? Utf8ToUtf16Lenient(text) : std::u16string()), bytes_(wide ? "" : text) {}
  SQLWCHAR* Wide() { return reinterpret_cast<SQLWCHAR*>(units_.data()); }
  SQLCHAR* Narrow() { return reinterpret_cast<SQLCHAR*>(bytes_.data()); }
  // In characters of the form.
  std::size_t Size() const { return wide_ ? units_.size() : bytes_.size(); }
  // Catalog calls take an empty text as no filter: a null pointer.
  SQLWCHAR* WideOrNull() { return Size() == 0 ? nullptr : Wide(); }
  SQLCHAR* NarrowOrNull() { return Size() == 0 ? nullptr : Narrow(); }
  SQLSMALLINT ShortSize() const { return static_cast<SQLSMALLINT>(Size()); }

 private:
  bool wide_;
  std::u16string units_;
  std::string bytes_;
};

// A text result: a buffer of `chars` characters of the driver's form, read back as UTF-8.
class ResultText {
 public:
  ResultText(std::size_t chars, bool wide)
      : wide_(wide), units_(wide ? chars + 1 : 0), bytes_(wide ? 0 : chars + 1) {}
  SQLPOINTER Buffer() { return wide_ ? static_cast<SQLPOINTER>(units_.data()) : bytes_.data(); }
  SQLWCHAR* Wide() { return reinterpret_cast<SQLWCHAR*>(units_.data()); }
  SQLCHAR* Narrow() { return bytes_.data(); }
  // The room in characters, the terminator left out.
  std::size_t Room() const { return (wide_ ? units_.size() : bytes_.size()) - 1; }
  SQLSMALLINT ShortRoom() const { return static_cast<SQLSMALLINT>(Room() + 1); }
  SQLSMALLINT ByteRoom() const {
    return static_cast<SQLSMALLINT>((Room() + 1) * (wide_ ? sizeof(SQLWCHAR) : 1));
  }
  // The first `chars` characters (at most the room) as UTF-8.
  std::string Text(std::ptrdiff_t chars) const {
    const auto count = std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(chars, 0)), Room());
    if (!wide_) return std::string(reinterpret_cast<const char*>(bytes_.data()), count);
    return Utf16ToUtf8Lenient(std::u16string_view(reinterpret_cast<const char16_t*>(units_.data()), count));
  }
  // The same for a length the driver gives in bytes.
  std::string TextOfBytes(std::ptrdiff_t bytes) const {
    return Text(wide_ ? bytes / static_cast<std::ptrdiff_t>(sizeof(SQLWCHAR)) : bytes);
  }

 private:
  bool wide_;
  std::vector<SQLWCHAR> units_;
  std::vector<SQLCHAR> bytes_;
};

// Whether the driver deletes prepared statements when a transaction ends (SQL_CB_DELETE for
// commits or rollbacks); a driver that does not answer is taken to keep them, as ODBC's
// drivers for SQLite and PostgreSQL do.
bool EndingTransactionsDropsStatements(SQLHDBC connection) {
  for (const SQLUSMALLINT item :
       {SQLUSMALLINT{SQL_CURSOR_COMMIT_BEHAVIOR}, SQLUSMALLINT{SQL_CURSOR_ROLLBACK_BEHAVIOR}}) {
    SQLUSMALLINT behaviour = SQL_CB_PRESERVE;
    if (SQL_SUCCEEDED(SQLGetInfoW(connection, item, &behaviour, sizeof behaviour, nullptr)) &&
        behaviour == SQL_CB_DELETE)
      return true;
  }
  return false;
}

} // namespace

// The statements ExecutePrepared keeps, by text, with the texts from the least to the most
// recently run.
struct OdbcConnection::PreparedStatements {
  std::map<std::string, std::unique_ptr<OdbcStatement>, std::less<>> byText;
  std::list<std::string> recent;
};

// ---- environment ----

OdbcEnvironment::OdbcEnvironment() {
  SQLHANDLE handle = SQL_NULL_HANDLE;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle))) {
    throw OdbcError("The ODBC environment could not be allocated", "", 0, SQL_ERROR);
  }
  handle_ = handle;
  const SQLRETURN rc =
      SQLSetEnvAttr(handle, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  if (!SQL_SUCCEEDED(rc)) {
    OdbcError error = MakeOdbcError(SQL_HANDLE_ENV, handle, rc, "SQLSetEnvAttr");
    SQLFreeHandle(SQL_HANDLE_ENV, handle);
    handle_ = nullptr;
    throw error;
  }
}

OdbcEnvironment::~OdbcEnvironment() {
  if (handle_ != nullptr) SQLFreeHandle(SQL_HANDLE_ENV, handle_);
}

// ---- connection ----

OdbcConnection::OdbcConnection()
    : prompt_(std::make_shared<LoggingUserPrompt>()), prepared_(std::make_unique<PreparedStatements>()) {
  SQLHANDLE handle = SQL_NULL_HANDLE;
  const SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_DBC, environment_.Handle(), &handle);
  CheckOdbc(rc, SQL_HANDLE_ENV, environment_.Handle(), "SQLAllocHandle");
  handle_ = handle;
}

OdbcConnection::~OdbcConnection() {
  Close();
  if (handle_ != nullptr) SQLFreeHandle(SQL_HANDLE_DBC, handle_);
}

void OdbcConnection::SetPrompt(std::shared_ptr<UserPrompt> prompt) {
  prompt_ = prompt ? std::move(prompt) : std::make_shared<LoggingUserPrompt>();
}

void OdbcConnection::Open(std::string_view connectString) {
  Close();
  // The form is chosen before connecting: the connect string itself (a database file's path)
  // must reach the driver intact.
  const bool wide = DriverTakesWideText(connectString);
  CallText in(connectString, wide);
  ResultText out(4095, wide);
  SQLSMALLINT outLength = 0;
  const SQLRETURN rc = wide ? SQLDriverConnectW(handle_, nullptr, in.Wide(), in.ShortSize(), out.Wide(),
                                                out.ShortRoom(), &outLength, SQL_DRIVER_NOPROMPT)
                            : SQLDriverConnect(handle_, nullptr, in.Narrow(), in.ShortSize(), out.Narrow(),
                                               out.ShortRoom(), &outLength, SQL_DRIVER_NOPROMPT);
  // The diagnostics never repeat the connect string, which may hold a password.
  CheckOdbc(rc, SQL_HANDLE_DBC, handle_, "SQLDriverConnect", wide);
  connected_ = true;
  wideText_ = wide;
  fullConnectString_ = out.Text(outLength);
  transactionsDropStatements_ = EndingTransactionsDropsStatements(handle_);
  compilesOnlyQueriesOnce_ = DriverCompilesOnlyQueriesOnce(GetInfoText(SQL_DRIVER_NAME, 255));
}

void OdbcConnection::Close() {
  if (!connected_) return;
  // The kept statements' handles are freed before the disconnect frees them by itself.
  DropPreparedStatements();
  if (inTransaction_) {
    SQLEndTran(SQL_HANDLE_DBC, handle_, SQL_ROLLBACK);
    inTransaction_ = false;
  }
  SQLDisconnect(handle_);
  connected_ = false;
  fullConnectString_.clear();
}

std::string OdbcConnection::GetInfoText(int infoType, std::size_t maxChars) const {
  if (!connected_) return {};
  ResultText buffer(maxChars, wideText_);
  SQLSMALLINT lengthBytes = 0;
  const auto type = static_cast<SQLUSMALLINT>(infoType);
  const SQLRETURN rc = wideText_
                           ? SQLGetInfoW(handle_, type, buffer.Buffer(), buffer.ByteRoom(), &lengthBytes)
                           : SQLGetInfo(handle_, type, buffer.Buffer(), buffer.ByteRoom(), &lengthBytes);
  if (!SQL_SUCCEEDED(rc)) return {};
  return buffer.TextOfBytes(lengthBytes);
}

void OdbcConnection::Execute(std::string_view sql, const std::vector<OdbcParam>& params) {
  OdbcStatement statement(*this);
  statement.ExecuteDirect(sql, params);
}

void OdbcConnection::ExecutePrepared(std::string_view sql, const std::vector<OdbcParam>& params) {
  auto found = prepared_->byText.find(sql);
  if (found == prepared_->byText.end()) {
    auto statement = std::make_unique<OdbcStatement>(*this);
    statement->Prepare(sql);
    if (prepared_->byText.size() >= kPreparedStatementLimit) {
      prepared_->byText.erase(prepared_->recent.front());
      prepared_->recent.pop_front();
    }
    found = prepared_->byText.emplace(std::string(sql), std::move(statement)).first;
    prepared_->recent.push_back(found->first);
  } else if (prepared_->recent.back() != found->first) {
    prepared_->recent.remove(found->first);
    prepared_->recent.push_back(found->first);
  }
  try {
    found->second->Execute(params);
  } catch (const OdbcError&) {
    // The handle may be left in a state the next run cannot use; that run prepares anew.
    prepared_->recent.remove(found->first);
    prepared_->byText.erase(found);
    throw;
  }
}

std::size_t OdbcConnection::PreparedStatementCount() const { return prepared_->byText.size(); }

void OdbcConnection::DropPreparedStatements() {
  prepared_->byText.clear();
  prepared_->recent.clear();
}

void OdbcConnection::BeginTransaction() {
  if (inTransaction_) return;
  const SQLRETURN rc = SQLSetConnectAttrW(handle_, SQL_ATTR_AUTOCOMMIT,
                                          reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER);
  Check(rc, "SQLSetConnectAttr");
  inTransaction_ = true;
}

void OdbcConnection::EndTransaction(bool commit) {
  if (!inTransaction_) return;
  const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, handle_, commit ? SQL_COMMIT : SQL_ROLLBACK);
  inTransaction_ = false;
  if (transactionsDropStatements_) DropPreparedStatements();
  // The handle's diagnostics are those of its last call: the end's are read before switching
  // autocommit back on, which would put its own in their place (after a commit the disk
  // could not take, a "no transaction is active" instead of "database or disk is full").
  std::optional<OdbcError> ended;
  if (!SQL_SUCCEEDED(rc)) ended = MakeOdbcError(SQL_HANDLE_DBC, handle_, rc, "SQLEndTran", wideText_);
  const SQLRETURN rcAuto = SQLSetConnectAttrW(
      handle_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
  if (ended) throw *ended;
  Check(rcAuto, "SQLSetConnectAttr");
}

void OdbcConnection::Commit() { EndTransaction(true); }

void OdbcConnection::Check(int returnCode, const char* call) const {
  CheckOdbc(static_cast<SQLRETURN>(returnCode), SQL_HANDLE_DBC, handle_, call, wideText_);
}
void OdbcConnection::Rollback() { EndTransaction(false); }

// ---- statement ----

struct OdbcStatement::BoundParam {
  std::size_t kind = 0; // index into OdbcParam
  int nullType = 0;
  SQLLEN indicator = 0;
  SQLBIGINT integer = 0;
  double real = 0.0;
  SQL_TIMESTAMP_STRUCT timestamp{};
  // Capacity + terminator, never reallocated while bound. Not cleared when made: every run
  // writes the units it binds and their terminator, and the driver reads no further. A text
  // is bound as UTF-16 (`text`), or, where it was ASCII when bound, as its bytes (`narrow`).
  std::unique_ptr<char16_t[]> text;
  std::unique_ptr<char[]> narrow;
  std::size_t textSize = 0;
};

OdbcStatement::OdbcStatement(const OdbcConnection& connection) {
  if (!connection.IsOpen()) throw OdbcError("The database connection is not open", "08003", 0, SQL_ERROR);
  SQLHANDLE handle = SQL_NULL_HANDLE;
  const SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, connection.Handle(), &handle);
  CheckOdbc(rc, SQL_HANDLE_DBC, connection.Handle(), "SQLAllocHandle", connection.WideText());
  handle_ = handle;
  wideText_ = connection.WideText();
  compilesOnlyQueriesOnce_ = connection.CompilesOnlyQueriesOnce();
}

void OdbcStatement::Check(int returnCode, const char* call) const {
  CheckOdbc(static_cast<SQLRETURN>(returnCode), SQL_HANDLE_STMT, handle_, call, wideText_);
}

void OdbcStatement::SetQueryTimeout(int seconds) {
  const auto value = static_cast<SQLULEN>(seconds < 0 ? 0 : seconds);
  // A driver without timeouts answers "option value changed" or refuses the attribute; the
  // statement then runs without a limit, which is what it would do anyway.
  (void)SQLSetStmtAttr(handle_, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(value), 0);
}

OdbcStatement::~OdbcStatement() {
  if (handle_ != nullptr) SQLFreeHandle(SQL_HANDLE_STMT, handle_);
}

void OdbcStatement::ExecuteDirect(std::string_view sql, const std::vector<OdbcParam>& params) {
  BindAll(params);
  CallText text(sql, wideText_);
  const auto length = static_cast<SQLINTEGER>(text.Size());
  const SQLRETURN rc = wideText_ ? SQLExecDirectW(handle_, text.Wide(), length)
                                 : SQLExecDirect(handle_, text.Narrow(), length);
  if (rc != SQL_NO_DATA) Check(rc, "SQLExecDirect");
}

void OdbcStatement::Prepare(std::string_view sql) {
  SQLFreeStmt(handle_, SQL_RESET_PARAMS);
  bound_.clear();
  CallText text(compilesOnlyQueriesOnce_ ? CompiledOnceForm(sql) : std::string(sql), wideText_);
  const auto length = static_cast<SQLINTEGER>(text.Size());
  const SQLRETURN rc =
      wideText_ ? SQLPrepareW(handle_, text.Wide(), length) : SQLPrepare(handle_, text.Narrow(), length);
  Check(rc, "SQLPrepare");
}

void OdbcStatement::Execute(const std::vector<OdbcParam>& params) {
  if (!RefillBound(params)) BindAll(params);
  const SQLRETURN rc = SQLExecute(handle_);
  try {
    if (rc != SQL_NO_DATA) Check(rc, "SQLExecute");
  } catch (const OdbcError&) {
    // A failed run is closed too (its diagnostics read first), so the handle holds no result
    // of it when it is run again or freed.
    SQLFreeStmt(handle_, SQL_CLOSE);
    throw;
  }
  SQLFreeStmt(handle_, SQL_CLOSE);
}

namespace {

void FillTimestamp(SQL_TIMESTAMP_STRUCT& out, const OdbcTimestamp& in) {
  out.year = static_cast<SQLSMALLINT>(in.year);
  out.month = static_cast<SQLUSMALLINT>(in.month);
  out.day = static_cast<SQLUSMALLINT>(in.day);
  out.hour = static_cast<SQLUSMALLINT>(in.hour);
  out.minute = static_cast<SQLUSMALLINT>(in.minute);
  out.second = static_cast<SQLUSMALLINT>(in.second);
  out.fraction = in.fraction;
}

// Puts the text into the bound buffer as UTF-16; false when it does not fit. ASCII text (the
// model texts of a large project are megabytes of it) is widened straight into the buffer.
bool FillText(char16_t* buffer, std::size_t size, SQLLEN& indicator, std::string_view text) {
  std::size_t units = text.size();
  if (IsAscii(text)) {
    if (units + 1 > size) return false;
    WidenAscii(text, buffer);
  } else {
    const std::u16string wide = Utf8ToUtf16Lenient(text);
    units = wide.size();
    if (units + 1 > size) return false;
    std::copy(wide.begin(), wide.end(), buffer);
  }
  buffer[units] = u'\0';
  indicator = static_cast<SQLLEN>(units * sizeof(char16_t));
  return true;
}

// Puts ASCII text into the bound buffer as it is; the caller has seen that it is ASCII and
// that it fits.
void CopyNarrowText(char* buffer, SQLLEN& indicator, std::string_view text) {
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = '\0';
  indicator = static_cast<SQLLEN>(text.size());
}

} // namespace

bool OdbcStatement::RefillBound(const std::vector<OdbcParam>& params) {
  if (params.size() != bound_.size()) return false;
  for (std::size_t i = 0; i < params.size(); ++i) {
    BoundParam& slot = *bound_[i];
    const OdbcParam& param = params[i];
    if (param.index() != slot.kind) return false;
    if (const auto* text = std::get_if<std::string>(&param)) {
      if (slot.narrow) {
        if (text->size() + 1 > slot.textSize || !IsAscii(*text)) return false;
        CopyNarrowText(slot.narrow.get(), slot.indicator, *text);
      } else if (!FillText(slot.text.get(), slot.textSize, slot.indicator, *text)) {
        return false;
      }
    } else if (const auto* integer = std::get_if<std::int64_t>(&param)) {
      slot.integer = *integer;
    } else if (const auto* real = std::get_if<double>(&param)) {
      slot.real = *real;
    } else if (const auto* timestamp = std::get_if<OdbcTimestamp>(&param)) {
      FillTimestamp(slot.timestamp, *timestamp);
    } else if (std::get<OdbcNull>(param).sqlType != slot.nullType) {
      return false;
    }
  }
  return true;
}

void OdbcStatement::BindAll(const std::vector<OdbcParam>& params) {
  SQLFreeStmt(handle_, SQL_RESET_PARAMS);
  bound_.clear();
  for (std::size_t i = 0; i < params.size(); ++i) {
    auto slot = std::make_unique<BoundParam>();
    const OdbcParam& param = params[i];
    slot->kind = param.index();
    const auto number = static_cast<SQLUSMALLINT>(i + 1);
    SQLRETURN rc = SQL_SUCCESS;
    if (const auto* text = std::get_if<std::string>(&param)) {
      // Room for some growth, so rows of a prepared insert rebind rarely.
      const std::size_t capacity = std::max<std::size_t>(64, text->size() * 2);
      slot->textSize = capacity + 1;
      const SQLSMALLINT sqlType = capacity > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
      if (IsAscii(*text)) {
        // ASCII is the same bytes in every character set the drivers read narrow text in:
        // bound as it is, the text needs no UTF-16 copy here nor the driver's conversion
        // back (the model texts of a large project are hundreds of megabytes of it).
        slot->narrow = std::make_unique_for_overwrite<char[]>(slot->textSize);
        CopyNarrowText(slot->narrow.get(), slot->indicator, *text); // fits: sized above
        rc = SQLBindParameter(handle_, number, SQL_PARAM_INPUT, SQL_C_CHAR, sqlType, capacity, 0,
                              slot->narrow.get(), static_cast<SQLLEN>(slot->textSize), &slot->indicator);
      } else {
        slot->text = std::make_unique_for_overwrite<char16_t[]>(slot->textSize);
        // A UTF-8 text has at most as many UTF-16 units as bytes: it always fits here.
        FillText(slot->text.get(), slot->textSize, slot->indicator, *text);
        rc = SQLBindParameter(handle_, number, SQL_PARAM_INPUT, SQL_C_WCHAR, sqlType, capacity, 0,
                              slot->text.get(), static_cast<SQLLEN>(slot->textSize * sizeof(char16_t)),
                              &slot->indicator);
      }
    } else if (const auto* integer = std::get_if<std::int64_t>(&param)) {
      slot->integer = *integer;
      rc = SQLBindParameter(handle_, number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 19, 0,
                            &slot->integer, 0, &slot->indicator);
    } else if (const auto* real = std::get_if<double>(&param)) {
      slot->real = *real;
      rc = SQLBindParameter(handle_, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &slot->real, 0,
                            &slot->indicator);
    } else if (const auto* timestamp = std::get_if<OdbcTimestamp>(&param)) {
      FillTimestamp(slot->timestamp, *timestamp);
      rc = SQLBindParameter(handle_, number, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19, 0,
                            &slot->timestamp, 0, &slot->indicator);
    } else {
      slot->indicator = SQL_NULL_DATA;
      slot->nullType = std::get<OdbcNull>(param).sqlType;
      const auto sqlType = static_cast<SQLSMALLINT>(slot->nullType);
      rc = SQLBindParameter(handle_, number, SQL_PARAM_INPUT, SQL_C_CHAR, sqlType, 1, 0, nullptr, 0,
                            &slot->indicator);
    }
    Check(rc, "SQLBindParameter");
    bound_.push_back(std::move(slot));
  }
}

void OdbcStatement::Columns(std::string_view catalog, std::string_view schema, std::string_view table) {
  CallText c(catalog, wideText_);
  CallText s(schema, wideText_);
  CallText t(table, wideText_);
  const SQLRETURN rc = wideText_ ? SQLColumnsW(handle_, c.WideOrNull(), c.ShortSize(), s.WideOrNull(),
                                               s.ShortSize(), t.WideOrNull(), t.ShortSize(), nullptr, 0)
                                 : SQLColumns(handle_, c.NarrowOrNull(), c.ShortSize(), s.NarrowOrNull(),
                                              s.ShortSize(), t.NarrowOrNull(), t.ShortSize(), nullptr, 0);
  Check(rc, "SQLColumns");
}

void OdbcStatement::Tables(std::string_view catalog, std::string_view schema, std::string_view table,
                           std::string_view types) {
  CallText c(catalog, wideText_);
  CallText s(schema, wideText_);
  CallText t(table, wideText_);
  CallText y(types, wideText_);
  const SQLRETURN rc =
      wideText_ ? SQLTablesW(handle_, c.WideOrNull(), c.ShortSize(), s.WideOrNull(), s.ShortSize(),
                             t.WideOrNull(), t.ShortSize(), y.WideOrNull(), y.ShortSize())
                : SQLTables(handle_, c.NarrowOrNull(), c.ShortSize(), s.NarrowOrNull(), s.ShortSize(),
                            t.NarrowOrNull(), t.ShortSize(), y.NarrowOrNull(), y.ShortSize());
  Check(rc, "SQLTables");
}

int OdbcStatement::ColumnCount() const {
  SQLSMALLINT count = 0;
  Check(SQLNumResultCols(handle_, &count), "SQLNumResultCols");
  return count;
}

OdbcFieldInfo OdbcStatement::DescribeColumn(int column) const {
  // A narrow name is UTF-8: up to four bytes a character.
  ResultText name(wideText_ ? 255 : 1023, wideText_);
  SQLSMALLINT nameLength = 0;
  SQLSMALLINT sqlType = 0;
  SQLSMALLINT scale = 0;
  SQLSMALLINT nullable = 0;
  SQLULEN size = 0;
  const auto number = static_cast<SQLUSMALLINT>(column);
  const SQLRETURN rc = wideText_ ? SQLDescribeColW(handle_, number, name.Wide(), name.ShortRoom(),
                                                   &nameLength, &sqlType, &size, &scale, &nullable)
                                 : SQLDescribeCol(handle_, number, name.Narrow(), name.ShortRoom(),
                                                  &nameLength, &sqlType, &size, &scale, &nullable);
  Check(rc, "SQLDescribeCol");
  OdbcFieldInfo info;
  info.name = name.Text(nameLength);
  info.sqlType = sqlType;
  info.precision = size;
  info.scale = scale;
  info.nullability = nullable;
  return info;
}

bool OdbcStatement::Fetch() {
  const SQLRETURN rc = SQLFetch(handle_);
  if (rc == SQL_NO_DATA) return false;
  Check(rc, "SQLFetch");
  return true;
}

void OdbcStatement::CloseCursor() { SQLFreeStmt(handle_, SQL_CLOSE); }

namespace {

template <typename T>
std::optional<T> GetFixed(SQLHSTMT handle, bool wideText, int column, SQLSMALLINT cType) {
  T value{};
  SQLLEN indicator = 0;
  const SQLRETURN rc =
      SQLGetData(handle, static_cast<SQLUSMALLINT>(column), cType, &value, sizeof value, &indicator);
  CheckOdbc(rc, SQL_HANDLE_STMT, handle, "SQLGetData", wideText);
  if (indicator == SQL_NULL_DATA) return std::nullopt;
  return value;
}

} // namespace

std::optional<std::int64_t> OdbcStatement::GetInteger(int column) {
  const auto value = GetFixed<SQLBIGINT>(handle_, wideText_, column, SQL_C_SBIGINT);
  if (!value) return std::nullopt;
  return static_cast<std::int64_t>(*value);
}

std::optional<double> OdbcStatement::GetDouble(int column) {
  return GetFixed<double>(handle_, wideText_, column, SQL_C_DOUBLE);
}

std::optional<OdbcTimestamp> OdbcStatement::GetTimestamp(int column) {
  const auto value = GetFixed<SQL_TIMESTAMP_STRUCT>(handle_, wideText_, column, SQL_C_TYPE_TIMESTAMP);
  if (!value) return std::nullopt;
  return OdbcTimestamp{value->year,   value->month,  value->day,     value->hour,
                       value->minute, value->second, value->fraction};
}

std::optional<std::string> OdbcStatement::GetText(int column) {
  // Pieces of 4,096 bytes: 2,047 characters and the terminator; once the driver tells how
  // much is left, the rest in one piece, as a driver that converts the whole remaining value
  // for every piece makes many small pieces of a long text cost the square of its length.
  constexpr std::size_t kBufferChars = 2048;
  std::vector<SQLWCHAR> buffer(kBufferChars);
  std::u16string text;
  for (bool first = true;; first = false) {
    SQLLEN indicator = 0;
    const auto bytes = static_cast<SQLLEN>(buffer.size() * sizeof(SQLWCHAR));
    const SQLRETURN rc =
        SQLGetData(handle_, static_cast<SQLUSMALLINT>(column), SQL_C_WCHAR, buffer.data(), bytes, &indicator);
    if (rc == SQL_NO_DATA && !first) break;
    Check(rc, "SQLGetData");
    if (indicator == SQL_NULL_DATA) return std::nullopt;
    const bool whole =
        indicator != SQL_NO_TOTAL && indicator <= bytes - static_cast<SQLLEN>(sizeof(SQLWCHAR));
    const std::size_t chars =
        whole ? static_cast<std::size_t>(indicator) / sizeof(SQLWCHAR) : buffer.size() - 1;
    text.append(reinterpret_cast<const char16_t*>(buffer.data()), chars);
    if (rc == SQL_SUCCESS) break;
    if (indicator != SQL_NO_TOTAL) {
      const std::size_t rest = static_cast<std::size_t>(indicator) / sizeof(SQLWCHAR) - chars;
      if (rest + 1 > buffer.size()) buffer.resize(rest + 1);
    }
  }
  return Utf16ToUtf8Lenient(text);
}

std::optional<std::vector<unsigned char>> OdbcStatement::GetBinary(int column) {
  std::vector<unsigned char> data;
  unsigned char buffer[4096];
  for (bool first = true;; first = false) {
    SQLLEN indicator = 0;
    const SQLRETURN rc = SQLGetData(handle_, static_cast<SQLUSMALLINT>(column), SQL_C_BINARY, buffer,
                                    sizeof buffer, &indicator);
    if (rc == SQL_NO_DATA && !first) break;
    Check(rc, "SQLGetData");
    if (indicator == SQL_NULL_DATA) return std::nullopt;
    const bool whole = indicator != SQL_NO_TOTAL && indicator <= static_cast<SQLLEN>(sizeof buffer);
    const std::size_t bytes = whole ? static_cast<std::size_t>(indicator) : sizeof buffer;
    data.insert(data.end(), buffer, buffer + bytes);
    if (rc == SQL_SUCCESS) break;
  }
  return data;
}

std::string SearchPatternEscape(const OdbcConnection& connection) {
  return connection.GetInfoText(SQL_SEARCH_PATTERN_ESCAPE, 8);
}

std::string EscapeSearchPattern(std::string_view name, std::string_view escape) {
  if (escape.empty()) return std::string(name);
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name.compare(i, escape.size(), escape) == 0) {
      out += escape;
      out += escape;
      i += escape.size() - 1;
      continue;
    }
    if (name[i] == '_' || name[i] == '%') out += escape;
    out += name[i];
  }
  return out;
}

} // namespace vantrel::platform
