#include "app/data/project_db/zelt_period_checks.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_db_document.h"
#include "platform/text/text_case.h"

namespace vantrel::data {
namespace {

// The columns of the project database that hold absolute periods and origins, each with
// the values it may hold: a product mapping's begin and end are the int limits while the
// mapping has no period of its own, so those two take any int.
struct PeriodColumn {
  const char* name;
  app::ValueRange range;
};
constexpr app::ValueRange kIntRange{INT_MIN, INT_MAX};
constexpr PeriodColumn kPeriodColumns[] = {{"Abs_Period", app::kAbsolutePeriodRange},
                                           {"Abs_Period_Orig", app::kAbsolutePeriodRange},
                                           {"BeginAbsPeriod", kIntRange},
                                           {"EndAbsPeriod", kIntRange}};
// A refused row is named by its values this many times per read; the others are counted.
constexpr std::size_t kNamedRows = 10;

// The column's own name: some drivers give the table's name in front ("ZELT_Items.ItemId").
std::string_view ColumnName(const platform::OdbcFieldInfo& field) {
  const std::string_view name = field.name;
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

// The value as a whole number, nullopt when it is none an int64 holds (a real beyond its
// range or not finite, a text of too many digits). A NULL and a date or binary value are
// left to the reader (they give 0 there).
struct Whole {
  bool present = false;
  std::optional<std::int64_t> value;
};
Whole WholeNumberOf(const DbValue& value) {
  switch (value.kind) {
    case DbKind::Bool:
    case DbKind::UChar:
    case DbKind::Short:
    case DbKind::Long:
      return {true, value.integer};
    case DbKind::Single:
    case DbKind::Double: {
      constexpr double kInt64Limit = 9.2e18;
      if (!std::isfinite(value.real) || std::fabs(value.real) >= kInt64Limit) return {true, std::nullopt};
      return {true, static_cast<std::int64_t>(std::trunc(value.real))};
    }
    case DbKind::AString:
    case DbKind::WString: {
      const std::string& text = value.text;
      std::size_t first = text.find_first_not_of(" \t");
      if (first == std::string::npos) return {};
      if (text[first] == '+') ++first;
      std::int64_t number = 0;
      const auto [end, error] = std::from_chars(text.data() + first, text.data() + text.size(), number);
      if (error == std::errc::result_out_of_range) return {true, std::nullopt};
      if (error != std::errc() || end == text.data() + first) return {};
      return {true, number};
    }
    default:
      return {};
  }
}

// "Abs_Period = 2147483648 lies outside 0 to ..." when the cell is outside its range.
std::optional<std::string> DescribeOutside(const SqlQuery& query, std::size_t row,
                                           const CalendarColumn& column) {
  const DbValue value = query.GetValue(row, column.column);
  const Whole whole = WholeNumberOf(value);
  if (!whole.present) return std::nullopt;
  const std::string name =
      !column.name.empty() ? column.name : std::string(ColumnName(query.Fields()[column.column]));
  if (!whole.value) {
    return name + " = " + FormatDbValue(value) + " lies outside " + std::to_string(column.range.low) +
           " to " + std::to_string(column.range.high);
  }
  return app::DescribeValueOutsideRange(name, *whole.value, column.range);
}

// The row's item, when the result names it, so that the message says whose row it is.
std::string ItemOfRow(const SqlQuery& query, std::size_t row) {
  const std::vector<platform::OdbcFieldInfo>& fields = query.Fields();
  for (std::size_t column = 0; column < fields.size(); ++column) {
    if (platform::EqualsNoCase(ColumnName(fields[column]), "ItemId"))
      return " (ItemId " + query.GetText(row, column) + ")";
  }
  return {};
}

void Tell(const CZeltDb& db, const std::string& text) {
  if (db.Document() != nullptr) db.Document()->Run().AddMessage(-1, text);
}

} // namespace

std::size_t RefuseRowsOutsideCalendar(const CZeltDb& db, SqlQuery& query, int tableId) {
  // The columns found by name, named in the messages as the schema spells them (a server
  // may give them in lower case).
  std::vector<CalendarColumn> columns;
  const std::vector<platform::OdbcFieldInfo>& fields = query.Fields();
  for (std::size_t column = 0; column < fields.size(); ++column) {
    for (const PeriodColumn& known : kPeriodColumns) {
      if (!platform::EqualsNoCase(ColumnName(fields[column]), known.name)) continue;
      columns.push_back({column, known.range, known.name});
      break;
    }
  }
  if (columns.empty()) return 0;
  return RefuseRowsOutsideCalendar(db, query, db.SqlTableName(tableId), columns);
}

std::size_t RefuseRowsOutsideCalendar(const CZeltDb& db, SqlQuery& query, std::string_view table,
                                      const std::vector<CalendarColumn>& columns) {
  if (columns.empty()) return 0;
  std::size_t named = 0;
  const std::size_t dropped = query.DropRows([&](std::size_t row) {
    for (const CalendarColumn& column : columns) {
      if (column.column >= query.ColumnCount()) continue;
      const std::optional<std::string> outside = DescribeOutside(query, row, column);
      if (!outside) continue;
      if (named++ < kNamedRows)
        Tell(db, "Error - a row of " + std::string(table) + ItemOfRow(query, row) +
                     " is not read: " + *outside + ".");
      return true;
    }
    return false;
  });
  if (dropped > kNamedRows) {
    Tell(db, "Error - " + std::to_string(dropped - kNamedRows) + " more rows of " + std::string(table) +
                 " are not read: their periods lie outside the calendar.");
  }
  return dropped;
}

std::optional<int> QueryPeriodInCalendar(CZeltDb& db, std::string_view sql,
                                         const std::vector<platform::OdbcParam>& params,
                                         const std::string& what) {
  if (!db.CanRunStatements()) return std::nullopt;
  DbValue value;
  if (!QueryScalar(db.Connection(), sql, value, params)) return std::nullopt;
  const Whole whole = WholeNumberOf(value);
  if (!whole.present) return std::nullopt;
  if (whole.value && app::kAbsolutePeriodRange.Contains(*whole.value)) return static_cast<int>(*whole.value);
  const std::string shown = whole.value ? std::to_string(*whole.value) : FormatDbValue(value);
  Tell(db, "Error - " + what + " (" + shown + ") lies outside " +
               std::to_string(app::kAbsolutePeriodRange.low) + " to " +
               std::to_string(app::kAbsolutePeriodRange.high) + " and is not used.");
  return std::nullopt;
}

} // namespace vantrel::data
