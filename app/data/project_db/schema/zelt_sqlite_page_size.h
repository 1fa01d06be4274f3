// The page size of a new SQLite project database. A project's database holds each item's
// machine-learning model as a text of tens of kilobytes, most of its bytes, and its history and
// forecast values by the million: on pages of 16 KiB instead of SQLite's 4 KiB, a large
// project's archive step writes them in about half the page work, for a file about 6 % larger.
// An existing database keeps the page size it was made with.
#pragma once

#include "platform/odbc/odbc_connection.h"

namespace vantrel::data {

inline constexpr int kNewSqlitePageSize = 16384;

// Gives the SQLite database just opened on the connection, one that holds nothing yet (a file
// the driver has just made), the page size above. It must come before anything reads or
// locks the database, which fixes the size; on a database that has pages it changes nothing
// until a compaction rebuilds it, so the caller calls it only for a new file. A refusal is
// reported, and the database then keeps SQLite's own size, with which it works as well.
void ChooseNewSqlitePageSize(platform::OdbcConnection& connection);

} // namespace vantrel::data
