// The number of forecast values of each statistics row, kept in a table beside the two
// forecast tables, so that the archive's value count reads one small row per statistics row
// instead of every value's index entry.
//
// The database itself keeps the counts true: triggers on the forecast values and on the
// statistics rows forget a row's count whenever a value of it is added, removed or moved,
// or the row itself goes, whichever copy of the program (or other tool) makes the change.
// A statistics row without a count is counted from its values. The counts are trusted only
// while the table and all its triggers are there; when a trigger was missing (a table
// dropped and made again), the counts held are forgotten before the triggers come back.
// Kept on SQLite and PostgreSQL; other systems always count the values.
#pragma once

#include <string>

#include "app/data/odbc/sql_dialect.h"
#include "platform/odbc/odbc_connection.h"

namespace vantrel::data {

class CZeltDb;

// The count table's name beside the forecast values' table (as the statements name it).
std::string ForecastCountTableName(const std::string& forecastTable, DbmsKind kind);

// Makes the count table and its triggers where they are missing; on SQLite and PostgreSQL,
// and only when both tables exist. A failure is shown and leaves the tables usable.
void EnsureForecastCounts(platform::OdbcConnection& connection, DbmsKind kind, const std::string& statsTable,
                          const std::string& forecastTable);

// Whether the counts of the database's own forecast tables can be trusted.
bool ForecastCountsKept(CZeltDb& db);

// Records the counts of the statistics rows firstId .. lastId from their values, as a
// writer does once it has written them. True when there is nothing to keep.
bool RecordForecastCounts(CZeltDb& db, int firstId, int lastId);

} // namespace vantrel::data
