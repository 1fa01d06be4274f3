// ZeltSchema: making a project database ready for a project in one call: its tables, its
// reporting views and the first rows every later export relies on.
#include <string>

#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"

namespace vantrel::data {

bool ZeltSchema::InitializeSchema(int levelCount) {
  db_.ReadDbmsInfo();
  // Tables, views and first rows share one commit: a new database costs one pair of syncs
  // rather than a pair per table and view. What a failure leaves does not change: each step
  // still stands or falls alone, and the group commits what stood.
  const bool grouped = db_.BeginCommitGroup();
  const bool tables = CreateAllTables(levelCount);
  // Views over tables that failed would fail too; the first rows still go into the tables
  // that exist.
  const bool views = tables && CreateAllViews(false);
  const bool rows = db_.InitializeProjectRows();
  const bool committed = !grouped || db_.EndCommitGroup();
  return tables && views && rows && committed;
}

} // namespace vantrel::data
