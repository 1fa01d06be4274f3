// An ODBC driver for end-to-end tests: it hands every call to Debian's SQLite driver
// (VANTREL_TEST_REAL_DRIVER, the library's path) and refuses the statements that insert
// into one table (VANTREL_TEST_REFUSED_TABLE), as a database refuses rows it will not take.
// A refused statement goes to the real driver aimed at a table that does not exist, so the
// failure is the database's own.
//
// Registered in a private odbcinst.ini under the SQLite driver's name, it lets a test run
// the built program and make one export step fail for real. Only the entry points of the
// narrow interface the program and the driver manager call are here: the SQLite driver has
// no wide ones either.
#include <dlfcn.h>
#include <sql.h>
#include <sqlext.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// A test that loads this driver without the real one set up is broken: it stops at once.
void* RealDriver() {
  static void* const library = [] {
    const char* path = std::getenv("VANTREL_TEST_REAL_DRIVER");
    void* handle = path != nullptr ? dlopen(path, RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (handle == nullptr) {
      std::fprintf(stderr, "refusing ODBC driver: VANTREL_TEST_REAL_DRIVER does not name a driver\n");
      std::abort();
    }
    return handle;
  }();
  return library;
}

// The real driver's entry point of the same name and type.
template <typename Function>
Function* Real(Function* /*ours*/, const char* name) {
  return reinterpret_cast<Function*>(dlsym(RealDriver(), name));
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}

// Where the statement's insert into the table starts: at the start, or after the common table
// expression a prepared write may be handed behind ("WITH ... AS (SELECT 1) INSERT INTO ...");
// npos for any other statement.
std::size_t InsertInto(const std::string& sql, const std::string& head) {
  const auto isHead = [&](std::size_t at) {
    const std::string_view rest = std::string_view(sql).substr(at);
    return StartsWithNoCase(rest, head + " ") || StartsWithNoCase(rest, head + "(");
  };
  if (isHead(0)) return 0;
  if (!StartsWithNoCase(sql, "WITH ")) return std::string::npos;
  for (std::size_t close = sql.find(") "); close != std::string::npos; close = sql.find(") ", close + 1)) {
    if (isHead(close + 2)) return close + 2;
  }
  return std::string::npos;
}

// The statement as the real driver gets it: an insert into the refused table is aimed at a
// table of that name with a suffix, which does not exist.
std::string Aimed(SQLCHAR* text, SQLINTEGER length) {
  std::string sql = length == SQL_NTS
                        ? std::string(reinterpret_cast<const char*>(text))
                        : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
  const char* refused = std::getenv("VANTREL_TEST_REFUSED_TABLE");
  if (refused == nullptr || *refused == '\0') return sql;
  const std::string head = std::string("INSERT INTO ") + refused;
  if (const std::size_t at = InsertInto(sql, head); at != std::string::npos)
    sql.insert(at + head.size(), "_refused");
  return sql;
}

SQLCHAR* Bytes(std::string& text) { return reinterpret_cast<SQLCHAR*>(text.data()); }

} // namespace

extern "C" {

SQLRETURN SQL_API SQLExecDirect(SQLHSTMT statement, SQLCHAR* text, SQLINTEGER length) {
  std::string sql = Aimed(text, length);
  return Real(&SQLExecDirect, "SQLExecDirect")(statement, Bytes(sql), static_cast<SQLINTEGER>(sql.size()));
}

SQLRETURN SQL_API SQLPrepare(SQLHSTMT statement, SQLCHAR* text, SQLINTEGER length) {
  std::string sql = Aimed(text, length);
  return Real(&SQLPrepare, "SQLPrepare")(statement, Bytes(sql), static_cast<SQLINTEGER>(sql.size()));
}

// ---- handed on unchanged ----

SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT type, SQLHANDLE input, SQLHANDLE* output) {
  return Real(&SQLAllocHandle, "SQLAllocHandle")(type, input, output);
}
SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT type, SQLHANDLE handle) {
  return Real(&SQLFreeHandle, "SQLFreeHandle")(type, handle);
}
SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV env, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length) {
  return Real(&SQLSetEnvAttr, "SQLSetEnvAttr")(env, attribute, value, length);
}
SQLRETURN SQL_API SQLGetEnvAttr(SQLHENV env, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER size,
                                SQLINTEGER* length) {
  return Real(&SQLGetEnvAttr, "SQLGetEnvAttr")(env, attribute, value, size, length);
}
SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC dbc, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length) {
  return Real(&SQLSetConnectAttr, "SQLSetConnectAttr")(dbc, attribute, value, length);
}
SQLRETURN SQL_API SQLGetConnectAttr(SQLHDBC dbc, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER size,
                                    SQLINTEGER* length) {
  return Real(&SQLGetConnectAttr, "SQLGetConnectAttr")(dbc, attribute, value, size, length);
}
SQLRETURN SQL_API SQLDriverConnect(SQLHDBC dbc, SQLHWND window, SQLCHAR* in, SQLSMALLINT inLength,
                                   SQLCHAR* out, SQLSMALLINT outSize, SQLSMALLINT* outLength,
                                   SQLUSMALLINT completion) {
  return Real(&SQLDriverConnect, "SQLDriverConnect")(dbc, window, in, inLength, out, outSize, outLength,
                                                     completion);
}
SQLRETURN SQL_API SQLDisconnect(SQLHDBC dbc) { return Real(&SQLDisconnect, "SQLDisconnect")(dbc); }
SQLRETURN SQL_API SQLGetInfo(SQLHDBC dbc, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT size,
                             SQLSMALLINT* length) {
  return Real(&SQLGetInfo, "SQLGetInfo")(dbc, type, value, size, length);
}
SQLRETURN SQL_API SQLEndTran(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT completion) {
  return Real(&SQLEndTran, "SQLEndTran")(type, handle, completion);
}
SQLRETURN SQL_API SQLSetStmtAttr(SQLHSTMT statement, SQLINTEGER attribute, SQLPOINTER value,
                                 SQLINTEGER length) {
  return Real(&SQLSetStmtAttr, "SQLSetStmtAttr")(statement, attribute, value, length);
}
SQLRETURN SQL_API SQLGetStmtAttr(SQLHSTMT statement, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER size,
                                 SQLINTEGER* length) {
  return Real(&SQLGetStmtAttr, "SQLGetStmtAttr")(statement, attribute, value, size, length);
}
SQLRETURN SQL_API SQLExecute(SQLHSTMT statement) { return Real(&SQLExecute, "SQLExecute")(statement); }
SQLRETURN SQL_API SQLBindParameter(SQLHSTMT statement, SQLUSMALLINT number, SQLSMALLINT direction,
                                   SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN size, SQLSMALLINT digits,
                                   SQLPOINTER value, SQLLEN bufferLength, SQLLEN* indicator) {
  return Real(&SQLBindParameter, "SQLBindParameter")(statement, number, direction, cType, sqlType, size,
                                                     digits, value, bufferLength, indicator);
}
SQLRETURN SQL_API SQLNumParams(SQLHSTMT statement, SQLSMALLINT* count) {
  return Real(&SQLNumParams, "SQLNumParams")(statement, count);
}
SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT statement, SQLSMALLINT* count) {
  return Real(&SQLNumResultCols, "SQLNumResultCols")(statement, count);
}
SQLRETURN SQL_API SQLDescribeCol(SQLHSTMT statement, SQLUSMALLINT column, SQLCHAR* name, SQLSMALLINT size,
                                 SQLSMALLINT* length, SQLSMALLINT* type, SQLULEN* columnSize,
                                 SQLSMALLINT* digits, SQLSMALLINT* nullable) {
  return Real(&SQLDescribeCol, "SQLDescribeCol")(statement, column, name, size, length, type, columnSize,
                                                 digits, nullable);
}
SQLRETURN SQL_API SQLRowCount(SQLHSTMT statement, SQLLEN* count) {
  return Real(&SQLRowCount, "SQLRowCount")(statement, count);
}
SQLRETURN SQL_API SQLFetch(SQLHSTMT statement) { return Real(&SQLFetch, "SQLFetch")(statement); }
SQLRETURN SQL_API SQLGetData(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT type, SQLPOINTER value,
                             SQLLEN size, SQLLEN* indicator) {
  return Real(&SQLGetData, "SQLGetData")(statement, column, type, value, size, indicator);
}
SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT statement, SQLUSMALLINT option) {
  return Real(&SQLFreeStmt, "SQLFreeStmt")(statement, option);
}
SQLRETURN SQL_API SQLCloseCursor(SQLHSTMT statement) {
  return Real(&SQLCloseCursor, "SQLCloseCursor")(statement);
}
SQLRETURN SQL_API SQLMoreResults(SQLHSTMT statement) {
  return Real(&SQLMoreResults, "SQLMoreResults")(statement);
}
SQLRETURN SQL_API SQLCancel(SQLHSTMT statement) { return Real(&SQLCancel, "SQLCancel")(statement); }
SQLRETURN SQL_API SQLColumns(SQLHSTMT statement, SQLCHAR* catalog, SQLSMALLINT catalogLength, SQLCHAR* schema,
                             SQLSMALLINT schemaLength, SQLCHAR* table, SQLSMALLINT tableLength,
                             SQLCHAR* column, SQLSMALLINT columnLength) {
  return Real(&SQLColumns, "SQLColumns")(statement, catalog, catalogLength, schema, schemaLength, table,
                                         tableLength, column, columnLength);
}
SQLRETURN SQL_API SQLTables(SQLHSTMT statement, SQLCHAR* catalog, SQLSMALLINT catalogLength, SQLCHAR* schema,
                            SQLSMALLINT schemaLength, SQLCHAR* table, SQLSMALLINT tableLength, SQLCHAR* types,
                            SQLSMALLINT typesLength) {
  return Real(&SQLTables, "SQLTables")(statement, catalog, catalogLength, schema, schemaLength, table,
                                       tableLength, types, typesLength);
}
SQLRETURN SQL_API SQLGetDiagRec(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT record, SQLCHAR* state,
                                SQLINTEGER* native, SQLCHAR* text, SQLSMALLINT size, SQLSMALLINT* length) {
  return Real(&SQLGetDiagRec, "SQLGetDiagRec")(type, handle, record, state, native, text, size, length);
}
SQLRETURN SQL_API SQLGetDiagField(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT record, SQLSMALLINT field,
                                  SQLPOINTER value, SQLSMALLINT size, SQLSMALLINT* length) {
  return Real(&SQLGetDiagField, "SQLGetDiagField")(type, handle, record, field, value, size, length);
}

SQLRETURN SQL_API SQLError(SQLHENV env, SQLHDBC dbc, SQLHSTMT statement, SQLCHAR* state, SQLINTEGER* native,
                           SQLCHAR* text, SQLSMALLINT size, SQLSMALLINT* length) {
  return Real(&SQLError, "SQLError")(env, dbc, statement, state, native, text, size, length);
}

} // extern "C"
