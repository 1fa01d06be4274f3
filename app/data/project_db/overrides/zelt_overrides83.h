// ZeltOverrides83: the override rows of the per-period override mode (ZELT_Overrides83) and
// the inherited overrides of the end items (ZELT_Inher_Overrides): written at the end of each
// override recalculation, read back as the current override of each period and as the
// override history of an item.
//
// Every statement binds its values and keeps to the rows of the project's own export records;
// each writer runs in one transaction (joining the caller's when one is open), so a write is
// stored whole or not at all, and the rows in memory change only once it is committed.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/data/project_db/document/zelt_override_records.h"
#include "app/data/project_db/zelt_override_entry.h"
#include "platform/odbc/odbc_connection.h"

namespace vantrel::data {

class CZeltDb;
class ZeltItemsDocument;
class ZeltProjectDocument;

// The inherited override of an item at a period.
struct InheritedOverride {
  int nItem = -1;
  double dValue = kMissingOverrideValue;
  bool bLock = false;
  platform::OleDate created = platform::OleDate::Invalid();
  std::string strUser;
  bool operator==(const InheritedOverride&) const = default;
};
using InheritedOverridesByPeriod = std::map<int, InheritedOverride>;
// Level keys (database column order, blanks as "NULL") -> the key's inherited overrides.
using InheritedOverrideRead = std::map<std::vector<std::string>, InheritedOverridesByPeriod>;

// The override rows of one item in memory: period -> row. The writers take them and move
// their statuses once the write is committed.
using ItemOverrideRows = std::map<int, OverrideEntry>;
// Read override rows: level keys -> period -> the period's rows, oldest first.
using Override83Read = std::map<std::vector<std::string>, std::map<int, std::vector<OverrideEntry>>>;
// Item index -> period -> rows.
using Override83ByItem = std::map<int, std::map<int, std::vector<OverrideEntry>>>;

// One row of an item's override history with the level keys it was stored under.
struct OverrideHistoryEntry {
  std::vector<std::string> keys;
  OverrideEntry record;
};

// The filters of ReadOverrides83: item index -1 for every item; period above 0 for one
// period, else first period above 0 for the periods from there on; a creation bound (seconds
// since 1970, UTC) above 0 keeps the rows created since then.
struct Override83Filter {
  int item = -1;
  int period = 0;
  int firstPeriod = 0;
  long long createdSince = 0;
};

// A statement condition with the values it binds, in marker order.
struct SqlCondition {
  std::string text;
  std::vector<platform::OdbcParam> params;
};

class ZeltOverrides83 {
 public:
  explicit ZeltOverrides83(CZeltDb& db);
  ZeltOverrides83(const ZeltOverrides83&) = delete;
  ZeltOverrides83& operator=(const ZeltOverrides83&) = delete;

  // ---- writing ----
  // Writes the unsaved rows of the items (index -> rows) under the current export record:
  // statuses 1 and 5 are stored already and skipped, 3 (delete pending) is written as 5 and 2
  // (not saved) as 1, others as they are. On success the statuses move in `rows` and the rows
  // written as 5 leave it; on failure nothing is stored and `rows` is unchanged.
  [[nodiscard]] bool WriteOverrides83(std::map<int, ItemOverrideRows>& rows);
  // The same by level keys (database column order): item rows are made for keys the
  // database does not hold, even for keys without rows.
  [[nodiscard]] bool WriteOverrides83ByKey(
      std::map<std::vector<std::string>, std::vector<OverrideEntry>>& rows);
  // Converts in-process rows (item -> entries) into override rows, unlocked, each row's
  // label after its user.
  [[nodiscard]] bool WriteOverrides83FromIPOverrides(const OverrideEntriesByItem& entries);
  // Replaces the inherited overrides of the items (index -> period -> override) at the
  // periods (empty: all): the listed items' rows there go, the given ones are written.
  // Groups get no rows.
  [[nodiscard]] bool WriteInheritedOverrides(const std::map<int, InheritedOverridesByPeriod>& items,
                                             const std::set<int>& periods);
  // Whether every inherited override of the item (level keys, blanks and "NULL" unknown) at
  // the period is locked, and there is at least one.
  bool IsInheritedOverrideLocked(const std::vector<std::string>& levels, int period);

  // ---- reading ----
  bool ReadInheritedOverrides(InheritedOverrideRead& out);
  bool LoadInheritedOverrides(std::map<int, InheritedOverridesByPeriod>& out);
  // The condition that selects the rows of the item (level keys, database column order) and
  // of its relatives: at each known level the same value or none. Empty when no level is known.
  static SqlCondition BuildLevelFilter(const std::vector<std::string>& levels, const std::string& prefix);
  bool ReadOverrides83(Override83Read& out, const Override83Filter& filter, const SqlCondition& condition);
  bool LoadOverrides83ByItem(Override83ByItem& out, int item);
  // The current override of each period of the item: the latest saved (or not-saved) row,
  // unless a later row restored the baseline. False (and `out` empty) when the item has no archive id.
  bool LoadItemOverrides83(int item, std::map<int, OverrideEntry>& out);
  // The current overrides of every item of the project, read in one query.
  bool LoadAllItemOverrides83(std::map<int, std::map<int, OverrideEntry>>& out);
  bool CollectOverrides83AtPeriod(const std::vector<std::string>& levels, int period,
                                  std::map<std::vector<std::string>, std::vector<OverrideEntry>>& out);
  bool ListOverrideHistoryAtPeriod(const std::vector<std::string>& levels, int period,
                                   std::vector<OverrideHistoryEntry>& out);
  bool ListOverrideHistory(const Override83Read& rows, std::vector<OverrideHistoryEntry>& out);

 private:
  // The texts a row is stored with: its hierarchy text and units name filled when empty.
  void CompleteRowTexts(OverrideEntry& row);
  [[nodiscard]] bool InsertRow(int itemId, const OverrideEntry& row, int status);
  int ItemIndexOfRow(int itemId, const std::vector<std::string>& keys);

  CZeltDb& db_;
  const ZeltProjectDocument* projectDoc_;
  const ZeltItemsDocument* itemsDoc_;
};

// The status a row is written with: 3 -> 5, 2 -> 1, others unchanged; and whether it is
// written at all (1 and 5 are stored already).
int WrittenOverrideStatus(int status);
bool IsOverrideRowWritten(int status);
// Whether a value can be stored and read back as the same number: finite, not -9999, and
// within the range a database double keeps.
bool IsStorableOverrideValue(double value);

} // namespace vantrel::data
