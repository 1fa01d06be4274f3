// CZeltDb: making a project database ready for a project in one call: its tables, its
// reporting views and the first rows every later export relies on.
#include <string>

#include "app/data/project_db/zelt_db.h"

namespace vantrel::data {

bool CZeltDb::InitializeSchema(int levelCount) {
  ReadDbmsInfo();
  const bool tables = CreateAllTables(levelCount);
  // Views over tables that failed would fail too; the first rows still go into the tables
  // that exist.
  const bool views = tables && CreateAllViews(false);
  const bool rows = InitializeProjectRows();
  return tables && views && rows;
}

} // namespace vantrel::data
