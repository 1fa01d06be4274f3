// ZeltItemRows: the item rows of a project database and the archive ids of the document's
// items: finding and making rows by the items' keys, matching the document's items with the
// archive, the items' active flags, the rows of new items and row types, and reading keys
// back from result rows.
//
// An item row holds the item's key per input column ("ItemId<n>"), so the same series is
// recognised again whatever hierarchy the project uses. Every lookup joins the export
// records and keeps to the project's own rows.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/odbc/odbc_types.h"
#include "platform/time/ole_date.h"

namespace vantrel::data {

class CZeltDb;
class SqlQuery;
struct SqlColumnDef;
class ZeltDbDocument;
class ZeltExportDocument;
class ZeltItemsDocument;
class ZeltProjectDocument;
class ZeltRunDocument;

// The export record an archive row was written under, as the grid shows it for an item.
struct ZeltExportHeader {
  std::string comment;
  int origin = 0; // absolute period
  platform::OleDate time;
  std::string user;
};

class ZeltItemRows {
 public:
  explicit ZeltItemRows(CZeltDb& db);
  ZeltItemRows(const ZeltItemRows&) = delete;
  ZeltItemRows& operator=(const ZeltItemRows&) = delete;

  // ---- item rows and archive item ids ----
  // The key columns the item rows use: the document's depth + 1 when it has items, else the
  // database's level count.
  int ItemKeyCount();
  int GetOrCreateItemId(int index);
  int EnsureItem(int index, bool create, bool inProject, bool isGroup);
  int FindOrCreateItemRow(int index, bool create, bool inProject, int projectId, bool isGroup);
  int FindItemIdOfItem(int index, bool inProject);
  [[nodiscard]] bool InsertItemRow(int index, int itemId, int itemType, int extTypeId);
  // The columns of the item table and the values of the item's new row in them, as
  // InsertItemRow writes it; false when the item's keys cannot be made.
  bool NewItemRowValues(int index, int itemId, int itemType, int extTypeId,
                        std::vector<SqlColumnDef>& columns, std::vector<platform::OdbcParam>& values);
  int EnsureItemByKeys(const std::vector<std::string>& keys, int projectId, int itemType);
  int FindItemIdByKeys(const std::vector<std::string>& keys, int projectId);
  std::set<int> CollectItemIds(const std::set<int>& indexes);
  // Whether the document item is an active end item the project exports.
  bool ItemQualifies(int index) const;
  // The map from archive item id to document item index.
  void BuildItemIndexMap();
  const std::map<int, int>& ItemIndexMap() const { return itemIndexByItemId_; }
  // Builds the map when it is still empty.
  void EnsureItemIndexMap();
  // Notes an item found or made, and forgets an item row deleted.
  void RememberItemIndex(int itemId, int index) { itemIndexByItemId_[itemId] = index; }
  void ForgetItemIndex(int itemId) { itemIndexByItemId_.erase(itemId); }
  int FindItemIndex(int itemId, bool mapOnly);
  int CountItemInOtherProjects(int itemId);
  bool MatchItemsToArchive(bool report);
  static bool MatchDocumentItems(const ZeltDbDocument* document, CZeltDb& db, bool report);
  // The number of key vectors held by more than one active row of a project; `out` holds the
  // project title and keys of the last of them.
  int FindDuplicateItemKeys(std::vector<std::string>& out);
  bool SetItemTypeInactive(int itemType);
  bool SetItemsActive(const std::vector<int>& indexes);
  bool RefreshItemsActiveStatus(int mode);
  // Statement parts over the keys in key-column order, each key bound to a marker (appended
  // to params), never written into the text: "WHERE i.ItemId<n> = ? ..." (IS NULL for a
  // blank key), with inProject the join to the project's export records ("e"); and the keys'
  // markers of a VALUES list (a blank key binds NULL).
  static std::string FormatItemKeyCondition(const std::vector<std::string>& columnKeys, bool inProject,
                                            int projectId, std::vector<platform::OdbcParam>& params);
  static std::string FormatItemKeyValues(const std::vector<std::string>& columnKeys,
                                         std::vector<platform::OdbcParam>& params);
  // "ItemId0 = ?, ItemId1 = ?, " over the keys, bound as FormatItemKeyValues binds them.
  static std::string FormatItemKeyAssignments(const std::vector<std::string>& columnKeys,
                                              std::vector<platform::OdbcParam>& params);
  // The stored type id of the document's row an item takes its baseline from: the
  // external-data (kind 3) or calculated (4) type of the row's name; 0 for other kinds, a
  // row without a stored type, or no row.
  int GetRowTypeArchiveId(int rowKind, int rowIndex);
  // The lowest item id with the keys; within the project's export records when inProject.
  int FindItemIdWithKeys(const std::vector<std::string>& columnKeys, bool inProject, int projectId);
  // The item's keys in key-column order; false when its definition is refused.
  bool ItemColumnKeys(int index, std::vector<std::string>& columnKeys);
  // "i.ItemId0, i.ItemId1, ..." (without the "i." unless prefix) over the key columns.
  std::string FormatItemIdColumnList(bool prefix);

  // ---- new item rows and row-type ids ----
  // Rows for the listed active end items without archive id; the others go to `others`.
  [[nodiscard]] bool InsertNewItemRows(const std::vector<int>& items, std::vector<int>& others);
  // Document row-type index -> archive type id, for the external-data and calculated types
  // whose names the document knows (entries added or overwritten).
  void MapTypeIdsByRowIndex(std::map<int, int>& external, std::map<int, int>& calculated);
  // Type id -> name (Description) of a types table (25, 27, 98 or 102); false when the table
  // is incomplete or cannot be read. A missing table reads as empty.
  bool ReadTypeTable(int tableId, std::map<int, std::string>& names);

  // ---- item rows read back ----
  // Which export wrote the archive row of a main item (or, with `helper`, of a helper
  // series): that export's comment, origin, time and user. False when the item has no
  // archive row, the row names no export, or the export cannot be read.
  bool ReadItemExportHeader(int index, bool helper, ZeltExportHeader& header);
  bool ReadItemRow(int itemId, std::vector<std::string>& baseValues);
  // Item key map: trimmed level values of an item row -> its ItemId.
  using ItemKeyMap = std::map<std::vector<std::string>, int>;
  bool ReadEndItemKeyMap(ItemKeyMap& map, bool activeOnly);
  bool ReadItemKeyValues(int itemId, std::vector<std::string>& values);
  // The first `count` values of a result row as level keys: trimmed, and blanks, "NULL" in
  // any case and the project's null token as "NULL".
  std::vector<std::string> ReadLevelKeys(const SqlQuery& query, std::size_t row, std::size_t count) const;

 private:
  CZeltDb& db_;
  const ZeltProjectDocument* projectDoc_;
  const ZeltItemsDocument* itemsDoc_;
  const ZeltExportDocument* exportDoc_;
  const ZeltRunDocument* runDoc_;
  std::map<int, int> itemIndexByItemId_;
};

} // namespace vantrel::data
