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
// The same on a connection of its own to the database (an export batch written beside
// others), whose counts the caller found kept (ForecastCountsKept); `forecastTable` is the
// forecast table's name as written into SQL.
bool RecordForecastCounts(platform::OdbcConnection& connection, DbmsKind kind,
                          const std::string& forecastTable, int firstId, int lastId);

// For a writer that adds the values of new statistics rows and then records their counts
// itself (RecordForecastCounts), within one transaction: on SQLite the trigger by which an
// added value forgets its row's count is dropped for the while, since it runs once per value,
// finds no count of a new row to forget and costs SQLite more than the value's own insert.
// Other connections never see the database without it: the drop and the trigger made again
// are part of the writer's transaction. PostgreSQL's triggers run once per statement and stay.
class AddedValueTriggerPause {
 public:
  explicit AddedValueTriggerPause(CZeltDb& db);
  ~AddedValueTriggerPause();
  AddedValueTriggerPause(const AddedValueTriggerPause&) = delete;
  AddedValueTriggerPause& operator=(const AddedValueTriggerPause&) = delete;

  // Makes the trigger again, before the counts are recorded (they are trusted only with every
  // trigger there). True when it is there; false (reported) when it could not be made.
  [[nodiscard]] bool Resume();

 private:
  CZeltDb& db_;
  bool paused_ = false;
};

} // namespace vantrel::data
