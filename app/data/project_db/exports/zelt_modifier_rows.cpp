// Modifier rows: one ZELT_Modifiers row per item of the project with its latest modifier
// text, kept in line with the items by insert, update and delete.
#include "app/data/project_db/exports/zelt_modifier_rows.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/utilities/script_line_helpers.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_keys.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_row_writer.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/strings/string_ids.h"
#include "platform/text/text_case.h"

namespace vantrel::data {
ZeltModifierRows::ZeltModifierRows(CZeltDb& db)
    : db_(db),
      projectDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Project)),
      itemsDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Items)),
      runDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Run)),
      modifierDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Modifiers)) {}

bool ZeltModifierRows::WriteModifiers(const std::vector<int>& items, int /*mode*/) {
  if (itemsDoc_ == nullptr) return false;
  const std::string table = db_.SqlTableName(zelt::kModifiers);
  if (items.empty() &&
      (!db_.Schema().TableExists(zelt::kModifiers) || db_.QueryInt("SELECT COUNT(*) FROM " + table) == 0)) {
    return true;
  }
  const std::set<int> indexes(items.begin(), items.end());
  const int project = db_.ProjectRows().GetProjectId();
  // Items not matched with their rows yet are matched first, so that an item whose row
  // exists is neither given a second row nor missed by the read of the stored texts.
  const bool unmatched = std::any_of(indexes.begin(), indexes.end(), [this](int index) {
    return itemsDoc_->ItemRecord(index).archiveItemId <= 0;
  });
  if (unmatched) {
    ZeltItemRows::MatchDocumentItems(db_.Document(), db_, false);
    db_.ItemRows().BuildItemIndexMap();
  }
  // The read below is limited to the listed items through the temporary item table. Items
  // without a row get none here: only an item with a text needs one (made below).
  if (!indexes.empty() && !FillItemsTempTableFromItems(indexes, false)) return false;
  if (!db_.Schema().CreateTable(zelt::kModifiers, {}, true)) return false;
  platform::ProgressSink* progress = items.size() > 10 ? runDoc_->Progress() : nullptr;
  const bool ownProgress = progress != nullptr && progress->Range() <= 0;
  if (progress != nullptr) progress->Start(itemsDoc_->ItemCount());
  // The project's stored rows; a failed read leaves the map empty and every text is
  // inserted as new.
  std::map<int, std::string> stored;
  SqlQuery query(db_.Connection());
  std::string sql = "SELECT m.ItemId, m.Modifier FROM " + table + " m, " + db_.SqlTableName(zelt::kItems) +
                    " i, " + db_.SqlTableName(zelt::kExport) +
                    " e WHERE m.ItemId = i.ItemId AND i.ExportId = e.ExportId AND e.ProjectId = ?";
  std::vector<platform::OdbcParam> params = {IntParam(project)};
  if (!indexes.empty()) {
    sql += " AND m.ItemId IN (SELECT t.ItemId FROM " + db_.SqlTableName(zelt::kItemsTemp) +
           " t WHERE t.ProjectId = ?)";
    params.push_back(IntParam(project));
  }
  bool result = query.Execute(sql, true, params);
  for (std::size_t row = 0; result && row < query.RowCount(); ++row) {
    stored[query.GetInt(row, 0)] = CZeltDb::GetCharText(query, row, 1);
  }
  const bool outer = !db_.StepText().empty();
  if (!outer && !db_.BeginTransaction("Begin export modifiers")) {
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
    if (id <= 0) id = db_.ItemRows().EnsureItem(index, true, true, item.kind == 3);
    const auto found = stored.find(id);
    if (text.empty()) {
      if (found == stored.end()) continue;
      result = db_.ExecuteSql("DELETE FROM " + table + " WHERE ItemId = ?", true, {IntParam(id)});
    } else if (found == stored.end()) {
      result = db_.ExecuteSql("INSERT INTO " + table + " (ItemId, Modifier) VALUES (?, ?)",
                              modifierDoc_->ReportWarnings(), {IntParam(id), text});
    } else if (platform::EqualsNoCase(found->second, text)) {
      continue;
    } else {
      result = db_.ExecuteSql("UPDATE " + table + " SET Modifier = ? WHERE ItemId = ?", true,
                              {text, IntParam(id)});
    }
    if (!result) break;
  }
  if (!outer) {
    if (result) {
      result = db_.CommitTransaction(false);
    } else {
      db_.RollbackTable(zelt::kModifiers);
    }
  }
  if (ownProgress) progress->ResetRange();
  return result;
}

bool ZeltModifierRows::RestoreModifiers() {
  if (itemsDoc_ == nullptr) return false;
  if (!db_.Schema().VerifyTable(zelt::kModifiers, true)) return false;
  db_.ItemRows().EnsureItemIndexMap();
  SqlQuery query(db_.Connection());
  const std::string sql = "SELECT m.ItemId, m.Modifier, e.ExportId FROM " +
                          db_.SqlTableName(zelt::kModifiers) + " m, " + db_.SqlTableName(zelt::kItems) +
                          " i, " + db_.SqlTableName(zelt::kExport) +
                          " e WHERE m.ItemId = i.ItemId AND i.ExportId = e.ExportId AND e.ProjectId = ?";
  if (!query.Execute(sql, true, {IntParam(db_.ProjectRows().GetProjectId())})) return false;
  // Only the project's own rows are read, so an item of another project with the same keys
  // is no conflict; two rows that name one document item are.
  std::map<int, std::string> texts;
  std::set<int> conflicts;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const int index = db_.ItemRows().FindItemIndex(query.GetInt(row, 0), false);
    if (index < 0) continue;
    if (!texts.emplace(index, CZeltDb::GetCharText(query, row, 1)).second) conflicts.insert(index);
  }
  if (!conflicts.empty()) {
    for (const int index : conflicts) {
      ReportDatabaseMessage(db_.Connection(), platform::kIdsConflictingModifiers,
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

bool ZeltModifierRows::FillItemsTempTable(const std::set<int>& itemIds) {
  if (!db_.Schema().CreateTable(zelt::kItemsTemp, {}, true)) return false;
  const std::string table = db_.SqlTableName(zelt::kItemsTemp);
  const int project = db_.ProjectRows().GetProjectId();
  if (!db_.BeginTransaction("Purge temporary table")) return false;
  if (!db_.ExecuteSql("DELETE FROM " + table + " WHERE ProjectId = ?", true, {IntParam(project)})) {
    db_.RollbackTable(zelt::kItemsTemp);
    return false;
  }
  if (!db_.CommitTransaction(false) || !db_.BeginTransaction("Populate temp table")) return false;
  // The ids go in as bound values, several rows to a statement where the database takes
  // them (on SQLite too, where each statement run costs more than its rows).
  ZeltRowWriter rows(db_, "INSERT INTO " + table + " (ItemId, ProjectId) VALUES ", 2,
                     UsesMultiRowInserts(db_.GetDbmsKind(), GetDbmsVersion(db_.Connection())));
  bool ok = true;
  for (auto id = itemIds.begin(); ok && id != itemIds.end(); ++id)
    ok = rows.Add({IntParam(*id), IntParam(project)});
  ok = ok && rows.Flush();
  if (!ok) {
    db_.RollbackTable(zelt::kItemsTemp);
    return false;
  }
  return db_.CommitTransaction(false);
}

bool ZeltModifierRows::FillItemsTempTableFromItems(const std::set<int>& indexes, bool create) {
  if (itemsDoc_ == nullptr) return false;
  std::set<int> ids;
  for (const int index : indexes) {
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    int id = item.archiveItemId;
    if (id <= 0 && create) id = db_.ItemRows().EnsureItem(index, true, true, item.kind == 3 && item.active);
    if (id > 0) ids.insert(id);
  }
  return FillItemsTempTable(ids);
}

bool ZeltModifierRows::ExportItemModifiers(const std::vector<int>& items, int mode) {
  if (projectDoc_ == nullptr) return false;
  if (db_.ExportId() < 1 &&
      !db_.ProjectRows().AddExport(projectDoc_->ForecastOrigin(), "Export modifier(s)", true))
    return false;
  if (!WriteModifiers(items, mode)) return false;
  db_.Pending().Clear(PendingArea::Modifiers);
  return true;
}

bool ZeltModifierRows::ExportModifiersOfItem(int index) { return ExportItemModifiers({index}, 0); }

bool ZeltModifierRows::ExportAllModifiers() {
  if (itemsDoc_ == nullptr) return false;
  std::vector<int> items;
  for (int index = 0; index < itemsDoc_->ItemCount(); ++index) {
    if (itemsDoc_->ItemRecord(index).archiveItemId > 0 || !modifierDoc_->ModifierText(index).empty())
      items.push_back(index);
  }
  return ExportItemModifiers(items, 0);
}

bool ZeltModifierRows::CheckModifierTables() {
  return db_.Schema().VerifyTable(zelt::kExport, true) && db_.Schema().TableExists(zelt::kItems) &&
         db_.Schema().VerifyTable(zelt::kModifiers, true);
}

} // namespace vantrel::data
