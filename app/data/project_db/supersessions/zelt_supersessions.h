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
  [[nodiscard]] bool ExportSupersessions(const std::vector<ProductMapping>& mappings,
                                         bool inCallerTransaction);
  // The same in a transaction of its own, committed or rolled back as a whole.
  [[nodiscard]] bool ExportProductMapping(const std::vector<ProductMapping>& mappings);
  // The remapped history the document's end items hold, inside the caller's transaction:
  // each target's history rewritten in its latest supersession (periods and total follow;
  // its sources and text stay), or in a new one. Targets without mapped history are left as
  // stored, and groups (whose mapped history is their end items' sum) are not written.
  [[nodiscard]] bool ExportItemsMappedHistory();
  // The largest value of a schema column of the table; 0 when the table is empty, the
  // column is not one of the table's or the query fails.
  int GetMaxValue(int tableId, std::string_view column);
  // Empties the table in a transaction of its own; false when it does not exist or the
  // statement fails (rolled back, the table named).
  [[nodiscard]] bool ClearTable(int tableId);
  // Appends one record per stored target of the project: target index (-1 when the
  // document lacks it) and keys, periods, total, text, and the user and time of the export
  // that wrote it; its sources keyed by document index (the negated archive id for a source
  // the document lacks). A supersession without sources gives a record without sources.
  // False when a table lacks a column or the query fails.
  bool ReadSupersessions(std::vector<ProductMapping>& mappings);
  // Appends the document indexes of the sources stored for the target item; false for an
  // item without archive id or when the tables cannot be made or read.
  bool ListMappedSources(int itemIndex, std::vector<int>& indexes);
  // Writes remapped history keyed by level keys as new supersessions (no sources) of the
  // items with those keys, each item in a transaction of its own, under the current export
  // (one "ExportPathMappedHist" opened when there is none). Keys naming no item and
  // histories of missing values only are passed over. True when at least one item was
  // written and none failed. Callers reset the remapped history first.
  [[nodiscard]] bool ExportPathMappedHistory(
      const std::map<std::vector<std::string>, MappedHistoryEntry>& byPath);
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
  // history (before `beforePeriod` when it is above 0), their sources (with `groupsOnly`
  // also the source rows naming a group), and the supersessions; with a before-period a
  // supersession that keeps history rows stays with its sources.
  bool ResetRemappedHistory(bool groupsOnly, int beforePeriod);

 private:
  CZeltDb& db_;
  const ZeltProjectDocument* projectDoc_;
  const ZeltItemsDocument* itemsDoc_;
};

} // namespace vantrel::data
