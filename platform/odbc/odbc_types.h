// Plain types of the ODBC layer: errors, parameters, timestamps and result-column
// descriptions. Nothing here includes the driver manager's headers, so callers stay free of
// its macros.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>

namespace vantrel::platform {

// A failed ODBC call: the driver's diagnostic records joined into the message, the first
// record's SQLSTATE and native error, and the call's return code.
class OdbcError : public std::runtime_error {
 public:
  OdbcError(const std::string& message, std::string sqlState, int nativeError, int returnCode)
      : std::runtime_error(message),
        sqlState_(std::move(sqlState)),
        nativeError_(nativeError),
        returnCode_(returnCode) {}
  const std::string& SqlState() const { return sqlState_; }
  int NativeError() const { return nativeError_; }
  int ReturnCode() const { return returnCode_; }

 private:
  std::string sqlState_;
  int nativeError_ = 0;
  int returnCode_ = 0;
};

// A date and time as ODBC's timestamp structure holds it; fraction in nanoseconds.
struct OdbcTimestamp {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  std::uint32_t fraction = 0;
  bool operator==(const OdbcTimestamp&) const = default;
};

// A NULL parameter; the SQL type tells strict drivers what kind of NULL it is (default
// SQL_VARCHAR, 12).
struct OdbcNull {
  int sqlType = 12;
  bool operator==(const OdbcNull&) const = default;
};

// One value bound to a "?" marker of a statement. Text is UTF-8 and bound as wide text.
using OdbcParam = std::variant<OdbcNull, std::int64_t, double, std::string, OdbcTimestamp>;

// The description of one result column.
struct OdbcFieldInfo {
  std::string name;
  int sqlType = 0;             // ODBC SQL type code
  std::uint64_t precision = 0; // column size
  int scale = 0;               // decimal digits
  int nullability = 0;         // 0 no nulls, 1 nullable, 2 unknown
};

// Return codes and type codes used by callers that do not include the ODBC headers.
namespace odbc_codes {
inline constexpr int kSqlLongVarChar = -1;
inline constexpr int kSqlBinary = -2;
inline constexpr int kSqlVarBinary = -3;
inline constexpr int kSqlLongVarBinary = -4;
inline constexpr int kSqlBigInt = -5;
inline constexpr int kSqlTinyInt = -6;
inline constexpr int kSqlBit = -7;
inline constexpr int kSqlWChar = -8;
inline constexpr int kSqlWVarChar = -9;
inline constexpr int kSqlWLongVarChar = -10;
inline constexpr int kSqlChar = 1;
inline constexpr int kSqlNumeric = 2;
inline constexpr int kSqlDecimal = 3;
inline constexpr int kSqlInteger = 4;
inline constexpr int kSqlSmallInt = 5;
inline constexpr int kSqlFloat = 6;
inline constexpr int kSqlReal = 7;
inline constexpr int kSqlDouble = 8;
inline constexpr int kSqlDateTime = 9;
inline constexpr int kSqlTime = 10;
inline constexpr int kSqlTimestamp = 11;
inline constexpr int kSqlVarChar = 12;
inline constexpr int kSqlTypeDate = 91;
inline constexpr int kSqlTypeTime = 92;
inline constexpr int kSqlTypeTimestamp = 93;
// SQLGetInfo items
inline constexpr int kInfoDatabaseName = 16;
inline constexpr int kInfoDbmsName = 17;
inline constexpr int kInfoDbmsVersion = 18;
inline constexpr int kInfoIdentifierQuoteChar = 29;
} // namespace odbc_codes

} // namespace vantrel::platform
