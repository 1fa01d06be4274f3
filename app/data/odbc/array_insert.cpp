/*
 * Builds PostgreSQL array literals column by column, so that many rows can be bound as a few text
 * parameters. ForColumns picks an element type per column, and each row should pass Accepts before
 * Add appends it to the growing literals. SelectText then gives the statement part with its
 * markers, and TakeArrays closes the literals and hands them over in the same column order. The
 * object can be filled again after that.
 */
#include "app/data/odbc/array_insert.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <variant>

namespace vantrel::data {
namespace {

namespace codes = platform::odbc_codes;

// The element type for a column's SQL type; nullopt for a type no array here carries.
std::optional<ArrayElement> ElementOfColumn(const SqlColumnDef& column) {
  switch (column.sqlType) {
    case codes::kSqlInteger:
    case codes::kSqlSmallInt:
    case codes::kSqlBigInt:
    case codes::kSqlTinyInt:
    case codes::kSqlBit:
      return ArrayElement::WholeNumber;
    case codes::kSqlFloat:
    case codes::kSqlReal:
    case codes::kSqlDouble:
    case codes::kSqlNumeric:
    case codes::kSqlDecimal:
      return ArrayElement::Number;
    case codes::kSqlChar:
    case codes::kSqlVarChar:
    case codes::kSqlWChar:
    case codes::kSqlWVarChar:
    case codes::kSqlLongVarChar:
    case codes::kSqlWLongVarChar:
    case kSqlTypeUnboundedText:
      return ArrayElement::Text;
    default:
      return std::nullopt;
  }
}

void AppendInteger(std::string& out, std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run out
  // of room and its error code needs no check.
  char buffer[24];
  auto* const end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out.append(buffer, end);
}

// The shortest text that reads back as the same double; the server's names for the values
// that are not numbers.
void AppendDouble(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "NaN";
  } else if (std::isinf(value)) {
    out += value > 0 ? "Infinity" : "-Infinity";
  } else {
    // The shortest round-trip form of a double needs at most 24 characters, as in
    // -2.2250738585072014e-308, so 32 is enough.
    char buffer[32];
    auto* const end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
  }
}

// The quotes keep commas and braces inside the element and keep the text NULL distinct from a
// null. The text a"b is written as "a\"b".
void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

void AppendElement(std::string& out, const platform::OdbcParam& value) {
  std::visit(
      [&out](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::int64_t>) {
          AppendInteger(out, v);
        } else if constexpr (std::is_same_v<T, double>) {
          AppendDouble(out, v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          AppendQuoted(out, v);
        } else {
          out += "NULL"; // a null; dates never reach an array, as Accepts refuses them
        }
      },
      value);
}

} // namespace

std::optional<ArrayInsertRows> ArrayInsertRows::ForColumns(const std::vector<SqlColumnDef>& columns) {
  if (columns.empty()) return std::nullopt;
  std::vector<ArrayElement> elements;
  for (const SqlColumnDef& column : columns) {
    const std::optional<ArrayElement> element = ElementOfColumn(column);
    if (!element) return std::nullopt;
    elements.push_back(*element);
  }
  return ArrayInsertRows(std::move(elements));
}

// The literals start with their opening brace already in place, which Add and TakeArrays rely on.
ArrayInsertRows::ArrayInsertRows(std::vector<ArrayElement> elements)
    : elements_(std::move(elements)), arrays_(elements_.size(), "{") {}

bool ArrayInsertRows::Accepts(const std::vector<platform::OdbcParam>& row) const {
  if (row.size() != elements_.size()) return false;
  for (std::size_t n = 0; n < row.size(); ++n) {
    const platform::OdbcParam& value = row[n];
    // A null fits all element types, since it is written as an unquoted NULL.
    if (std::holds_alternative<platform::OdbcNull>(value)) continue;
    switch (elements_[n]) {
      case ArrayElement::WholeNumber:
        if (!std::holds_alternative<std::int64_t>(value)) return false;
        break;
      case ArrayElement::Number:
        // A whole number is also taken for a Number column: it is written as plain digits and the
        // cast in SelectText makes it a double.
        if (!std::holds_alternative<double>(value) && !std::holds_alternative<std::int64_t>(value))
          return false;
        break;
      case ArrayElement::Text:
        if (!std::holds_alternative<std::string>(value)) return false;
        break;
    }
  }
  return true;
}

// Adding (1, "x") and then (2, null) leaves {1,2 and {"x",NULL in the two arrays. A row shorter
// than the column list would leave the arrays with different lengths, so the row must have passed
// Accepts.
void ArrayInsertRows::Add(const std::vector<platform::OdbcParam>& row) {
  for (std::size_t n = 0; n < row.size() && n < arrays_.size(); ++n) {
    if (rows_ > 0) arrays_[n] += ',';
    AppendElement(arrays_[n], row[n]);
  }
  ++rows_;
}

std::size_t ArrayInsertRows::TextSize() const {
  std::size_t size = 0;
  // The opening braces are counted, so the size is one byte per column even with no rows held.
  for (const std::string& array : arrays_) size += array.size();
  return size;
}

// The arrays are unnested in the select list, where the server zips them row by row as it
// inserts; unnest in FROM would first gather every row into a tuple store. The arrays are of
// one length, so the two forms give the same rows.
std::string ArrayInsertRows::SelectText() const {
  std::string sql = "SELECT ";
  for (std::size_t n = 0; n < elements_.size(); ++n) {
    if (n > 0) sql += ", ";
    switch (elements_[n]) {
      case ArrayElement::WholeNumber:
        sql += "unnest(CAST(? AS BIGINT[]))";
        break;
      case ArrayElement::Number:
        sql += "unnest(CAST(? AS DOUBLE PRECISION[]))";
        break;
      case ArrayElement::Text:
        sql += "unnest(CAST(? AS TEXT[]))";
        break;
    }
  }
  return sql;
}

std::vector<platform::OdbcParam> ArrayInsertRows::TakeArrays() {
  std::vector<platform::OdbcParam> params;
  params.reserve(arrays_.size());
  for (std::string& array : arrays_) {
    array += '}';
    // The exchange moves the finished literal out and leaves a fresh opening brace behind, ready
    // for the next batch. With no rows added, the parameter is {}, an empty array.
    params.emplace_back(std::exchange(array, "{"));
  }
  rows_ = 0;
  return params;
}

std::string FormatArrayElement(const platform::OdbcParam& value) {
  std::string out;
  AppendElement(out, value);
  return out;
}

} // namespace vantrel::data
