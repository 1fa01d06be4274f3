/*
 * Runs SQL over an ODBC connection and turns what comes back into typed values, either one at a
 * time or as a whole result held in memory. Columns are read through ReadDbValue, which picks the
 * kind from the SQL type; QueryScalar hands that value straight out, while SqlQuery packs it into
 * a small cell whose text, date or binary part sits in a side table found by index. The conversion
 * functions then turn a value into text, an int, a double or an OLE date without another database
 * call. Operations catch OdbcError and answer with a result, and the reporting functions put the
 * message in front of the user. Table and view names are checked or quoted before they are joined
 * into a statement.
 */
#include "app/data/odbc/sql_query.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>

#include "app/core/utilities/number_functions.h"
#include "app/data/odbc/catalog.h"
#include "app/data/odbc/database_write_failures.h"
#include "app/data/odbc/odbc_drivers.h"
#include "app/data/odbc/sql_dialect.h"
#include "platform/locale/locale_info.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::data {

namespace codes = platform::odbc_codes;
using platform::OdbcError;

void ReportDatabaseError(const platform::OdbcConnection& connection, const std::string& text) {
  platform::AskUser(connection.Prompt(), text, platform::PromptButtons::Ok, platform::PromptIcon::Error);
}

void ReportDatabaseError(const platform::OdbcConnection& connection, const OdbcError& error,
                         std::string_view statement) {
  // The write-failure test comes first and ends the call when it matches, so the user sees one
  // message and not the driver's text as well.
  if (ReportDatabaseWriteFailure(connection, error)) return;
  ReportDatabaseError(connection, statement.empty() ? std::string(error.what())
                                                    : std::string(statement) + "\r\n\r\n" + error.what());
}

bool ReportDatabaseWriteFailure(const platform::OdbcConnection& connection, const OdbcError& error) {
  const std::optional<DatabaseWriteFailure> failure = FindDatabaseWriteFailure(connection, error);
  if (failure) ReportDatabaseError(connection, DescribeDatabaseWriteFailure(*failure));
  return failure.has_value();
}

// Builds the text in one pass from left to right, so a "%s" inside an argument is copied and not
// expanded again. With the format "%s: %d rows, 100%%" and the arguments "Orders" and "7" the
// result is "Orders: 7 rows, 100%". Arguments are already text, so "%d" does no number formatting,
// and arguments beyond the last marker are ignored.
std::string FormatResourceMessage(int stringId, const std::vector<std::string>& arguments) {
  const std::string format = platform::GetResourceString(stringId);
  std::string text;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // A "%" at the very end, or before any character other than "%", "s" and "d", falls through to
    // the plain copy below and stays in the text.
    if (format[i] == '%' && i + 1 < format.size()) {
      const char marker = format[i + 1];
      if (marker == '%') {
        text += '%';
        ++i;
        continue;
      }
      if (marker == 's' || marker == 'd') {
        if (next < arguments.size()) text += arguments[next++];
        ++i;
        continue;
      }
    }
    text += format[i];
  }
  return text;
}

void ReportDatabaseMessage(const platform::OdbcConnection& connection, int stringId,
                           const std::vector<std::string>& arguments) {
  ReportDatabaseError(connection, FormatResourceMessage(stringId, arguments));
}

// ---- values ----

namespace {

// Carries over nothing finer than the second, so the comparison in OleDateOf is made on whole
// seconds.
platform::DateTimeFields FieldsOf(const platform::OdbcTimestamp& t) {
  return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}

// The timestamp as an OLE date, when it is a calendar date that survives the round trip.
std::optional<platform::OleDate> OleDateOf(const platform::OdbcTimestamp& t) {
  const platform::OleDate date = platform::OleDate::FromFields(FieldsOf(t));
  if (!date.IsValid()) return std::nullopt;
  const auto back = date.Fields();
  // Comparing the fields with those that went in refuses a timestamp the conversion would turn
  // into a different date or time.
  if (!back || *back != FieldsOf(t)) return std::nullopt;
  return date;
}

// The leading integer of a text: blanks, an optional sign, digits; 0 when there are none.
int LeadingInt(std::string_view text) {
  std::size_t i = text.find_first_not_of(" \t\n\r\f\v");
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  // The index moves past the character only when it is a sign, so a digit in first place is still
  // there for the loop.
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // The cap lies above the int range yet is small enough that the next multiplication by 10
    // cannot overflow a long long. "99999999999" stops at 4294967296 and is then clamped to
    // 2147483647; "-12abc" gives -12.
    value = std::min<long long>(value * 10 + (text[i] - '0'), 1LL << 32);
  }
  value = negative ? -value : value;
  return static_cast<int>(
      std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Converting a double outside the int range is undefined in C++, so the value is clamped first,
// and infinities and NaN become 0. 2.9 gives 2, -2.9 gives -2 and 3e9 gives 2147483647.
int TruncateToInt(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

std::string Printf(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

} // namespace

std::string FormatDbValue(const DbValue& value) {
  switch (value.kind) {
    case DbKind::Bool:
    case DbKind::UChar:
    case DbKind::Short:
    case DbKind::Long:
      return std::to_string(value.integer);
    case DbKind::Single:
      return Printf("%.7g", value.real);
    case DbKind::Double:
      return Printf("%.15g", value.real);
    case DbKind::Date: {
      // Checked before the fields are filled, so the locale formatting is not handed a month or
      // day that does not exist.
      if (!OleDateOf(value.date)) return "Invalid DateTime";
      std::tm fields{};
      // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
      fields.tm_year = value.date.year - 1900;
      fields.tm_mon = value.date.month - 1;
      fields.tm_mday = value.date.day;
      fields.tm_hour = value.date.hour;
      fields.tm_min = value.date.minute;
      fields.tm_sec = value.date.second;
      // Day count 0 gives 11 % 7 = 4, which is Thursday in std::tm, the weekday of 1 January 1970.
      // Of the 11, 4 is that offset and 7 keeps the sum positive for earlier dates, where % gives
      // a negative remainder: day -1 gives (-1 + 11) % 7 = 3, Wednesday.
      fields.tm_wday = static_cast<int>(
          (platform::DaysFromCivil(value.date.year, value.date.month, value.date.day) % 7 + 11) % 7);
      return platform::FormatLocaleTime("%c", fields);
    }
    case DbKind::AString:
    case DbKind::WString:
      return value.text;
    default:
      return {};
  }
}

int DBVariantToInt(const DbValue& value) {
  switch (value.kind) {
    case DbKind::Bool:
    case DbKind::UChar:
    case DbKind::Short:
    case DbKind::Long:
      return static_cast<int>(value.integer);
    case DbKind::Single:
    case DbKind::Double:
      // 64-bit integers outside the int range arrive here as Double, so 5000000000 comes out as
      // 2147483647 instead of wrapping.
      return TruncateToInt(value.real);
    case DbKind::AString:
    case DbKind::WString:
      return LeadingInt(value.text);
    default:
      return 0;
  }
}

double DBVariantToDouble(const DbValue& value) {
  switch (value.kind) {
    case DbKind::Bool:
    case DbKind::UChar:
    case DbKind::Short:
    case DbKind::Long:
      return static_cast<double>(value.integer);
    case DbKind::Single:
    case DbKind::Double:
      return value.real;
    case DbKind::Date: {
      const auto date = OleDateOf(value.date);
      return date ? date->Value() : 0.0;
    }
    case DbKind::AString:
    case DbKind::WString:
      return ParseLeadingDouble(value.text);
    default:
      return 0.0;
  }
}

platform::OleDate DBVariantToOleDateTime(const DbValue& value) {
  // DBVariantToDouble gives 0.0 for such a timestamp, which would pass for a real OLE date (30
  // December 1899), so the case has to be caught before the conversion.
  if (value.kind == DbKind::Date && !OleDateOf(value.date)) return platform::OleDate::Invalid();
  return platform::OleDate(DBVariantToDouble(value));
}

// ---- reading one value ----

namespace {

// Reads one column of the current row with the C type that suits its SQL type. Text is
// read wide and in pieces whatever its declared size, so no text is ever cut short.
DbValue ReadDbValue(platform::OdbcStatement& statement, int column, int sqlType) {
  // The kind starts as Null and is set only when a getter returns a value, so an empty result
  // leaves a Null value whatever the column's type.
  DbValue value;
  const auto setInteger = [&](DbKind kind) {
    if (const auto v = statement.GetInteger(column)) {
      value.kind = kind;
      value.integer = kind == DbKind::Bool ? (*v != 0) : *v;
    }
  };
  switch (sqlType) {
    case codes::kSqlBit:
      setInteger(DbKind::Bool);
      break;
    case codes::kSqlTinyInt:
      setInteger(DbKind::UChar);
      break;
    case codes::kSqlSmallInt:
      setInteger(DbKind::Short);
      break;
    case codes::kSqlInteger:
      setInteger(DbKind::Long);
      break;
    case codes::kSqlBigInt:
      // 64-bit values beyond the int range are kept as doubles rather than cut.
      if (const auto v = statement.GetInteger(column)) {
        // 3000000000 is stored as the Double 3e9, which FormatDbValue still prints as
        // "3000000000".
        if (*v >= std::numeric_limits<int>::min() && *v <= std::numeric_limits<int>::max()) {
          value.kind = DbKind::Long;
          value.integer = *v;
        } else {
          value.kind = DbKind::Double;
          value.real = static_cast<double>(*v);
        }
      }
      break;
    case codes::kSqlReal:
      if (const auto v = statement.GetDouble(column)) {
        value.kind = DbKind::Single;
        // Rounds to single precision and back, so the value is the nearest float. For 0.1 that is
        // about 0.100000001490116, which the "%.7g" used for Single prints as "0.1".
        value.real = static_cast<double>(static_cast<float>(*v));
      }
      break;
    case codes::kSqlFloat:
    case codes::kSqlDouble:
    case codes::kSqlNumeric:
    case codes::kSqlDecimal:
      if (const auto v = statement.GetDouble(column)) {
        value.kind = DbKind::Double;
        value.real = *v;
      }
      break;
    case codes::kSqlDateTime:
    case codes::kSqlTime:
    case codes::kSqlTimestamp:
    case codes::kSqlTypeDate:
    case codes::kSqlTypeTime:
    case codes::kSqlTypeTimestamp:
      if (const auto v = statement.GetTimestamp(column)) {
        value.kind = DbKind::Date;
        value.date = *v;
      }
      break;
    case codes::kSqlBinary:
    case codes::kSqlVarBinary:
    case codes::kSqlLongVarBinary:
      if (auto v = statement.GetBinary(column)) {
        value.kind = DbKind::Binary;
        value.binary = std::move(*v);
      }
      break;
    // Character types end up here along with every type not named above, so an unfamiliar type is
    // asked for as text.
    default:
      if (auto v = statement.GetText(column)) {
        value.kind = DbKind::WString;
        value.text = std::move(*v);
      }
      break;
  }
  return value;
}

} // namespace

// The text is cleared first, so it is also empty when the read fails; the result is what tells a
// failure from a NULL.
bool ReadLongTextColumn(platform::OdbcStatement& statement, int column, std::string& text) {
  text.clear();
  try {
    if (auto value = statement.GetText(column)) text = std::move(*value);
    return true;
  } catch (const OdbcError&) {
    return false;
  }
}

// ---- SqlQuery ----

bool SqlQuery::Execute(std::string_view sql, bool reportErrors,
                       const std::vector<platform::OdbcParam>& params) {
  Clear();
  // Clear leaves the column descriptions alone, so they are emptied here. Otherwise a statement
  // that fails early would leave the columns of the previous query behind.
  fields_.clear();
  try {
    platform::OdbcStatement statement(connection_);
    if (queryTimeout_ >= 0) statement.SetQueryTimeout(queryTimeout_);
    statement.ExecuteDirect(sql, params);
    const int columns = statement.ColumnCount();
    // ODBC numbers columns from 1. The descriptions must be complete before FetchRows, which takes
    // the row width and each column's SQL type from them.
    for (int i = 1; i <= columns; ++i) fields_.push_back(statement.DescribeColumn(i));
    FetchRows(statement);
    return true;
  } catch (const OdbcError& error) {
    if (reportErrors) ReportDatabaseError(connection_, error);
    return false;
  } catch (const std::bad_alloc&) {
    // Unlike a database error, running out of memory discards the rows fetched so far, and its
    // message is shown whatever reportErrors says.
    Clear();
    ReportDatabaseError(connection_, platform::GetResourceString(platform::kIdsOutOfMemory));
    return false;
  }
}

void SqlQuery::FetchRows(platform::OdbcStatement& statement) {
  const std::size_t columns = fields_.size();
  // One buffer serves all rows. If reading a column throws, the unfinished row is left out of
  // cells_, though texts, dates or binaries already stored for it stay in the side tables with no
  // cell referring to them.
  std::vector<Cell> row(columns);
  while (statement.Fetch()) {
    for (std::size_t c = 0; c < columns; ++c)
      row[c] = ReadCell(statement, static_cast<int>(c + 1), fields_[c].sqlType);
    // A row is added whole, so every held row has one cell per column.
    cells_.insert(cells_.end(), row.begin(), row.end());
    ++rowCount_;
  }
}

// Splits a value into a fixed-size cell and, for texts, dates and binaries, an entry in a side
// table. The kind decides which union member is written, and GetValue must read the same member
// for that kind, so the two switches have to change together.
SqlQuery::Cell SqlQuery::ReadCell(platform::OdbcStatement& statement, int column, int sqlType) {
  DbValue value = ReadDbValue(statement, column, sqlType);
  Cell cell;
  cell.kind = value.kind;
  switch (value.kind) {
    case DbKind::Single:
    case DbKind::Double:
      cell.real = value.real;
      break;
    case DbKind::Date:
      // The index is taken before the push, when the size equals the position the new entry will
      // get.
      cell.index = static_cast<std::uint32_t>(dates_.size());
      dates_.push_back(value.date);
      break;
    case DbKind::Binary:
      cell.index = static_cast<std::uint32_t>(binaries_.size());
      binaries_.push_back(std::move(value.binary));
      break;
    case DbKind::AString:
    case DbKind::WString:
      cell.index = PoolText(std::move(value.text));
      break;
    default:
      // Null comes through here too and stores the integer 0.
      cell.integer = value.integer;
      break;
  }
  return cell;
}

// Returns the position of the text in pool_, adding it when new: "Open", "Closed", "Open" give 0,
// 1, 0. Positions are kept in cells and in poolIndex_, so entries of pool_ must not be moved or
// removed on their own.
std::uint32_t SqlQuery::PoolText(std::string&& text) {
  const auto found = poolIndex_.find(text);
  if (found != poolIndex_.end()) return found->second;
  const auto position = static_cast<std::uint32_t>(pool_.size());
  // Copied here because the next line moves the text into the index; the other way round the pool
  // would receive a moved-from string.
  pool_.push_back(text);
  poolIndex_.emplace(std::move(text), position);
  return position;
}

const SqlQuery::Cell& SqlQuery::CellAt(std::size_t row, std::size_t column) const {
  // The column needs its own check, since one that is too large would otherwise land on a cell of
  // a later row. With 3 columns, row 2 and column 1 lead to cell 2 * 3 + 1 = 7.
  if (row >= rowCount_ || column >= fields_.size())
    throw std::out_of_range("SqlQuery: cell outside the result");
  return cells_[row * fields_.size() + column];
}

DbValue SqlQuery::GetValue(std::size_t row, std::size_t column) const {
  const Cell& cell = CellAt(row, column);
  DbValue value;
  value.kind = cell.kind;
  switch (cell.kind) {
    case DbKind::Single:
    case DbKind::Double:
      value.real = cell.real;
      break;
    case DbKind::Date:
      value.date = dates_[cell.index];
      break;
    case DbKind::Binary:
      value.binary = binaries_[cell.index];
      break;
    case DbKind::AString:
    case DbKind::WString:
      value.kind = DbKind::WString;
      value.text = pool_[cell.index];
      break;
    default:
      value.integer = cell.integer;
      break;
  }
  return value;
}

std::string SqlQuery::GetText(std::size_t row, std::size_t column) const {
  const Cell& cell = CellAt(row, column);
  if (cell.kind == DbKind::WString || cell.kind == DbKind::AString) return pool_[cell.index];
  return FormatDbValue(GetValue(row, column));
}

// Dates and binaries can go with the rows because only cells refer to them. The pool outlives
// this, so a later Execute finds repeated texts at their old positions, and TextPoolSize also
// counts texts from earlier results.
void SqlQuery::Clear() {
  cells_.clear();
  rowCount_ = 0;
  dates_.clear();
  binaries_.clear();
}

// Closes the gaps in place. Kept rows are copied only to lower positions already passed, and
// rowCount_ changes only after the loop, so `drop` can still read the row it is asked about
// through GetValue or GetText. Of 5 rows with 1 and 3 dropped, row 2 moves to 1 and row 4 to 2,
// leaving 3 and returning 2. Side-table entries of dropped rows stay.
std::size_t SqlQuery::DropRows(const std::function<bool(std::size_t row)>& drop) {
  const std::size_t columns = fields_.size();
  std::size_t kept = 0;
  for (std::size_t row = 0; row < rowCount_; ++row) {
    if (drop(row)) continue;
    if (kept != row) {
      std::copy_n(cells_.begin() + static_cast<std::ptrdiff_t>(row * columns), columns,
                  cells_.begin() + static_cast<std::ptrdiff_t>(kept * columns));
    }
    ++kept;
  }
  const std::size_t dropped = rowCount_ - kept;
  rowCount_ = kept;
  cells_.resize(kept * columns);
  return dropped;
}

// ---- connection-level operations ----

platform::OdbcConnection& OpenDatabaseConnection(platform::OdbcConnection& connection,
                                                 std::string_view connectString) {
  std::string_view text = connectString;
  // "ODBC;DSN=Sales" becomes "DSN=Sales"; without the prefix the text goes on unchanged.
  if (text.size() >= 5 && platform::StartsWithNoCase(text, "ODBC;")) text.remove_prefix(5);
  try {
    connection.Open(UseInstalledDriver(text));
  } catch (const OdbcError&) {
    // Silent by contract: the caller tests IsOpen().
  }
  return connection;
}

bool ExecuteSql(platform::OdbcConnection& connection, std::string_view sql, bool reportErrors,
                const std::vector<platform::OdbcParam>& params) {
  try {
    connection.Execute(sql, params);
    return true;
  } catch (const OdbcError& error) {
    if (reportErrors) ReportDatabaseError(connection, error);
    return false;
  }
}

bool ExecutePreparedSql(platform::OdbcConnection& connection, std::string_view sql, bool reportErrors,
                        const std::vector<platform::OdbcParam>& params) {
  try {
    connection.ExecutePrepared(sql, params);
    return true;
  } catch (const OdbcError& error) {
    if (reportErrors) ReportDatabaseError(connection, error);
    return false;
  }
}

bool QueryScalar(platform::OdbcConnection& connection, std::string_view sql, DbValue& value,
                 const std::vector<platform::OdbcParam>& params) {
  try {
    platform::OdbcStatement statement(connection);
    statement.ExecuteDirect(sql, params);
    // Without a result column the test ends before Fetch is called. On this path `value` keeps
    // what the caller had in it.
    if (statement.ColumnCount() < 1 || !statement.Fetch()) return false;
    // A NULL in the field still counts as success and gives a value of kind Null.
    value = ReadDbValue(statement, 1, statement.DescribeColumn(1).sqlType);
    return true;
  } catch (const OdbcError&) {
    return false;
  }
}

int QueryIntValue(platform::OdbcConnection& connection, std::string_view sql,
                  const std::vector<platform::OdbcParam>& params) {
  DbValue value;
  // A failed query, an empty result and a NULL all come back as 0; a caller that must tell them
  // apart needs QueryScalar.
  return QueryScalar(connection, sql, value, params) ? DBVariantToInt(value) : 0;
}

std::string QueryTextValue(platform::OdbcConnection& connection, std::string_view sql,
                           const std::vector<platform::OdbcParam>& params) {
  DbValue value;
  return QueryScalar(connection, sql, value, params) ? FormatDbValue(value) : std::string();
}

namespace {

// Runs the statement in a transaction of its own; false when any step fails.
bool ExecuteInOwnTransaction(platform::OdbcConnection& connection, const std::string& sql,
                             bool reportErrors) {
  try {
    connection.BeginTransaction();
  } catch (const OdbcError&) {
    return false;
  }
  // ExecuteSql shows the error itself, before the rollback, so a rollback that fails as well adds
  // no second message.
  if (!ExecuteSql(connection, sql, reportErrors)) {
    try {
      connection.Rollback();
    } catch (const OdbcError&) { // the statement's failure is what the caller learns
    }
    return false;
  }
  try {
    connection.Commit();
    return true;
  } catch (const OdbcError& error) {
    if (reportErrors) ReportDatabaseError(connection, error);
    return false;
  }
}

void ReportInvalidName(const platform::OdbcConnection& connection, std::string_view name) {
  ReportDatabaseError(connection, "\"" + std::string(name) + "\" is not a valid table or view name.");
}

} // namespace

int CountTableRows(platform::OdbcConnection& connection, std::string_view table) {
  const auto name = QuoteSqlIdentifier(connection, table);
  // A refused name gives 0, the same as an empty table, and no statement is run.
  if (!name) return 0;
  return QueryIntValue(connection, "SELECT COUNT(*) FROM " + *name + " ");
}

bool DropTable(platform::OdbcConnection& connection, std::string_view table, bool reportErrors) {
  const auto name = QuoteSqlIdentifier(connection, table);
  if (!name) {
    if (reportErrors) ReportInvalidName(connection, table);
    return false;
  }
  // Runs directly on the connection, unlike the view operations, which open a transaction of their
  // own; it can therefore be one step of a transaction the caller has begun.
  return ExecuteSql(connection, "DROP TABLE " + *name + " ", reportErrors);
}

bool DropView(platform::OdbcConnection& connection, std::string_view view) {
  const auto name = QuoteSqlIdentifier(connection, view);
  if (!name) return false;
  // Neither a refused name nor a failed statement is shown here; the result alone tells the
  // caller.
  return ExecuteInOwnTransaction(connection, "DROP VIEW " + *name + " ", false);
}

bool CreateView(platform::OdbcConnection& connection, std::string_view view,
                std::string_view selectStatement) {
  // A new view's name cannot come from the catalog yet, so it must be a plain identifier.
  if (!IsValidViewName(view) || !IsPlainSqlIdentifier(view)) {
    ReportInvalidName(connection, view);
    return false;
  }
  // The name goes in without quotes, which the plain-identifier test above makes possible. Errors
  // from the statement or the commit are shown, as there is no flag for the caller to turn them
  // off.
  return ExecuteInOwnTransaction(
      connection, "CREATE VIEW " + std::string(view) + " AS " + std::string(selectStatement) + " ", true);
}

} // namespace vantrel::data
