// An export step's statement journal on SQLite kept in memory.
//
// Inside a transaction SQLite saves, for each statement that writes several rows and may
// fail on a constraint, the pages the statement changes as they were before it, so that a
// failing statement can be undone alone. Once that journal outgrows 64 KiB it becomes a
// temporary file, and stays one until the transaction ends. An export's statements each
// insert many rows into tables with indexes (a forecast statement touches a leaf of the
// period index for every period), so a large project's archive step wrote several
// gigabytes of page copies into that file, about a sixth of the step's time. With the
// connection's temporary storage in memory the journal stays in memory; it holds no more
// than the pages one statement touched, and is cleared after each statement.
#pragma once

#include <optional>

namespace vantrel::data {

class CZeltDb;

// While it lives, an SQLite project database keeps its temporary storage in memory; it
// then gives the connection back the setting it found. On other databases it does nothing.
// Only the export steps use it: a compaction (VACUUM) builds its copy of the whole database
// in the temporary storage, which must stay on disk.
class SqliteStatementJournalInMemory {
 public:
  explicit SqliteStatementJournalInMemory(CZeltDb& db);
  ~SqliteStatementJournalInMemory();
  SqliteStatementJournalInMemory(const SqliteStatementJournalInMemory&) = delete;
  SqliteStatementJournalInMemory& operator=(const SqliteStatementJournalInMemory&) = delete;

 private:
  CZeltDb& db_;
  // The setting to give back; none where nothing was changed.
  std::optional<int> found_;
};

} // namespace vantrel::data
