// The texts only the SQL query window and the table browser show: the running query's note,
// its cancel, and the project database missing under the query's test.
#pragma once

namespace vantrel::platform {

inline constexpr int kIdsQueryCancelled = 42950;              // a cancelled test of the query
inline constexpr int kIdsQueryRunning = 42951;                // the wait window's note
inline constexpr int kIdsProjectDatabaseNotConnected = 42952; // no database to test on

} // namespace vantrel::platform
