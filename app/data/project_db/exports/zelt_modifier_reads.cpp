// Stored modifier texts read by level keys, applied to the document's items, and deleted
// for one item or the project; and, until the archive reads take it, the origins with
// archived statistics.
#include <string>
#include <vector>

#include "app/core/items/parsed_line.h"
#include "app/data/odbc/create_table.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/exports/zelt_modifier_rows.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_override_entry.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/strings/string_ids.h"
#include "platform/text/text_case.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

// Returns an empty string for text of nothing but blanks. Past that check a last non-blank
// character must exist, so the length is at least one: for " ab " first is 1, the last is 2 and
// the length 2.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

// ---- committed override rows of a step ----

// ---- stored modifiers ----

namespace {

// Only the MySQL writer doubles backslashes (its string literals escape them); other
// systems store the text as it is, where a pair is the planner's own.
std::string StoredModifierText(const std::string& text, DbmsKind kind) {
  // Trimming comes before the system check, so the text is compared and stored in the map without
  // outer blanks on each system.
  std::string result = Trim(text);
  if (kind != DbmsKind::MySql) return result;
  // Each pass drops one backslash of a pair and resumes behind the one it kept, so a kept
  // backslash is never paired again: four in a row become two, and three also become two.
  for (std::size_t at = result.find("\\\\"); at != std::string::npos; at = result.find("\\\\", at + 1))
    result.erase(at, 1);
  return result;
}

} // namespace

// Fills the map from one of two sources that share the column order of level keys first, text
// last. The map isn't cleared here, so entries already in it stay unless a row has the same keys.
// On false nothing has been added.
bool ZeltModifierRows::ReadModifiersByPath(std::string_view tableName,
                                           std::map<std::vector<std::string>, std::string>& map,
                                           bool projectOnly) {
  std::string sql;
  std::vector<OdbcParam> params;
  if (!tableName.empty()) {
    // A name from outside may only name a table.
    const std::optional<std::string> name = CheckedTableName(tableName);
    // The name goes into the SQL text itself, as a table can't be a bound parameter, so a name
    // that fails the check ends the read before a statement is built.
    if (!name) return false;
    sql = "SELECT " + db_.ItemRows().FormatItemIdColumnList(false) + ", Modifier FROM " + *name;
  } else {
    if (!db_.Schema().TableExists(zelt::kModifiers)) return false;
    // A modifier row holds just an item id and a text. Its keys come from the item row, and its
    // project is reached through that item's export. projectOnly has an effect in this branch
    // only.
    sql = "SELECT " + db_.ItemRows().FormatItemIdColumnList(true) + ", m.Modifier FROM " +
          db_.SqlTableName(zelt::kModifiers) + " m, " + db_.SqlTableName(zelt::kItems) + " i, " +
          db_.SqlTableName(zelt::kExport) + " e WHERE m.ItemId = i.ItemId AND e.ExportId = i.ExportId";
    if (projectOnly) {
      sql += " AND e.ProjectId = ?";
      params.push_back(IntParam(db_.ProjectRows().GetProjectId()));
    }
  }
  SqlQuery query(db_.Connection());
  if (!query.Execute(sql, true, params)) return false;
  // As many keys as the select list has level columns.
  const auto levels = static_cast<std::size_t>(db_.ItemRows().ItemKeyCount());
  for (std::size_t row = 0; row < query.RowCount(); ++row)
    map[db_.ItemRows().ReadLevelKeys(query, row, levels)] =
        StoredModifierText(query.GetText(row, levels), db_.GetDbmsKind());
  return true;
}

bool ZeltModifierRows::ReadProjectModifiersByPath(std::map<std::vector<std::string>, std::string>& map,
                                                  bool projectOnly) {
  return ReadModifiersByPath({}, map, projectOnly);
}

// Returns the rows that found a document item, whether or not their text changed anything: with
// five rows, one of them for an unknown item, rowCount is 5 and the result 4. rowCount is set only
// once the query has succeeded, so callers see their own value after an early return of 0.
int ZeltModifierRows::ApplyArchivedModifiers(int& rowCount) {
  if (modifierDoc_ == nullptr || !db_.Schema().TableExists(zelt::kModifiers)) return 0;
  db_.ItemRows().EnsureItemIndexMap();
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT m.ItemId, m.Modifier FROM " + db_.SqlTableName(zelt::kModifiers) + " m, " +
                         db_.SqlTableName(zelt::kItems) + " i, " + db_.SqlTableName(zelt::kExport) +
                         " e WHERE i.ExportId = e.ExportId AND i.ItemId = m.ItemId AND e.ProjectId = ?",
                     true, {IntParam(db_.ProjectRows().GetProjectId())})) {
    return 0;
  }
  rowCount = static_cast<int>(query.RowCount());
  int matched = 0;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const int itemId = query.GetInt(row, 0);
    // The lookup is tried with the flag on first, and again with it off, before the row is skipped
    // as belonging to no document item.
    int index = db_.ItemRows().FindItemIndex(itemId, true);
    if (index < 0) index = db_.ItemRows().FindItemIndex(itemId, false);
    if (index < 0) continue;
    const std::string stored = StoredModifierText(query.GetText(row, 1), db_.GetDbmsKind());
    // Both sides are trimmed and compared without case, so a text that differs only in those ways
    // isn't applied again.
    if (!platform::EqualsNoCase(Trim(modifierDoc_->ModifierText(index)), stored)) {
      // The document keeps the item's line when it refuses the text; the message says why.
      const int problem = modifierDoc_->ApplyModifiers(index, stored);
      const std::vector<std::string> keys = itemsDoc_->ItemRecord(index).levelKeys;
      // The last level key names the item in the message; back() on an empty list would be
      // undefined.
      const std::string name = keys.empty() ? std::string() : keys.back();
      // An invalid group modifier is reported against its item. Other positive codes are reported
      // with index -1, and zero or less adds no message.
      if (problem == platform::kIdsGroupModifiersInvalid) {
        runDoc_->AddMessage(index, FormatResourceMessage(problem, {name, stored}));
      } else if (problem > 0) {
        runDoc_->AddMessage(-1, FormatLineMessage(problem, name + " " + stored));
      }
    }
    ++matched;
  }
  return matched;
}

bool ZeltModifierRows::HasArchivedModifiers() {
  if (!db_.Schema().TableExists(zelt::kModifiers)) return false;
  return db_.QueryDouble("SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kItems) + " i, " +
                             db_.SqlTableName(zelt::kModifiers) +
                             " m WHERE i.ItemId = m.ItemId AND i.ExportId IN (SELECT ExportId FROM " +
                             db_.SqlTableName(zelt::kExport) + " WHERE ProjectId = ?)",
                         {IntParam(db_.ProjectRows().GetProjectId())}) != 0;
}

bool ZeltModifierRows::DeleteModifiers(const std::vector<int>& indexes) {
  if (modifierDoc_ == nullptr) return false;
  if (!db_.Schema().TableExists(zelt::kModifiers)) return true; // nothing stored
  const int projectId = db_.ProjectRows().GetProjectId();
  std::set<int> protectedIds;
  if (modifierDoc_->CollaborationType() != 0) {
    const std::vector<int> inactive = modifierDoc_->InactiveItems();
    // In a collaboration project the inactive items' ids are collected, and their rows survive
    // both kinds of delete below.
    protectedIds = db_.ItemRows().CollectItemIds(std::set<int>(inactive.begin(), inactive.end()));
  }
  // The temporary table is filled first because that call begins and commits transactions of its
  // own. It runs even with no protected ids, which clears the project's old list.
  if (!FillItemsTempTable(protectedIds) || !db_.BeginTransaction("Deleting modifier(s)")) return false;
  const std::string table = db_.SqlTableName(zelt::kModifiers);
  bool ok = false;
  // Any count other than one takes the project-wide branch, and the indexes themselves are then
  // not looked at: {4, 7} deletes the same rows as an empty list.
  if (indexes.size() != 1) {
    std::string sql = "DELETE FROM " + table + " WHERE ItemId IN (SELECT i.ItemId FROM " +
                      db_.SqlTableName(zelt::kExport) + " e, " + db_.SqlTableName(zelt::kItems) +
                      " i WHERE e.ProjectId = ? AND e.ExportId = i.ExportId)";
    std::vector<OdbcParam> params = {IntParam(projectId)};
    if (!protectedIds.empty()) {
      sql += " AND ItemId NOT IN (SELECT t.ItemId FROM " + db_.SqlTableName(zelt::kItemsTemp) +
             " t WHERE t.ProjectId = ?)";
      // The second placeholder takes the project id again, since the temporary table keeps rows
      // per project. Parameters must stay in the order of the question marks.
      params.push_back(IntParam(projectId));
    }
    ok = db_.ExecuteSql(sql, true, params);
  } else {
    const int id = db_.ItemRows().FindItemIdOfItem(indexes.front(), true);
    // An item without a stored id, or a protected one, stops before the DELETE runs. The
    // transaction is already open then, so this refusal also goes through the rollback below and
    // returns false.
    ok = id > 0 && !protectedIds.contains(id) &&
         db_.ExecuteSql("DELETE FROM " + table + " WHERE ItemId = ?", true, {IntParam(id)});
  }
  if (ok) return db_.CommitTransaction(false);
  db_.RollbackTable(zelt::kModifiers);
  return false;
}

} // namespace vantrel::data
