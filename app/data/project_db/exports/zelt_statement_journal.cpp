#include "app/data/project_db/exports/zelt_statement_journal.h"

#include <string>

#include "app/data/odbc/sql_dialect.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_db.h"

namespace vantrel::data {
namespace {

constexpr int kTempStoreMemory = 2;

} // namespace

// A refusal to change the setting is not reported: it changes only where the journal is
// kept, and the step writes the same rows either way.
SqliteStatementJournalInMemory::SqliteStatementJournalInMemory(CZeltDb& db) : db_(db) {
  if (db_.GetDbmsKind() != DbmsKind::SQLite || !db_.CanRunStatements()) return;
  SqlQuery query(db_.Connection());
  if (!query.Execute("PRAGMA temp_store", false) || query.RowCount() != 1) return;
  const int found = query.GetInt(0, 0);
  if (found == kTempStoreMemory) return;
  if (ExecuteSql(db_.Connection(), "PRAGMA temp_store = " + std::to_string(kTempStoreMemory), false))
    found_ = found;
}

// A refusal to give the setting back is reported: a later compaction would then build its
// copy of the database in memory.
SqliteStatementJournalInMemory::~SqliteStatementJournalInMemory() {
  if (!found_ || !db_.Connection().IsOpen()) return;
  (void)ExecuteSql(db_.Connection(), "PRAGMA temp_store = " + std::to_string(*found_), true);
}

} // namespace vantrel::data
