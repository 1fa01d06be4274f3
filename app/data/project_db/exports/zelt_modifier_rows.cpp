// Modifier rows: one ZELT_Modifiers row per item of the project with its latest modifier
// text, kept in line with the items by insert, update and delete.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/utilities/script_line_helpers.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_rows.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_project_rows.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/strings/string_ids.h"
#include "platform/text/text_case.h"

namespace vantrel::data {
namespace {

// Rows per INSERT of the temporary item table where the database takes several.
constexpr std::size_t kTempRowsPerInsert = 500;

} // namespace

bool CZeltDb::WriteModifiers(const std::vector<int>& items, int /*mode*/) {
  if (itemsDoc_ == nullptr) return false;
  const std::string table = SqlTableName(zelt::kModifiers);
  if (items.empty() &&
      (!Schema().TableExists(zelt::kModifiers) || QueryInt("SELECT COUNT(*) FROM " + table) == 0)) {
    return true;
  }
  const std::set<int> indexes(items.begin(), items.end());
  const int project = ProjectRows().GetProjectId();
  // Items not matched with their rows yet are matched first, so that an item whose row
  // exists is neither given a second row nor missed by the read of the stored texts.
  const bool unmatched = std::any_of(indexes.begin(), indexes.end(), [this](int index) {
    return itemsDoc_->ItemRecord(index).archiveItemId <= 0;
  });
  if (unmatched) {
    ZeltItemRows::MatchDocumentItems(document_, *this, false);
    ItemRows().BuildItemIndexMap();
  }
  // The read below is limited to the listed items through the temporary item table. Items
  // without a row get none here: only an item with a text needs one (made below).
  if (!indexes.empty() && !FillItemsTempTableFromItems(indexes, false)) return false;
  if (!Schema().CreateTable(zelt::kModifiers, {}, true)) return false;
  platform::ProgressSink* progress = items.size() > 10 ? runDoc_->Progress() : nullptr;
  const bool ownProgress = progress != nullptr && progress->Range() <= 0;
  if (progress != nullptr) progress->Start(itemsDoc_->ItemCount());
  // The project's stored rows; a failed read leaves the map empty and every text is
  // inserted as new.
  std::map<int, std::string> stored;
  SqlQuery query(*connection_);
  std::string sql = "SELECT m.ItemId, m.Modifier FROM " + table + " m, " + SqlTableName(zelt::kItems) +
                    " i, " + SqlTableName(zelt::kExport) +
                    " e WHERE m.ItemId = i.ItemId AND i.ExportId = e.ExportId AND e.ProjectId = ?";
  std::vector<platform::OdbcParam> params = {IntParam(project)};
  if (!indexes.empty()) {
    sql += " AND m.ItemId IN (SELECT t.ItemId FROM " + SqlTableName(zelt::kItemsTemp) +
           " t WHERE t.ProjectId = ?)";
    params.push_back(IntParam(project));
  }
  bool result = query.Execute(sql, true, params);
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
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    if (!item.active || (item.kind != 1 && item.kind != 3) || item.excluded) continue;
    const std::string text(app::TrimWhiteSpace(modifierDoc_->ModifierText(index)));
    int id = item.archiveItemId;
    if (id <= 0 && text.empty()) continue;
    if (id <= 0) id = ItemRows().EnsureItem(index, true, true, item.kind == 3);
    const auto found = stored.find(id);
    if (text.empty()) {
      if (found == stored.end()) continue;
      result = ExecuteSql("DELETE FROM " + table + " WHERE ItemId = ?", true, {IntParam(id)});
    } else if (found == stored.end()) {
      result = ExecuteSql("INSERT INTO " + table + " (ItemId, Modifier) VALUES (?, ?)",
                          modifierDoc_->ReportWarnings(), {IntParam(id), text});
    } else if (platform::EqualsNoCase(found->second, text)) {
      continue;
    } else {
      result =
          ExecuteSql("UPDATE " + table + " SET Modifier = ? WHERE ItemId = ?", true, {text, IntParam(id)});
    }
    if (!result) break;
  }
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

bool CZeltDb::RestoreModifiers() {
  if (itemsDoc_ == nullptr) return false;
  if (!ZeltSchema::VerifyTableColumns(document_, *connection_, dbmsKind_, zelt::kModifiers, levelCount_, true,
                                      {}))
    return false;
  ItemRows().EnsureItemIndexMap();
  SqlQuery query(*connection_);
  const std::string sql = "SELECT m.ItemId, m.Modifier, e.ExportId FROM " + SqlTableName(zelt::kModifiers) +
                          " m, " + SqlTableName(zelt::kItems) + " i, " + SqlTableName(zelt::kExport) +
                          " e WHERE m.ItemId = i.ItemId AND i.ExportId = e.ExportId AND e.ProjectId = ?";
  if (!query.Execute(sql, true, {IntParam(ProjectRows().GetProjectId())})) return false;
  // Only the project's own rows are read, so an item of another project with the same keys
  // is no conflict; two rows that name one document item are.
  std::map<int, std::string> texts;
  std::set<int> conflicts;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const int index = ItemRows().FindItemIndex(query.GetInt(row, 0), false);
    if (index < 0) continue;
    if (!texts.emplace(index, GetCharText(query, row, 1)).second) conflicts.insert(index);
  }
  if (!conflicts.empty()) {
    for (const int index : conflicts) {
      ReportDatabaseMessage(*connection_, platform::kIdsConflictingModifiers,
                            {FormatItemPath(itemsDoc_->ItemRecord(index).levelKeys)});
    }
    return false;
  }
  for (const auto& [index, text] : texts) {
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    if (item.active && (item.kind == 1 || item.kind == 3) && !item.excluded)
      modifierDoc_->ApplyModifiers(index, text);
  }
  return true;
}

// ---- the temporary item table ----

bool CZeltDb::FillItemsTempTable(const std::set<int>& itemIds) {
  if (!Schema().CreateTable(zelt::kItemsTemp, {}, true)) return false;
  const std::string table = SqlTableName(zelt::kItemsTemp);
  const int project = ProjectRows().GetProjectId();
  if (!BeginTransaction("Purge temporary table")) return false;
  if (!ExecuteSql("DELETE FROM " + table + " WHERE ProjectId = ?", true, {IntParam(project)})) {
    RollbackTable(zelt::kItemsTemp);
    return false;
  }
  if (!CommitTransaction(false) || !BeginTransaction("Populate temp table")) return false;
  // The ids and the project id are the program's own numbers, written into the text.
  const std::size_t perInsert =
      SupportsMultiRowInsert(dbmsKind_, GetDbmsVersion(*connection_)) ? kTempRowsPerInsert : 1;
  const std::string head = "INSERT INTO " + table + " (ItemId, ProjectId) VALUES ";
  std::string rows;
  std::size_t count = 0;
  bool ok = true;
  for (auto id = itemIds.begin(); ok && id != itemIds.end(); ++id) {
    rows += (count == 0 ? "(" : ", (") + std::to_string(*id) + ", " + std::to_string(project) + ")";
    if (++count == perInsert || std::next(id) == itemIds.end()) {
      ok = ExecuteSql(head + rows, true);
      rows.clear();
      count = 0;
    }
  }
  if (!ok) {
    RollbackTable(zelt::kItemsTemp);
    return false;
  }
  return CommitTransaction(false);
}

bool CZeltDb::FillItemsTempTableFromItems(const std::set<int>& indexes, bool create) {
  if (itemsDoc_ == nullptr) return false;
  std::set<int> ids;
  for (const int index : indexes) {
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    int id = item.archiveItemId;
    if (id <= 0 && create) id = ItemRows().EnsureItem(index, true, true, item.kind == 3 && item.active);
    if (id > 0) ids.insert(id);
  }
  return FillItemsTempTable(ids);
}

} // namespace vantrel::data
