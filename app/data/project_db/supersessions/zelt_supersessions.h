// ZeltSupersessions: product mappings in the supersession tables and the remapped history
// of their targets: written from the document's mappings, read back by item or by level
// keys (also from another project's database), and reset for one item or the project.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/items/product_mapping.h"

namespace vantrel::data {

class CZeltDb;
class ZeltItemsDocument;
class ZeltProjectDocument;

class ZeltSupersessions {
 public:
  explicit ZeltSupersessions(CZeltDb& db);
  ZeltSupersessions(const ZeltSupersessions&) = delete;
  ZeltSupersessions& operator=(const ZeltSupersessions&) = delete;

  // Remapped history of one target: values by absolute period and the supersession's text.
  struct MappedHistoryEntry {
    std::map<int, double> values;
    std::string text;
  };
  // Writes the mappings (sources keyed by document item index): a target that already has a
  // supersession keeps its number and row; its listed sources (all of them when the record
  // replaces earlier sources) and its history are rewritten. In its own transaction unless
  // the caller holds one; the first failing statement ends the export with false.
  bool ExportSupersessions(const std::vector<ProductMapping>& mappings, bool inCallerTransaction);
  // The same in a transaction of its own, committed or rolled back as a whole.
  bool ExportProductMapping(const std::vector<ProductMapping>& mappings);
  // The largest value of a schema column of the table; 0 when the table is empty, the
  // column is not one of the table's or the query fails.
  int GetMaxValue(int tableId, std::string_view column);
  // By document item index (targets not found gather under -1).
  bool ReadMappedHistory(std::map<int, MappedHistoryEntry>& out);
  // By the document items' level keys (targets not found are left out).
  bool ReadMappedHistoryByPath(std::map<std::vector<std::string>, MappedHistoryEntry>& out);
  // Another project's database, opened without a document (CZeltDb(nullptr)): every stored
  // target's history from firstPeriod on, keyed by the level keys its Items row stores
  // (groups' lower levels "NULL" as stored). Rules as ReadMappedHistory (-9999, period <= 0,
  // target id <= 0 skipped).
  bool ReadStoredMappedHistory(int firstPeriod, std::map<std::vector<std::string>, MappedHistoryEntry>& out);
  // Deletes every supersession of the item with its sources and history; false when it has
  // none (no transaction is opened then) or a statement fails.
  bool ResetItemSupersession(int itemIndex);
  // Deletes the project's supersessions, or with `groupsOnly` those of its groups: their
  // history (before `beforePeriod` when it is above 0), the source rows naming a group and
  // the groups' supersessions that no history row refers to any more.
  bool ResetRemappedHistory(bool groupsOnly, int beforePeriod);

 private:
  CZeltDb& db_;
  const ZeltProjectDocument* projectDoc_;
  const ZeltItemsDocument* itemsDoc_;
};

} // namespace vantrel::data
