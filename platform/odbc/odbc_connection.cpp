#include "platform/odbc/odbc_connection.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstring>

#include "platform/odbc/odbc_diagnostics.h"
#include "platform/text/utf.h"

namespace vantrel::platform {

namespace {

// unixODBC's SQLWCHAR is a 16-bit code unit, the same as char16_t.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t));

SQLWCHAR* Wide(std::u16string& text) { return reinterpret_cast<SQLWCHAR*>(text.data()); }

std::string Narrow(const SQLWCHAR* text, std::size_t length) {
  return Utf16ToUtf8Lenient(std::u16string_view(reinterpret_cast<const char16_t*>(text), length));
}

} // namespace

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

OdbcConnection::OdbcConnection() {
  SQLHANDLE handle = SQL_NULL_HANDLE;
  const SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_DBC, environment_.Handle(), &handle);
  CheckOdbc(rc, SQL_HANDLE_ENV, environment_.Handle(), "SQLAllocHandle");
  handle_ = handle;
}

OdbcConnection::~OdbcConnection() {
  Close();
  if (handle_ != nullptr) SQLFreeHandle(SQL_HANDLE_DBC, handle_);
}

void OdbcConnection::Open(std::string_view connectString) {
  Close();
  std::u16string in = Utf8ToUtf16Lenient(connectString);
  std::vector<SQLWCHAR> out(4096, 0);
  SQLSMALLINT outLength = 0;
  const SQLRETURN rc =
      SQLDriverConnectW(handle_, nullptr, Wide(in), static_cast<SQLSMALLINT>(in.size()), out.data(),
                        static_cast<SQLSMALLINT>(out.size()), &outLength, SQL_DRIVER_NOPROMPT);
  // The diagnostics never repeat the connect string, which may hold a password.
  CheckOdbc(rc, SQL_HANDLE_DBC, handle_, "SQLDriverConnect");
  connected_ = true;
  const auto length =
      std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLSMALLINT>(outLength, 0)), out.size() - 1);
  fullConnectString_ = Narrow(out.data(), length);
}

void OdbcConnection::Close() {
  if (!connected_) return;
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
  std::vector<SQLWCHAR> buffer(maxChars + 1, 0);
  SQLSMALLINT lengthBytes = 0;
  const SQLRETURN rc = SQLGetInfoW(handle_, static_cast<SQLUSMALLINT>(infoType), buffer.data(),
                                   static_cast<SQLSMALLINT>(buffer.size() * sizeof(SQLWCHAR)), &lengthBytes);
  if (!SQL_SUCCEEDED(rc)) return {};
  const std::size_t chars = std::min<std::size_t>(
      static_cast<std::size_t>(std::max<SQLSMALLINT>(lengthBytes, 0)) / sizeof(SQLWCHAR), maxChars);
  return Narrow(buffer.data(), chars);
}

void OdbcConnection::Execute(std::string_view sql, const std::vector<OdbcParam>& params) {
  OdbcStatement statement(*this);
  statement.ExecuteDirect(sql, params);
}

void OdbcConnection::BeginTransaction() {
  if (inTransaction_) return;
  const SQLRETURN rc = SQLSetConnectAttrW(handle_, SQL_ATTR_AUTOCOMMIT,
                                          reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER);
  CheckOdbc(rc, SQL_HANDLE_DBC, handle_, "SQLSetConnectAttr");
  inTransaction_ = true;
}

void OdbcConnection::EndTransaction(bool commit) {
  if (!inTransaction_) return;
  const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, handle_, commit ? SQL_COMMIT : SQL_ROLLBACK);
  inTransaction_ = false;
  const SQLRETURN rcAuto = SQLSetConnectAttrW(
      handle_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
  CheckOdbc(rc, SQL_HANDLE_DBC, handle_, "SQLEndTran");
  CheckOdbc(rcAuto, SQL_HANDLE_DBC, handle_, "SQLSetConnectAttr");
}

void OdbcConnection::Commit() { EndTransaction(true); }
void OdbcConnection::Rollback() { EndTransaction(false); }

// ---- statement ----

struct OdbcStatement::BoundParam {
  std::size_t kind = 0; // index into OdbcParam
  int nullType = 0;
  SQLLEN indicator = 0;
  SQLBIGINT integer = 0;
  double real = 0.0;
  SQL_TIMESTAMP_STRUCT timestamp{};
  std::vector<char16_t> text; // capacity + terminator, never reallocated while bound
};

OdbcStatement::OdbcStatement(const OdbcConnection& connection) {
  if (!connection.IsOpen()) throw OdbcError("The database connection is not open", "08003", 0, SQL_ERROR);
  SQLHANDLE handle = SQL_NULL_HANDLE;
  const SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, connection.Handle(), &handle);
  CheckOdbc(rc, SQL_HANDLE_DBC, connection.Handle(), "SQLAllocHandle");
  handle_ = handle;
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
  std::u16string text = Utf8ToUtf16Lenient(sql);
  const SQLRETURN rc = SQLExecDirectW(handle_, Wide(text), static_cast<SQLINTEGER>(text.size()));
  if (rc != SQL_NO_DATA) CheckOdbc(rc, SQL_HANDLE_STMT, handle_, "SQLExecDirect");
}

void OdbcStatement::Prepare(std::string_view sql) {
  SQLFreeStmt(handle_, SQL_RESET_PARAMS);
  bound_.clear();
  std::u16string text = Utf8ToUtf16Lenient(sql);
  const SQLRETURN rc = SQLPrepareW(handle_, Wide(text), static_cast<SQLINTEGER>(text.size()));
  CheckOdbc(rc, SQL_HANDLE_STMT, handle_, "SQLPrepare");
}

void OdbcStatement::Execute(const std::vector<OdbcParam>& params) {
  if (!RefillBound(params)) BindAll(params);
  const SQLRETURN rc = SQLExecute(handle_);
  if (rc != SQL_NO_DATA) CheckOdbc(rc, SQL_HANDLE_STMT, handle_, "SQLExecute");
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

// Copies the text into the bound buffer; false when it does not fit.
bool FillText(std::vector<char16_t>& buffer, SQLLEN& indicator, std::string_view text) {
  const std::u16string wide = Utf8ToUtf16Lenient(text);
  if (wide.size() + 1 > buffer.size()) return false;
  std::copy(wide.begin(), wide.end(), buffer.begin());
  buffer[wide.size()] = u'\0';
  indicator = static_cast<SQLLEN>(wide.size() * sizeof(char16_t));
  return true;
}

} // namespace

bool OdbcStatement::RefillBound(const std::vector<OdbcParam>& params) {
  if (params.size() != bound_.size()) return false;
  for (std::size_t i = 0; i < params.size(); ++i) {
    BoundParam& slot = *bound_[i];
    const OdbcParam& param = params[i];
    if (param.index() != slot.kind) return false;
    if (const auto* text = std::get_if<std::string>(&param)) {
      if (!FillText(slot.text, slot.indicator, *text)) return false;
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
      slot->text.assign(capacity + 1, u'\0');
      FillText(slot->text, slot->indicator, *text);
      const SQLSMALLINT sqlType = capacity > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
      rc = SQLBindParameter(handle_, number, SQL_PARAM_INPUT, SQL_C_WCHAR, sqlType, capacity, 0,
                            slot->text.data(), static_cast<SQLLEN>(slot->text.size() * sizeof(char16_t)),
                            &slot->indicator);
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
    CheckOdbc(rc, SQL_HANDLE_STMT, handle_, "SQLBindParameter");
    bound_.push_back(std::move(slot));
  }
}

namespace {

struct WideArg {
  std::u16string text;
  SQLWCHAR* Pointer() { return text.empty() ? nullptr : Wide(text); }
  SQLSMALLINT Length() const { return text.empty() ? 0 : static_cast<SQLSMALLINT>(text.size()); }
};

WideArg MakeArg(std::string_view text) { return WideArg{Utf8ToUtf16Lenient(text)}; }

} // namespace

void OdbcStatement::Columns(std::string_view catalog, std::string_view schema, std::string_view table) {
  WideArg c = MakeArg(catalog), s = MakeArg(schema), t = MakeArg(table);
  const SQLRETURN rc = SQLColumnsW(handle_, c.Pointer(), c.Length(), s.Pointer(), s.Length(), t.Pointer(),
                                   t.Length(), nullptr, 0);
  CheckOdbc(rc, SQL_HANDLE_STMT, handle_, "SQLColumns");
}

void OdbcStatement::Tables(std::string_view catalog, std::string_view schema, std::string_view table,
                           std::string_view types) {
  WideArg c = MakeArg(catalog), s = MakeArg(schema), t = MakeArg(table), y = MakeArg(types);
  const SQLRETURN rc = SQLTablesW(handle_, c.Pointer(), c.Length(), s.Pointer(), s.Length(), t.Pointer(),
                                  t.Length(), y.Pointer(), y.Length());
  CheckOdbc(rc, SQL_HANDLE_STMT, handle_, "SQLTables");
}

int OdbcStatement::ColumnCount() const {
  SQLSMALLINT count = 0;
  CheckOdbc(SQLNumResultCols(handle_, &count), SQL_HANDLE_STMT, handle_, "SQLNumResultCols");
  return count;
}

OdbcFieldInfo OdbcStatement::DescribeColumn(int column) const {
  SQLWCHAR name[256] = {};
  SQLSMALLINT nameLength = 0, sqlType = 0, scale = 0, nullable = 0;
  SQLULEN size = 0;
  const SQLRETURN rc = SQLDescribeColW(handle_, static_cast<SQLUSMALLINT>(column), name, 256, &nameLength,
                                       &sqlType, &size, &scale, &nullable);
  CheckOdbc(rc, SQL_HANDLE_STMT, handle_, "SQLDescribeCol");
  OdbcFieldInfo info;
  info.name = Narrow(name, static_cast<std::size_t>(std::clamp<SQLSMALLINT>(nameLength, 0, 255)));
  info.sqlType = sqlType;
  info.precision = size;
  info.scale = scale;
  info.nullability = nullable;
  return info;
}

bool OdbcStatement::Fetch() {
  const SQLRETURN rc = SQLFetch(handle_);
  if (rc == SQL_NO_DATA) return false;
  CheckOdbc(rc, SQL_HANDLE_STMT, handle_, "SQLFetch");
  return true;
}

void OdbcStatement::CloseCursor() { SQLFreeStmt(handle_, SQL_CLOSE); }

namespace {

template <typename T>
std::optional<T> GetFixed(SQLHSTMT handle, int column, SQLSMALLINT cType) {
  T value{};
  SQLLEN indicator = 0;
  const SQLRETURN rc =
      SQLGetData(handle, static_cast<SQLUSMALLINT>(column), cType, &value, sizeof value, &indicator);
  CheckOdbc(rc, SQL_HANDLE_STMT, handle, "SQLGetData");
  if (indicator == SQL_NULL_DATA) return std::nullopt;
  return value;
}

} // namespace

std::optional<std::int64_t> OdbcStatement::GetInteger(int column) {
  const auto value = GetFixed<SQLBIGINT>(handle_, column, SQL_C_SBIGINT);
  if (!value) return std::nullopt;
  return static_cast<std::int64_t>(*value);
}

std::optional<double> OdbcStatement::GetDouble(int column) {
  return GetFixed<double>(handle_, column, SQL_C_DOUBLE);
}

std::optional<OdbcTimestamp> OdbcStatement::GetTimestamp(int column) {
  const auto value = GetFixed<SQL_TIMESTAMP_STRUCT>(handle_, column, SQL_C_TYPE_TIMESTAMP);
  if (!value) return std::nullopt;
  return OdbcTimestamp{value->year,   value->month,  value->day,     value->hour,
                       value->minute, value->second, value->fraction};
}

std::optional<std::string> OdbcStatement::GetText(int column) {
  // Pieces of 4,096 bytes: 2,047 characters and the terminator.
  constexpr std::size_t kBufferChars = 2048;
  SQLWCHAR buffer[kBufferChars];
  std::u16string text;
  for (bool first = true;; first = false) {
    SQLLEN indicator = 0;
    const SQLRETURN rc = SQLGetData(handle_, static_cast<SQLUSMALLINT>(column), SQL_C_WCHAR, buffer,
                                    sizeof buffer, &indicator);
    if (rc == SQL_NO_DATA && !first) break;
    CheckOdbc(rc, SQL_HANDLE_STMT, handle_, "SQLGetData");
    if (indicator == SQL_NULL_DATA) return std::nullopt;
    const bool whole =
        indicator != SQL_NO_TOTAL && indicator <= static_cast<SQLLEN>(sizeof buffer - sizeof(SQLWCHAR));
    const std::size_t chars =
        whole ? static_cast<std::size_t>(indicator) / sizeof(SQLWCHAR) : kBufferChars - 1;
    text.append(reinterpret_cast<const char16_t*>(buffer), chars);
    if (rc == SQL_SUCCESS) break;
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
    CheckOdbc(rc, SQL_HANDLE_STMT, handle_, "SQLGetData");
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
