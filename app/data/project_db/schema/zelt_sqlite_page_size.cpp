// The page size of a new SQLite project database.
#include "app/data/project_db/schema/zelt_sqlite_page_size.h"

#include <string>

#include "app/data/odbc/sql_query.h"

namespace vantrel::data {

void ChooseNewSqlitePageSize(platform::OdbcConnection& connection) {
  (void)ExecuteSql(connection, "PRAGMA page_size = " + std::to_string(kNewSqlitePageSize), true);
}

} // namespace vantrel::data
