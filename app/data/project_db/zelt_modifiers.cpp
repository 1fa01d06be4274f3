// Modifier rows: one ZELT_Modifiers row per item of the project with its latest modifier
// text, kept in line with the items by insert, update and delete.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/utilities/script_line_helpers.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/text/text_case.h"

namespace vantrel::data {
namespace {

// Brings the stored modifier rows in line with the document's texts for a list of item indexes.
// The project's rows are first read into a map from archive item id to text; each item that passes
// the filters is then compared with its entry and deleted, inserted, updated or left alone. The
// statements run in a transaction opened here, or in the caller's when a step text is already set.
platform::OdbcParam IntParam(int value) { return std::int64_t{value}; }

} // namespace

bool CZeltDb::WriteModifiers(const std::vector<int>& items, int /*mode*/) {
  if (document_ == nullptr) return false;
  const std::string table = SqlTableName(zelt::kModifiers);
  // With no items and no stored rows the table is not created. The existence test must come first,
  // because the count query needs the table.
  if (items.empty() && (!TableExists(zelt::kModifiers) || QueryInt("SELECT COUNT(*) FROM " + table) == 0)) {
    return true;
  }
  // The set drops repeated indexes: the map is not updated after an insert, so a repeated new item
  // would be inserted twice.
  const std::set<int> indexes(items.begin(), items.end());
  if (!CreateTable(zelt::kModifiers, {}, true)) return false;
  platform::ProgressSink* progress = items.size() > 10 ? document_->Progress() : nullptr;
  const bool ownProgress = progress != nullptr && progress->Range() <= 0;
  if (progress != nullptr) progress->Start(document_->ItemCount());
  // The project's stored rows; a failed read leaves the map empty and every text is
  // inserted as new.
  std::map<int, std::string> stored;
  SqlQuery query(*connection_);
  bool result =
      query.Execute("SELECT m.ItemId, m.Modifier FROM " + table + " m, " + SqlTableName(zelt::kItems) +
                        " i, " + SqlTableName(zelt::kExport) +
                        " e WHERE m.ItemId = i.ItemId AND i.ExportId = e.ExportId AND e.ProjectId = ?",
                    true, {IntParam(GetProjectId())});
  for (std::size_t row = 0; result && row < query.RowCount(); ++row) {
    stored[query.GetInt(row, 0)] = GetCharText(query, row, 1);
  }
  const bool outer = !stepText_.empty();
  if (!outer && !BeginTransaction("Begin export modifiers")) {
    if (ownProgress) progress->ResetRange();
    return result;
  }
  for (const int index : indexes) {
    if (progress != nullptr) progress->Advance();
    const ZeltItemRecord item = document_->ItemRecord(index);
    if (!item.active || (item.kind != 1 && item.kind != 3) || item.excluded) continue;
    const std::string text(app::TrimWhiteSpace(document_->ModifierText(index)));
    int id = item.archiveItemId;
    // An item with neither an archive id nor a text has no row to delete, so it is skipped before
    // EnsureItem is asked for an id.
    if (id <= 0 && text.empty()) continue;
    if (id <= 0) id = EnsureItem(index, true, true, item.kind == 3);
    const auto found = stored.find(id);
    if (text.empty()) {
      if (found == stored.end()) continue;
      result = ExecuteSql("DELETE FROM " + table + " WHERE ItemId = ?", true, {IntParam(id)});
    } else if (found == stored.end()) {
      result = ExecuteSql("INSERT INTO " + table + " (ItemId, Modifier) VALUES (?, ?)",
                          document_->ReportWarnings(), {IntParam(id), text});
    } else if (platform::EqualsNoCase(found->second, text)) {
      continue;
    } else {
      result =
          ExecuteSql("UPDATE " + table + " SET Modifier = ? WHERE ItemId = ?", true, {text, IntParam(id)});
    }
    if (!result) break;
  }
  // Inside a caller's transaction nothing is committed or rolled back here; the caller has to act
  // on a false result.
  if (!outer) {
    if (result) {
      result = CommitTransaction(false);
    } else {
      RollbackTable(zelt::kModifiers);
    }
  }
  if (ownProgress) progress->ResetRange();
  return result;
}

} // namespace vantrel::data
