#include "app/data/tables/query_to_sheet.h"

#include <new>
#include <string>
#include <vector>

#include "app/data/odbc/catalog.h"
#include "app/data/odbc/sql_query.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::data {

namespace {

// One value into the sheet by its kind; NULL, boolean and binary values put no cell.
void PutValue(app::CSheetTable& sheet, int row, int column, const DbValue& value, int decimals) {
  switch (value.kind) {
    case DbKind::Single:
    case DbKind::Double:
      sheet.SetNumber(row, column, value.real, 0, decimals);
      break;
    case DbKind::Long:
    case DbKind::UChar:
    case DbKind::Short:
      sheet.SetInteger(row, column, DBVariantToInt(value));
      break;
    case DbKind::String:
    case DbKind::AString:
    case DbKind::WString:
      sheet.SetText(row, column, SqlQuery::FormatValue(value));
      break;
    case DbKind::Date:
      sheet.SetDateTime(row, column, DBVariantToOleDateTime(value));
      break;
    default:
      break;
  }
}

void PutRows(const SqlQuery& query, app::CSheetTable& sheet, int firstRow, int firstColumn, int decimals) {
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    for (std::size_t column = 0; column < query.ColumnCount(); ++column) {
      PutValue(sheet, firstRow + static_cast<int>(row), firstColumn + static_cast<int>(column),
               query.GetValue(row, column), decimals);
    }
  }
}

} // namespace

bool QueryToSheetTable(platform::OdbcConnection& connection, std::string_view statement,
                       app::CSheetTable& sheet, int decimals, int queryTimeout) {
  if (statement.empty()) return false;
  SqlQuery query(connection);
  query.SetQueryTimeout(queryTimeout);
  if (!query.Execute(statement, true)) return false;
  if (query.RowCount() == 0) return true;
  try {
    for (std::size_t column = 0; column < query.ColumnCount(); ++column) {
      const std::string& name = query.Fields()[column].name;
      const std::size_t point = name.find('.');
      sheet.SetText(1, static_cast<int>(column) + 1,
                    point == std::string::npos ? name : name.substr(point + 1));
    }
    PutRows(query, sheet, 2, 1, decimals);
  } catch (const std::bad_alloc&) {
    ReportDatabaseError(connection, platform::GetResourceString(platform::kIdsOutOfMemory));
    return false;
  }
  return true;
}

bool TableToSheetTable(platform::OdbcConnection& connection, std::string_view table,
                       app::CSheetTable& sheet) {
  std::vector<CColumnInfo> columns;
  ListTableColumns(connection, table, columns, false);
  const auto tableName = QuoteSqlIdentifier(connection, table);
  if (columns.empty() || !tableName) return false;
  const std::string quote = GetIdentifierQuote(connection);
  std::string names;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const auto name = QuoteIdentifierWith(columns[i].columnName, quote);
    if (!name) return false;
    names += (i > 0 ? ", " : "") + *name;
  }
  for (std::size_t i = 0; i < columns.size(); ++i)
    sheet.SetText(0, static_cast<int>(i), columns[i].columnName);
  SqlQuery query(connection);
  if (!query.Execute("SELECT " + names + " FROM " + *tableName + " ", true)) return false;
  PutRows(query, sheet, 1, 0, 8);
  return true;
}

} // namespace vantrel::data
