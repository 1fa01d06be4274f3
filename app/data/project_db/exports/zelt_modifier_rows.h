// ZeltModifierRows: the items' stored modifier texts: one ZELT_Modifiers row per item of
// the project with its latest text, kept in line with the items by insert, update and
// delete, read back by level keys and given back to the document's items; and the
// project's temporary item list the modifier statements join.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::data {

class CZeltDb;
class ZeltItemsDocument;
class ZeltModifierDocument;
class ZeltProjectDocument;
class ZeltRunDocument;

class ZeltModifierRows {
 public:
  explicit ZeltModifierRows(CZeltDb& db);
  ZeltModifierRows(const ZeltModifierRows&) = delete;
  ZeltModifierRows& operator=(const ZeltModifierRows&) = delete;

  // ---- writing ----
  // Brings the project's stored modifier rows of the items in line with their texts:
  // insert, update, delete, or nothing when equal ignoring case. Safe on a forecast worker
  // under the caller's lock: its statements are locals.
  [[nodiscard]] bool WriteModifiers(const std::vector<int>& items, int mode);
  // The export step of the listed items' modifiers, and of one item's.
  [[nodiscard]] bool ExportItemModifiers(const std::vector<int>& items, int mode);
  [[nodiscard]] bool ExportModifiersOfItem(int index);
  // Every main item with a modifier text or an archive row, so removed texts lose their
  // stored rows too.
  [[nodiscard]] bool ExportAllModifiers();
  // One item's stored modifiers, or (none or several listed) the project's, less the rows
  // of inactive items in a collaboration project.
  [[nodiscard]] bool DeleteModifiers(const std::vector<int>& indexes);
  // The temporary item list of the project (ZELT_Items_Temp): the project's rows replaced
  // by one row per id. From document items, optionally making the missing item rows.
  [[nodiscard]] bool FillItemsTempTable(const std::set<int>& itemIds);
  [[nodiscard]] bool FillItemsTempTableFromItems(const std::set<int>& indexes, bool create);

  // ---- reading ----
  // Whether the tables an archive read needs are there and as defined.
  bool CheckModifierTables();
  // Gives the document's items the project's stored texts. Two rows for one item are a
  // conflict (34121 per item): then no item changes and the result is false.
  bool RestoreModifiers();
  // Stored modifier texts by level keys: of a named table (a plain name) or, with an empty
  // name, of ZELT_Modifiers (the project's only with the flag). A later row wins.
  bool ReadModifiersByPath(std::string_view tableName, std::map<std::vector<std::string>, std::string>& map,
                           bool projectOnly);
  bool ReadProjectModifiersByPath(std::map<std::vector<std::string>, std::string>& map, bool projectOnly);
  // Applies the project's stored texts that differ from the items' own; the rows matched.
  int ApplyArchivedModifiers(int& rowCount);
  bool HasArchivedModifiers();

 private:
  CZeltDb& db_;
  const ZeltProjectDocument* projectDoc_;
  const ZeltItemsDocument* itemsDoc_;
  const ZeltRunDocument* runDoc_;
  const ZeltModifierDocument* modifierDoc_;
};

} // namespace vantrel::data
