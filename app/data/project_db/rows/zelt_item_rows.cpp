// ZeltItemRows: item rows and archive item ids, and the matching of document items with the
// archive.
//
// An item row holds the item's key per input column ("ItemId<n>"), so the same series is
// recognised again whatever hierarchy the project uses. Every lookup joins the export
// records and keeps to the project's own rows.
#include "app/data/project_db/rows/zelt_item_rows.h"

#include <algorithm>

#include "app/core/utilities/script_line_helpers.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_keys.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/strings/string_ids.h"
#include "platform/text/text_case.h"

namespace vantrel::data {

namespace {

using platform::OdbcParam;

// A blank key, or the keyword that stands for one.
bool IsBlankKey(std::string_view key) { return key.empty() || platform::EqualsNoCase(key, "NULL"); }

// A key as its column keeps it: a blank key is SQL NULL, which the key conditions find with
// IS NULL.
OdbcParam KeyParam(const std::string& key) {
  return IsBlankKey(key) ? OdbcParam{platform::OdbcNull{}} : OdbcParam{key};
}

// "WHERE i.ItemId0 = ? AND ..." over the keys in key-column order, a blank key as IS NULL;
// the keys go to their markers, never into the text.
std::string KeyConditions(const std::vector<std::string>& keys, std::vector<OdbcParam>& params) {
  // A blank key adds text but no parameter, so markers and parameters stay in step. Keys {"A", "",
  // "C"} give "WHERE i.ItemId0 = ? AND i.ItemId1 IS NULL AND i.ItemId2 = ? " with two parameters.
  // With no keys the text is empty, and the callers then have to open the WHERE themselves.
  std::string text;
  for (std::size_t n = 0; n < keys.size(); ++n) {
    text += n == 0 ? "WHERE " : "AND ";
    text += "i." + ItemIdColumnName(static_cast<int>(n));
    // In SQL a comparison with NULL by "=" does not come out true, so a marker bound to NULL would
    // miss the very rows that store a blank key.
    if (IsBlankKey(keys[n])) {
      text += " IS NULL ";
    } else {
      text += " = ? ";
      params.emplace_back(keys[n]);
    }
  }
  return text;
}

std::string TrimBlanks(std::string text) {
  // For text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased. The next line then works on an empty string, which is harmless.
  text.erase(text.find_last_not_of(" \t\r\n") + 1);
  text.erase(0, text.find_first_not_of(" \t\r\n"));
  return text;
}

// The text without the white space of the script-line helpers around it.
std::string Trimmed(std::string_view text) { return std::string(app::TrimWhiteSpace(text)); }

} // namespace

ZeltItemRows::ZeltItemRows(CZeltDb& db)
    : db_(db),
      projectDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Project)),
      itemsDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Items)),
      exportDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Exports)),
      runDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Run)) {}

// The definition lists, level by level, the key column each level fills; the result is in column
// order. With definition {2, 0}, level keys {"East", "Shoe"} and three columns, column 0 finds its
// number at level 1 and takes "Shoe", column 1 is in no level and stays blank, and column 2 takes
// "East". An empty definition means level n fills column n.
bool CollectItemLevelKeys(const std::vector<int>& definition, const std::vector<std::string>& levelKeys,
                          int levelCount, std::vector<std::string>& columnKeys) {
  columnKeys.assign(static_cast<std::size_t>(std::max(levelCount, 0)), std::string());
  std::vector<int> sorted = definition;
  std::sort(sorted.begin(), sorted.end());
  // Two levels on one column would leave one key without a place, so the definition is refused.
  // Equal numbers are neighbours once sorted. The columns have been blanked by then, so the caller
  // gets no stale keys with the false result.
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;
  for (std::size_t column = 0; column < columnKeys.size(); ++column) {
    std::size_t level = column;
    if (!definition.empty()) {
      const auto found = std::find(definition.begin(), definition.end(), static_cast<int>(column));
      if (found == definition.end()) continue;
      level = static_cast<std::size_t>(found - definition.begin());
    }
    // A level the item does not reach, or one holding the keyword "NULL", leaves its column as an
    // empty string. Key lists can therefore be compared directly, without a second spelling of
    // blank.
    if (level < levelKeys.size() && !IsBlankKey(levelKeys[level])) columnKeys[column] = levelKeys[level];
  }
  return true;
}

// With inProject set, the statement must also read the export table under the alias e, since the
// text joins on it. The project marker stands last in the text, so its parameter has to be added
// after those of the keys.
std::string ZeltItemRows::FormatItemKeyCondition(const std::vector<std::string>& columnKeys, bool inProject,
                                                 int projectId, std::vector<OdbcParam>& params) {
  std::string conditions = KeyConditions(columnKeys, params);
  if (!inProject) return conditions;
  params.push_back(IntParam(projectId));
  return conditions + (conditions.empty() ? "WHERE " : "AND ") +
         "e.ExportId = i.ExportId AND e.ProjectId = ? ";
}

// Unlike the conditions, every key gets a marker here, and a blank one travels as a NULL
// parameter: three keys give "?, ?, ?" and three parameters. There is no trailing comma, so a
// caller adds a separator only when there are keys.
std::string ZeltItemRows::FormatItemKeyValues(const std::vector<std::string>& columnKeys,
                                              std::vector<OdbcParam>& params) {
  std::string text;
  for (std::size_t n = 0; n < columnKeys.size(); ++n) {
    text += n == 0 ? "?" : ", ?";
    params.push_back(KeyParam(columnKeys[n]));
  }
  return text;
}

// Each assignment ends in a comma, as in "ItemId0 = ?, ItemId1 = ?, ", so the caller must follow
// it with at least one more assignment. The parameters are appended to those already there, and
// earlier markers must have theirs in place first.
std::string ZeltItemRows::FormatItemKeyAssignments(const std::vector<std::string>& columnKeys,
                                                   std::vector<OdbcParam>& params) {
  std::string text;
  for (std::size_t n = 0; n < columnKeys.size(); ++n) {
    text += CZeltDb::ItemIdColumnName(static_cast<int>(n)) + " = ?, ";
    params.push_back(KeyParam(columnKeys[n]));
  }
  return text;
}

// Without the project condition the items table is read alone: a join without its
// condition would be a cross product.
int ZeltItemRows::FindItemIdWithKeys(const std::vector<std::string>& columnKeys, bool inProject,
                                     int projectId) {
  // MIN settles which row counts when several hold the same keys: the one with the lowest id,
  // whatever order the database reads them in.
  std::vector<OdbcParam> params;
  const std::string from = "SELECT MIN(i.ItemId) FROM " + db_.SqlTableName(zelt::kItems) + " i" +
                           (inProject ? ", " + db_.SqlTableName(zelt::kExport) + " e " : " ");
  return db_.QueryInt(from + FormatItemKeyCondition(columnKeys, inProject, projectId, params), params);
}

// The loaded items decide the number of key columns; a greatest depth of 2 means three columns,
// ItemId0 to ItemId2. Without items the open database is asked, and with neither the count is 0,
// which makes every key list empty.
int ZeltItemRows::ItemKeyCount() {
  if (itemsDoc_ != nullptr && itemsDoc_->ItemCount() > 0) return itemsDoc_->MaxDepth() + 1;
  return db_.Connection().IsOpen() ? db_.GetLevelCount() : 0;
}

// The insert and the lookup by index both take their keys from here, which is what lets a row
// written once be found again. It fails without a project document or when the hierarchy
// definition names a column twice.
bool ZeltItemRows::ItemColumnKeys(int index, std::vector<std::string>& columnKeys) {
  if (projectDoc_ == nullptr) return false;
  return CollectItemLevelKeys(projectDoc_->HierarchyDefinition(), itemsDoc_->ItemRecord(index).levelKeys,
                              ItemKeyCount(), columnKeys);
}

// A result of 0 also covers an item whose keys cannot be put into columns.
int ZeltItemRows::FindItemIdOfItem(int index, bool inProject) {
  std::vector<std::string> keys;
  if (!ItemColumnKeys(index, keys)) return 0;
  return FindItemIdWithKeys(keys, inProject, db_.ProjectId());
}

// A project id of 0 or less drops the project condition, and the search then runs over the item
// rows of all projects.
int ZeltItemRows::FindItemIdByKeys(const std::vector<std::string>& keys, int projectId) {
  return FindItemIdWithKeys(keys, projectId > 0, projectId);
}

// Without create this is a pure lookup. With it, the export comes first, then the transaction,
// then the row, because the row stores the id of the current export.
int ZeltItemRows::EnsureItem(int index, bool create, bool inProject, bool isGroup) {
  if (!create) return FindItemIdOfItem(index, inProject);
  if (db_.ExportId() <= 0) {
    const int origin = projectDoc_ != nullptr ? projectDoc_->ForecastOrigin() : 0;
    if (!db_.ProjectRows().AddExport(origin, "Export item defn. out of sequence", true)) return 0;
  }
  // A transaction is opened here only when none is running. Inside a caller's transaction the id
  // is returned as it is, and the commit or rollback stays with that caller.
  const bool own = db_.TransactionDepth() == 0;
  if (own && !db_.BeginTransaction("Create an item")) return 0;
  const int id = FindOrCreateItemRow(index, true, inProject, db_.ProjectId(), isGroup);
  if (!own) return id;
  if (id <= 0) {
    db_.RollbackTable(zelt::kItems);
    return 0;
  }
  // The id is handed out only once the commit has succeeded; otherwise the caller gets 0, as for a
  // row that could not be made.
  return db_.CommitTransaction(false) ? id : 0;
}

// The cheapest source comes first: the id the document item already carries, then a row with the
// same keys, and a new row last. Searching before inserting keeps a second row from being made for
// a series the archive already knows.
int ZeltItemRows::FindOrCreateItemRow(int index, bool create, bool inProject, int projectId, bool isGroup) {
  if (itemsDoc_ == nullptr) return 0;
  const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
  if (item.archiveItemId > 0) return item.archiveItemId;
  std::vector<std::string> keys;
  if (!ItemColumnKeys(index, keys)) return 0;
  int id = FindItemIdWithKeys(keys, inProject, projectId);
  if (id < 1) {
    if (!create) return 0;
    const int newId = db_.NextId("ItemId", zelt::kItems);
    if (!InsertItemRow(index, newId, isGroup ? 1 : 0,
                       GetRowTypeArchiveId(item.rowTypeCode, item.rowTypeIndex)))
      return 0;
    id = newId;
  }
  itemsDoc_->SetArchiveItemId(index, id);
  // An index already mapped to this id stays, so when two document items resolve to the same row
  // the first one keeps the entry. InsertItemRow, by contrast, overwrites it.
  itemIndexByItemId_.emplace(id, index);
  return id;
}

// Writes the row under the current export with the id the caller has drawn. The item's archive id
// is cleared first and set again only after the statement succeeds, so a failed insert leaves the
// item marked as having no row.
bool ZeltItemRows::InsertItemRow(int index, int itemId, int itemType, int extTypeId) {
  if (itemsDoc_ == nullptr) return false;
  itemsDoc_->SetArchiveItemId(index, 0);
  const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
  std::vector<std::string> keys;
  if (!ItemColumnKeys(index, keys)) return false;
  // The column list is built for exactly as many key columns as there are keys, so that it matches
  // the markers written below.
  std::vector<SqlColumnDef> columns;
  ZeltSchema::GetTableColumns(db_.Document(), db_.GetDbmsKind(), zelt::kItems, static_cast<int>(keys.size()),
                              columns);
  // The two row type columns are filled for active items of kind 1; every other item gets NULL in
  // both.
  const bool activeEndItem = item.kind == 1 && item.active;
  const OdbcParam none = platform::OdbcNull{4};
  std::vector<OdbcParam> params = {IntParam(itemId), IntParam(db_.ExportId())};
  std::string sql = "INSERT INTO " + db_.SqlTableName(zelt::kItems) + " (" + FormatColumnList(columns, "") +
                    ") VALUES (?, ?, " + FormatItemKeyValues(keys, params);
  // The order here must follow the table's column order. With three keys the row has 14 columns:
  // two ids, three keys and nine more, of which 'Y' is a literal, so 13 parameters are bound.
  sql += std::string(keys.empty() ? "" : ", ") + "?, ?, ?, ?, ?, ?, 'Y', ?, ?)";
  params.insert(params.end(), {item.description, IntParam(item.startYear), IntParam(item.startPeriod),
                               IntParam(item.periodsPerYear), IntParam(item.periodsPerCycle),
                               IntParam(itemType), activeEndItem ? IntParam(item.rowTypeCode) : none,
                               activeEndItem ? IntParam(extTypeId) : none});
  const bool ok = db_.ExecuteSql(sql, true, params);
  if (ok) {
    itemsDoc_->SetArchiveItemId(index, itemId);
    itemIndexByItemId_[itemId] = index;
  }
  return ok;
}

// Builds the same row as InsertItemRow but executes nothing and leaves the document alone; the
// caller gets the columns and their values side by side. The active flag is a value here, not a
// literal, so that each column has its entry.
bool ZeltItemRows::NewItemRowValues(int index, int itemId, int itemType, int extTypeId,
                                    std::vector<SqlColumnDef>& columns, std::vector<OdbcParam>& values) {
  if (itemsDoc_ == nullptr) return false;
  const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
  std::vector<std::string> keys;
  if (!ItemColumnKeys(index, keys)) return false;
  columns.clear();
  ZeltSchema::GetTableColumns(db_.Document(), db_.GetDbmsKind(), zelt::kItems, static_cast<int>(keys.size()),
                              columns);
  const bool activeEndItem = item.kind == 1 && item.active;
  const OdbcParam none = platform::OdbcNull{4};
  values = {IntParam(itemId), IntParam(db_.ExportId())};
  // Called for the values it appends; the marker text it returns is not needed here.
  FormatItemKeyValues(keys, values);
  values.insert(
      values.end(),
      {item.description, IntParam(item.startYear), IntParam(item.startPeriod), IntParam(item.periodsPerYear),
       IntParam(item.periodsPerCycle), IntParam(itemType), std::string("Y"),
       activeEndItem ? IntParam(item.rowTypeCode) : none, activeEndItem ? IntParam(extTypeId) : none});
  // Guards the pairing of columns and values: with three keys both sides must hold 14 entries, and
  // a schema with another column makes this false.
  return values.size() == columns.size();
}

// A row that cannot be written gives 0: no caller may use the id it would have had.
int ZeltItemRows::EnsureItemByKeys(const std::vector<std::string>& keys, int projectId, int itemType) {
  const int found = FindItemIdByKeys(keys, projectId);
  if (found != 0) return found;
  const int id = db_.NextId("ItemId", zelt::kItems);
  // The row is given as many keys as the database has levels: missing ones stay blank and are
  // stored as NULL, and surplus ones are dropped.
  std::vector<std::string> columnKeys(static_cast<std::size_t>(db_.LevelCount()));
  for (std::size_t n = 0; n < columnKeys.size() && n < keys.size(); ++n) columnKeys[n] = keys[n];
  std::vector<SqlColumnDef> columns;
  db_.Schema().GetColumns(zelt::kItems, columns);
  std::vector<OdbcParam> params = {IntParam(id), IntParam(db_.ExportId())};
  std::string sql = "INSERT INTO " + db_.SqlTableName(zelt::kItems) + " (" + FormatColumnList(columns, "") +
                    ") VALUES (?, ?, " + FormatItemKeyValues(columnKeys, params);
  sql +=
      std::string(columnKeys.empty() ? "" : ", ") + "'Multi-hierarchy item', ?, ?, ?, ?, ?, 'Y', NULL, NULL)";
  const int year = projectDoc_ != nullptr ? projectDoc_->FirstHistoricYear() : 0;
  const int period = projectDoc_ != nullptr ? projectDoc_->FirstHistoricPeriod() : 0;
  const int ppy = projectDoc_ != nullptr ? projectDoc_->PeriodsPerYear() : 0;
  // There is no document item to describe the series, so the start comes from the project's first
  // historic period, and the periods per year also serve as the periods per cycle. Without a
  // project document all of these are 0.
  params.insert(params.end(),
                {IntParam(year), IntParam(period), IntParam(ppy), IntParam(ppy), IntParam(itemType)});
  const bool ok = db_.ExecuteSql(sql, true, params);
  return ok ? id : 0;
}

int ZeltItemRows::GetOrCreateItemId(int index) {
  if (itemsDoc_ == nullptr) return 0;
  const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
  if (item.archiveItemId > 0) return item.archiveItemId;
  // An active item of kind 3 is created as a group, which InsertItemRow receives as item type 1;
  // any other item gets type 0. SetItemTypeInactive later selects rows by this type.
  const int id = EnsureItem(index, true, true, item.kind == 3 && item.active);
  if (id > 0) itemsDoc_->SetArchiveItemId(index, id);
  return id;
}

// This is more than a read: an item without a row gets one created. Items that yield no id are
// left out and equal ids merge, so the result can be smaller than the set of indexes.
std::set<int> ZeltItemRows::CollectItemIds(const std::set<int>& indexes) {
  std::set<int> ids;
  for (const int index : indexes) {
    const int id = GetOrCreateItemId(index);
    if (id > 0) ids.insert(id);
  }
  return ids;
}

void ZeltItemRows::BuildItemIndexMap() {
  itemIndexByItemId_.clear();
  const int count = itemsDoc_ != nullptr ? itemsDoc_->ItemCount() : 0;
  for (int index = 0; index < count; ++index) {
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    // If two qualifying items carry the same archive id, the one with the higher index takes the
    // entry.
    if (item.active && (item.kind == 1 || item.kind == 3) && !item.excluded && item.archiveItemId > 0)
      itemIndexByItemId_[item.archiveItemId] = index;
  }
}

// Only an empty map is built here. After archive ids have changed, BuildItemIndexMap is the call
// that refreshes it.
void ZeltItemRows::EnsureItemIndexMap() {
  if (itemIndexByItemId_.empty()) BuildItemIndexMap();
}

// The map answers first. On a miss, and unless mapOnly is set, the row's keys are read from the
// archive and the document is searched for them, which costs a query per call. A row that cannot
// be found gives -1.
int ZeltItemRows::FindItemIndex(int itemId, bool mapOnly) {
  const auto found = itemIndexByItemId_.find(itemId);
  if (found != itemIndexByItemId_.end()) return found->second;
  if (mapOnly || projectDoc_ == nullptr) return -1;
  std::vector<std::string> values;
  if (!ReadItemRow(itemId, values) || values.empty()) return -1;
  std::vector<std::string> levelKeys;
  // The row holds its keys by column while the document is searched by level, so the hierarchy
  // definition has to translate between them.
  LevelKeysFromBaseValues(projectDoc_->HierarchyDefinition(), values, levelKeys);
  return itemsDoc_->FindItemByPath(levelKeys);
}

// A blank key must be blank in the other project too: it names a group, not any item.
int ZeltItemRows::CountItemInOtherProjects(int itemId) {
  std::vector<std::string> values;
  if (!ReadItemRow(itemId, values) || values.empty()) return 0;
  const std::string items = db_.SqlTableName(zelt::kItems);
  const std::string exports = db_.SqlTableName(zelt::kExport);
  const int project = db_.QueryInt("SELECT e.ProjectId FROM " + items + " i, " + exports +
                                       " e WHERE i.ExportId = e.ExportId AND i.ItemId = ?",
                                   {IntParam(itemId)});
  std::vector<OdbcParam> params;
  // The key markers come before the project marker in the statement, so their parameters must be
  // added first.
  const std::string conditions = KeyConditions(values, params);
  params.push_back(IntParam(project));
  return db_.QueryInt("SELECT COUNT(*) FROM " + items + " i, " + exports + " e " + conditions +
                          (conditions.empty() ? "WHERE " : "AND ") +
                          "i.ExportId = e.ExportId AND e.ProjectId <> ?",
                      params);
}

bool ZeltItemRows::MatchItemsToArchive(bool report) {
  return MatchDocumentItems(db_.Document(), db_, report);
}

// One query loads the project's rows into a map by key, and the document items are then matched in
// memory, avoiding a query per item. False means no document or a failed query; items without a
// match do not make it fail.
bool ZeltItemRows::MatchDocumentItems(const ZeltDbDocument* document, CZeltDb& db, bool report) {
  if (document == nullptr) return false;
  // The same count shapes the keys read from the rows and those built from the items. Lists of
  // different length would never be equal in the map.
  const int count = db.ItemRows().ItemKeyCount();
  std::string sql = "SELECT ";
  for (int n = 0; n < count; ++n) sql += "i." + CZeltDb::ItemIdColumnName(n) + ", ";
  sql += "i.ItemId FROM " + db.SqlTableName(zelt::kItems) + " i, " + db.SqlTableName(zelt::kExport) +
         " e WHERE i.ExportId = e.ExportId AND e.ProjectId = ?";
  SqlQuery query(db.Connection());
  if (!query.Execute(sql, false, {IntParam(db.ProjectId())})) return false;
  // Keys in column order, as the rows store them; CHAR values lose the blanks they are
  // padded with.
  std::map<std::vector<std::string>, int> ids;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    std::vector<std::string> keys;
    for (std::size_t n = 0; n < static_cast<std::size_t>(count); ++n)
      keys.push_back(CZeltDb::GetCharText(query, row, n));
    // Should two rows of the project share their keys, the one read last is kept.
    ids[keys] = query.GetInt(row, static_cast<std::size_t>(count));
  }
  std::set<int> used;
  const std::vector<int> definition = document->Project().HierarchyDefinition();
  for (int index = 0; index < document->Items().ItemCount(); ++index) {
    const ZeltItemRecord item = document->Items().ItemRecord(index);
    const bool candidate = item.active && (item.kind == 1 || item.kind == 3) && !item.excluded;
    if (!candidate || item.archiveItemId != 0) {
      // An id the document already holds counts as used even if the item is inactive or excluded,
      // so its row is not reported below as lacking input data.
      if (item.archiveItemId != 0) used.insert(item.archiveItemId);
      continue;
    }
    std::vector<std::string> keys;
    const bool usable = CollectItemLevelKeys(definition, item.levelKeys, count, keys);
    const auto found = usable ? ids.find(keys) : ids.end();
    if (found != ids.end() && found->second != 0) {
      document->Items().SetArchiveItemId(index, found->second);
      // Matched groups are not noted as used; the report below passes over rows with a blank key
      // anyway.
      if (item.kind == 1) used.insert(found->second);
    } else if (report && item.kind == 1 && !item.levelKeys.empty() && item.historyLength >= 2) {
      document->Run().AddMessage(
          index, FormatResourceMessage(platform::kIdsNewItemWithHistory, {FormatItemPath(item.levelKeys)}));
    }
  }
  if (report) {
    for (const auto& [keys, id] : ids) {
      // A row with a blank key, such as {"A", ""}, stands for a group, and no input data is
      // expected for it. Only rows with every key filled are reported.
      const bool complete =
          std::none_of(keys.begin(), keys.end(), [](const std::string& k) { return k.empty(); });
      if (complete && used.count(id) == 0)
        document->Run().AddMessage(
            -1, FormatResourceMessage(platform::kIdsNoInputDataFor, {FormatItemPath(keys)}));
    }
  }
  return true;
}

// Returns the number of key sets that active rows of one project share; three rows with the same
// keys count as one set. The output describes just the last set found: the project title, then its
// keys. A missing table or a failed query also gives 0.
int ZeltItemRows::FindDuplicateItemKeys(std::vector<std::string>& out) {
  out.clear();
  if (!db_.Schema().TableExists(zelt::kItems)) return 0;
  const int levels = db_.GetLevelCount();
  std::string group = "e.ProjectId";
  for (int n = 0; n < levels; ++n) group += ", i." + CZeltDb::ItemIdColumnName(n);
  SqlQuery query(db_.Connection());
  const std::string sql = "SELECT COUNT(*), " + group + " FROM " + db_.SqlTableName(zelt::kItems) + " i, " +
                          db_.SqlTableName(zelt::kExport) +
                          " e WHERE i.ExportId = e.ExportId AND i.Active = 'Y' GROUP BY " + group;
  if (!query.Execute(sql, false)) return 0;
  int found = 0;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    if (query.GetInt(row, 0) <= 1) continue;
    ++found;
    out.clear();
    out.push_back(db_.ProjectRows().GetProjectTitle(query.GetInt(row, 1)));
    // Columns 0 and 1 are the count and the project id, so the keys start at column 2.
    for (std::size_t n = 0; n < static_cast<std::size_t>(levels); ++n)
      out.push_back(TrimBlanks(query.GetText(row, n + 2)));
  }
  return found;
}

// Only the project's own rows change: other projects keep their flags.
bool ZeltItemRows::SetItemTypeInactive(int itemType) {
  if (!db_.BeginTransaction("Bulk set items active status")) return false;
  const bool ok = db_.ExecuteSql(
      "UPDATE " + db_.SqlTableName(zelt::kItems) + " SET Active = 'N' WHERE ItemType = ? AND " +
          "ExportId IN (SELECT ExportId FROM " + db_.SqlTableName(zelt::kExport) + " WHERE ProjectId = ?)",
      true, {IntParam(itemType), IntParam(db_.ProjectRows().GetProjectId())});
  if (!ok) {
    db_.RollbackTransaction(db_.SqlTableName(zelt::kItems));
    return false;
  }
  return db_.CommitTransaction(false);
}

bool ZeltItemRows::SetItemsActive(const std::vector<int>& indexes) {
  if (indexes.empty()) return true;
  if (itemsDoc_ == nullptr || !db_.BeginTransaction("Individually set items active status")) return false;
  std::vector<platform::OdbcParam> ids;
  for (const int index : indexes) {
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    // Excluded items and items without a row are passed over, so their flag stays as it was before
    // the call.
    if (!item.excluded && item.archiveItemId > 0) ids.emplace_back(std::int64_t{item.archiveItemId});
  }
  // Many ids to a statement: a nightly save sets every end item, and one statement per item
  // made this step take seconds. Only the project's own rows: another project's flags are
  // its own.
  constexpr std::size_t kIdsPerStatement = 500;
  // With 1200 ids this runs three times, for 500, 500 and 200 ids. All runs share one transaction,
  // so a failure in the last one also takes back the first two.
  for (std::size_t first = 0; first < ids.size(); first += kIdsPerStatement) {
    const std::size_t count = std::min(kIdsPerStatement, ids.size() - first);
    std::string markers = "?";
    for (std::size_t n = 1; n < count; ++n) markers += ", ?";
    const std::vector<platform::OdbcParam> chunk(ids.begin() + static_cast<std::ptrdiff_t>(first),
                                                 ids.begin() + static_cast<std::ptrdiff_t>(first + count));
    if (!db_.ExecuteSql("UPDATE " + db_.SqlTableName(zelt::kItems) + " SET Active = 'Y' WHERE ItemId IN (" +
                            markers + ") AND " + db_.ProjectRows().ProjectExportList(),
                        true, chunk)) {
      db_.RollbackTransaction(db_.SqlTableName(zelt::kItems));
      return false;
    }
  }
  return db_.CommitTransaction(false);
}

// Modes other than 2 and 4 change nothing. Each type is switched off as a whole before the
// document's items are switched on; the reverse order would leave everything inactive. Mode 2
// handles groups as well, kind 3 in the document being type 1 in the table, while kind 1 is type
// 0.
bool ZeltItemRows::RefreshItemsActiveStatus(int mode) {
  if (mode != 2 && mode != 4) return true;
  const auto itemsOfKind = [this](int kind) {
    std::vector<int> indexes;
    const int count = itemsDoc_ != nullptr ? itemsDoc_->ItemCount() : 0;
    for (int index = 0; index < count; ++index) {
      if (itemsDoc_->ItemRecord(index).kind == kind) indexes.push_back(index);
    }
    return indexes;
  };
  if (mode == 2) {
    SetItemTypeInactive(1);
    SetItemsActive(itemsOfKind(3));
  }
  SetItemTypeInactive(0);
  SetItemsActive(itemsOfKind(1));
  return true;
}

// ---- archive item keys and value text ----

bool ZeltItemRows::ReadItemExportHeader(int index, bool helper, ZeltExportHeader& header) {
  // An index out of range, or a record without an archive id, leaves this at 0 and ends in false
  // below. The header is filled only after all checks have passed, so a false result leaves the
  // caller's header untouched.
  int archiveId = 0;
  if (helper) {
    const ZeltStructureDocument* structure = DocumentPart(db_.Document(), &ZeltDbDocument::Structure);
    if (structure != nullptr && index >= 0 && index < structure->HelperCount())
      archiveId = structure->HelperRecord(index).archiveId;
  } else if (itemsDoc_ != nullptr && index >= 0 && index < itemsDoc_->ItemCount()) {
    archiveId = itemsDoc_->ItemRecord(index).archiveItemId;
  }
  const int table = helper ? zelt::kHelpers : zelt::kItems;
  if (archiveId <= 0 || !db_.Schema().TableExists(table) || !db_.Schema().TableExists(zelt::kExport))
    return false;
  const int exportId = db_.QueryInt("SELECT ExportId FROM " + db_.SqlTableName(table) + " WHERE " +
                                        (helper ? "HelperId" : "ItemId") + " = ?",
                                    {IntParam(archiveId)});
  if (exportId <= 0) return false;
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT ExportComment, Abs_Period_Orig, Last_Updated, Last_User FROM " +
                         db_.SqlTableName(zelt::kExport) + " WHERE ExportId = ?",
                     true, {IntParam(exportId)}) ||
      RefuseRowsOutsideCalendar(db_, query, zelt::kExport) > 0 || query.RowCount() == 0)
    return false;
  // The user column is of fixed width.
  header.comment = TrimBlanks(query.GetText(0, 0));
  header.origin = query.GetInt(0, 1);
  header.time = DBVariantToOleDateTime(query.GetValue(0, 2));
  header.user = TrimBlanks(query.GetText(0, 3));
  return true;
}

// Finding no row is not a failure: the result is true with an empty list, which is why the callers
// test both.
bool ZeltItemRows::ReadItemRow(int itemId, std::vector<std::string>& baseValues) {
  baseValues.clear();
  std::vector<SqlColumnDef> columns;
  db_.Schema().GetColumns(zelt::kItems, columns);
  SqlQuery query(db_.Connection());
  const std::string sql = "SELECT " + FormatColumnList(columns, "") + " FROM " +
                          db_.SqlTableName(zelt::kItems) + " WHERE ItemId = ?";
  if (!query.Execute(sql, false, {IntParam(itemId)})) return false;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    // The item id and the export id come first in the column list, so key n stands at column n +
    // 2.
    for (std::size_t n = 0; n < static_cast<std::size_t>(db_.LevelCount()); ++n)
      baseValues.push_back(TrimBlanks(query.GetText(row, n + 2)));
  }
  return true;
}

std::string ZeltItemRows::FormatItemIdColumnList(bool prefix) {
  std::string text;
  for (int level = 0; level < ItemKeyCount(); ++level) {
    text += (level == 0 ? "" : ", ") + std::string(prefix ? "i." : "") + CZeltDb::ItemIdColumnName(level);
  }
  return text;
}

// Narrower than the matching with the archive, which also accepts items of kind 3.
bool ZeltItemRows::ItemQualifies(int index) const {
  const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
  return item.active && item.kind == 1 && !item.excluded;
}

std::vector<std::string> ZeltItemRows::ReadLevelKeys(const SqlQuery& query, std::size_t row,
                                                     std::size_t count) const {
  const std::string nullToken = projectDoc_ != nullptr ? projectDoc_->NullOutputToken() : std::string();
  std::vector<std::string> keys;
  for (std::size_t n = 0; n < count && n < query.ColumnCount(); ++n) {
    const std::string value = TrimBlanks(query.GetText(row, n));
    // Three spellings of a blank key, an empty text, "NULL" in any case and the project's own
    // token, become the one word "NULL". The result can be shorter than asked for, since it stops
    // at the columns the query has.
    const bool null = value.empty() || platform::EqualsNoCase(value, "NULL") ||
                      (!nullToken.empty() && platform::EqualsNoCase(value, nullToken));
    keys.push_back(null ? "NULL" : value);
  }
  return keys;
}

// Entries are added to what the map already holds. No project condition is applied, so the end
// items of all exports are read, and for equal keys the row read last stays.
bool ZeltItemRows::ReadEndItemKeyMap(ItemKeyMap& map, bool activeOnly) {
  const int levels = db_.LevelCount();
  std::string sql = "SELECT ";
  for (int n = 0; n < levels; ++n) sql += CZeltDb::ItemIdColumnName(n) + ", ";
  sql += "ItemId FROM " + db_.SqlTableName(zelt::kItems) + " WHERE ItemType = 0";
  if (activeOnly) sql += " AND Active = 'Y'";
  SqlQuery query(db_.Connection());
  if (!query.Execute(sql, true)) return false;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    std::vector<std::string> key;
    for (int n = 0; n < levels; ++n) key.push_back(Trimmed(query.GetText(row, static_cast<std::size_t>(n))));
    map[key] = query.GetInt(row, static_cast<std::size_t>(levels));
  }
  return true;
}

// Differs from ReadItemRow in its result: a missing row gives false here, and the caller's values
// then keep their old content. The item id is selected first, so key n is read from column n + 1.
bool ZeltItemRows::ReadItemKeyValues(int itemId, std::vector<std::string>& values) {
  std::string sql = "SELECT ItemId, ";
  for (int n = 0; n < db_.LevelCount(); ++n) sql += CZeltDb::ItemIdColumnName(n) + ", ";
  sql += "Description FROM " + db_.SqlTableName(zelt::kItems) + " WHERE ItemId = ?";
  SqlQuery query(db_.Connection());
  if (!query.Execute(sql, true, {IntParam(itemId)})) return false;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    values.clear();
    for (int n = 0; n < db_.LevelCount(); ++n) {
      values.push_back(Trimmed(query.GetText(row, static_cast<std::size_t>(n) + 1)));
    }
  }
  return query.RowCount() > 0;
}

} // namespace vantrel::data
