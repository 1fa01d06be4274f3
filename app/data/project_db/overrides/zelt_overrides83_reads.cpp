// Reading the per-period override rows and the inherited overrides back: the raw reads by
// level keys, the rows mapped onto the document's items, the current override of each
// period, and the override history of an item and its relatives. Every read keeps to the
// project's own export records; a column an older table lacks reads as missing.
#include <algorithm>
#include <string>
#include <vector>

#include "app/core/utilities/script_line_helpers.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/document/zelt_project_document.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_keys.h"
#include "app/data/project_db/zelt_override_entry.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/text/text_case.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

constexpr double kSecondsPerDay = 86400.0;
constexpr double kUnixEpochDay = 25569.0; // 1970-01-01 as a day count

// Levels reach the filter both as blanks and as the stored word for none, so "", "  " and " null "
// all count as unknown; the case does not matter.
bool IsUnknownLevel(const std::string& value) {
  const std::string_view trimmed = app::TrimWhiteSpace(value);
  return trimmed.empty() || platform::EqualsNoCase(trimmed, "NULL");
}

// A database NULL must not turn into 0, which would be a real override value. The writers store
// missing or unstorable numbers as NULL, and this turns them back into the missing marker.
double NumberOrMissing(const DbValue& value) {
  return value.kind == DbKind::Null ? kMissingOverrideValue : DBVariantToDouble(value);
}

std::string TrimmedText(const SqlQuery& query, std::size_t row, std::size_t column) {
  return std::string(app::TrimWhiteSpace(CZeltDb::GetCharText(query, row, column)));
}

// The non-key columns of the override rows, in the order the reader takes them.
constexpr const char* kRowColumns[] = {"Override_Locked",    "Override_Base",     "Override_Value",
                                       "Override_Formula",   "Override_Previous", "Override_Comment",
                                       "Override_Created",   "Override_User",     "Override_Source",
                                       "Override_Hierarchy", "Override_Units"};

// Whether the override-row table has the column (an older database may lack it).
bool HasColumn(CZeltDb& db, const char* column) {
  // The condition 1 = 0 keeps any row from being fetched, so only the success of the statement
  // matters. A statement that fails for another reason also makes the column count as absent.
  SqlQuery probe(db.Connection());
  return probe.Execute(
      std::string("SELECT ") + column + " FROM " + db.SqlTableName(zelt::kOverrides83) + " WHERE 1 = 0",
      false);
}

} // namespace

// Builds one bracketed OR group per known level and joins the groups with AND. With levels
// {"North", "", "A1"} the blank one is skipped: columns 0 and 2 get a group each, and the bound
// values are North, NULL, A1, NULL. Two values per group must stay in step with its two markers.
SqlCondition ZeltOverrides83::BuildLevelFilter(const std::vector<std::string>& levels,
                                               const std::string& prefix) {
  SqlCondition condition;
  for (std::size_t k = 0; k < levels.size(); ++k) {
    if (IsUnknownLevel(levels[k])) continue;
    const std::string column = prefix + CZeltDb::ItemIdColumnName(static_cast<int>(k));
    // A level without a value may be stored as the word NULL or as a database NULL, so both are
    // tested. This is what lets the rows of a parent, whose lower levels are empty, through the
    // filter of its child.
    condition.text += (condition.text.empty() ? "(" : " AND (") + column + " = ? OR " + column + " = ? OR " +
                      column + " IS NULL)";
    condition.params.emplace_back(std::string(app::TrimWhiteSpace(levels[k])));
    condition.params.emplace_back(std::string("NULL"));
  }
  return condition;
}

// Appends to `out` without clearing it. False means that the table does not exist or the query
// failed. In each entry nItem stays -1 and nRow temporarily holds the database ItemId, which
// callers need for ItemIndexOfRow and then reset.
bool ZeltOverrides83::ReadOverrides83(Override83Read& out, const Override83Filter& filter,
                                      const SqlCondition& condition) {
  if (!db_.Schema().TableExists(zelt::kOverrides83)) return false;
  const int levels = db_.ItemRows().ItemKeyCount();
  std::string sql = "SELECT ";
  for (int n = 0; n < levels; ++n) sql += "i." + CZeltDb::ItemIdColumnName(n) + ", ";
  sql += "o.ItemId, o.Abs_Period, o.Override_Status, e.HierarchyId, e.UnitsId, e.Abs_Period_Orig";
  // A column an older table lacks reads as missing; a probe that fails would end an open
  // transaction on some systems, so inside one every column is taken as present.
  const bool probe = db_.TransactionDepth() == 0;
  for (const char* column : kRowColumns) {
    const bool present = !probe || HasColumn(db_, column);
    // An absent column is selected as a literal NULL instead of being left out, because the values
    // below are fetched by position and every later column would otherwise shift. Outside a
    // transaction each call runs eleven probe statements before the real query.
    sql += present ? std::string(", o.") + column : std::string(", NULL");
  }
  // The export record ties a row to its project and also supplies the hierarchy, units and origin
  // period. These are inner joins, so a row whose item or export record is gone is not returned.
  sql += " FROM " + db_.SqlTableName(zelt::kOverrides83) + " o, " + db_.SqlTableName(zelt::kItems) + " i, " +
         db_.SqlTableName(zelt::kExport) +
         " e WHERE o.ItemId = i.ItemId AND e.ExportId = o.ExportId AND e.ProjectId = ?";
  // Markers are filled by position: project, level condition, item, period, creation bound. A new
  // condition has to add its text and its value at the same place in this sequence.
  std::vector<OdbcParam> params = {IntParam(db_.ProjectRows().GetProjectId())};
  if (!condition.text.empty()) {
    sql += " AND " + condition.text;
    params.insert(params.end(), condition.params.begin(), condition.params.end());
  }
  if (filter.item >= 0 && itemsDoc_ != nullptr) {
    const int id = itemsDoc_->ItemRecord(filter.item).archiveItemId;
    sql += " AND o.ItemId = ?";
    // An item without an archive id binds -1 rather than dropping the condition, since without it
    // the query would return the rows of every item.
    params.push_back(IntParam(id > 0 ? id : -1));
  }
  if (filter.period > 0) {
    sql += " AND o.Abs_Period = ?";
    params.push_back(IntParam(filter.period));
  } else if (filter.firstPeriod > 0) {
    sql += " AND o.Abs_Period >= ?";
    params.push_back(IntParam(filter.firstPeriod));
  }
  if (filter.createdSince > 0) {
    sql += " AND o.Override_Created >= ?";
    // Converts seconds since 1970 into a day count with a fraction: 129600 seconds are 1.5 days,
    // which gives 25570.5, noon on 1970-01-02.
    params.push_back(TimeParam(
        platform::OleDate(kUnixEpochDay + static_cast<double>(filter.createdSince) / kSecondsPerDay)));
  }
  // The lists per period are filled in this order, and TakeCurrentOverrides depends on creation
  // times rising within a period. The export id settles the order of rows with the same time.
  sql += " ORDER BY o.ItemId, o.Abs_Period, o.Override_Created, o.ExportId";
  SqlQuery query(db_.Connection());
  if (!query.Execute(sql, true, params)) return false;
  RefuseRowsOutsideCalendar(db_, query, zelt::kOverrides83);
  // The level keys fill columns 0 to n - 1, the six fixed columns follow, and the kRowColumns
  // start at n + 6. With three levels ItemId is column 3, the period 4, the lock flag 9 and the
  // units name 19.
  const auto n = static_cast<std::size_t>(levels);
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    OverrideEntry entry;
    entry.nItem = -1;
    entry.nRow = -1;
    entry.nPeriod = query.GetInt(row, n + 1);
    entry.nState = query.GetInt(row, n + 2);
    entry.hierarchyId = query.GetInt(row, n + 3);
    entry.nUnitsId = query.GetInt(row, n + 4);
    entry.originPeriod = query.GetInt(row, n + 5);
    const std::size_t c = n + 6;
    entry.bLock = query.GetInt(row, c) != 0;
    entry.dBase = NumberOrMissing(query.GetValue(row, c + 1));
    entry.dValue = NumberOrMissing(query.GetValue(row, c + 2));
    entry.storedValue = entry.dValue;
    // Formula and comment are taken as GetText returns them, while user, source, hierarchy and
    // units below are trimmed as well.
    entry.strText1 = query.GetText(row, c + 3);
    entry.dPrevious = NumberOrMissing(query.GetValue(row, c + 4));
    entry.strComment = query.GetText(row, c + 5);
    const DbValue created = query.GetValue(row, c + 6);
    entry.created = created.kind == DbKind::Null ? platform::OleDate::Invalid()
                                                 : platform::OleDate(DBVariantToDouble(created));
    entry.strUser = TrimmedText(query, row, c + 7);
    entry.strSource = TrimmedText(query, row, c + 8);
    entry.strHierarchy = TrimmedText(query, row, c + 9);
    entry.strUnits = TrimmedText(query, row, c + 10);
    entry.projectId = db_.ProjectRows().GetProjectId();
    // Override rows have no grid row: the row's ItemId is kept there until a loader maps it.
    entry.nRow = query.GetInt(row, n);
    // Rows of one key and period are appended in query order, so the oldest comes first. The
    // period is read for the map key before push_back moves the entry away.
    out[db_.ItemRows().ReadLevelKeys(query, row, n)][entry.nPeriod].push_back(std::move(entry));
  }
  return true;
}

// Looks the item up by its archive id first and falls back to its level keys when that finds
// nothing. The result is negative when neither way leads to an item, or when a document needed for
// the fallback is absent.
int ZeltOverrides83::ItemIndexOfRow(int itemId, const std::vector<std::string>& keys) {
  int index = db_.ItemRows().FindItemIndex(itemId, true);
  if (index >= 0 || itemsDoc_ == nullptr || projectDoc_ == nullptr) return index;
  std::vector<std::string> levelKeys;
  // The keys arrive in database column order, so they are converted with the project's hierarchy
  // definition first. Trailing "NULL" levels are then cut, so that {"North", "A1", "NULL"} is
  // looked up as the path {"North", "A1"}; a "NULL" between two known levels stays.
  LevelKeysFromBaseValues(projectDoc_->HierarchyDefinition(), keys, levelKeys);
  while (!levelKeys.empty() && levelKeys.back() == "NULL") levelKeys.pop_back();
  index = itemsDoc_->FindItemByPath(levelKeys);
  // Remembering the match spares further rows of this ItemId the path search. A miss is not
  // remembered, so each further row of an unmatched item searches again.
  if (index >= 0) db_.ItemRows().RememberItemIndex(itemId, index);
  return index;
}

// Swaps the ItemId parked in nRow for the document's item index and groups the rows by it. Rows
// that match no item are dropped here, unlike in CollectOverrides83AtPeriod. An `item` of -1 loads
// the whole project.
bool ZeltOverrides83::LoadOverrides83ByItem(Override83ByItem& out, int item) {
  Override83Read read;
  Override83Filter filter;
  filter.item = item;
  const bool ok = ReadOverrides83(read, filter, {});
  for (auto& [keys, periods] : read) {
    for (auto& [period, list] : periods) {
      for (OverrideEntry& entry : list) {
        const int index = ItemIndexOfRow(entry.nRow, keys);
        if (index < 0) continue;
        entry.nItem = index;
        entry.nRow = -1;
        out[index][period].push_back(entry);
      }
    }
  }
  return ok;
}

namespace {

// The current override of each period from its rows in creation order: a saved row that is
// strictly later than the row before it becomes the override, a baseline-restored one
// removes it. A row stored as not saved counts as saved: the override-mode conversion
// stores the records with the status they have in memory.
void TakeCurrentOverrides(const std::map<int, std::vector<OverrideEntry>>& periods,
                          std::map<int, OverrideEntry>& out) {
  for (const auto& [period, list] : periods) {
    // Starts at day 0 so that the first row of a period with a later time passes the comparison
    // below.
    platform::OleDate before(0.0);
    for (const OverrideEntry& row : list) {
      const bool counts = row.created.IsValid() && before.IsValid() && row.created.Value() > before.Value();
      // Moves on even when the row does not count, so each row is compared with its direct
      // neighbour. With a saved row and a restored one both at 45000.5, the second is not strictly
      // later and is passed over, leaving the saved override current.
      before = row.created;
      if (!counts) continue;
      if (row.nState == kOverrideSaved || row.nState == kOverrideNotSaved) {
        out[period] = row;
      } else if (row.nState == kOverrideBaselineRestored) {
        // Removes the override an earlier row set for this period; a later saved row can set one
        // again. Rows with other statuses change nothing.
        out.erase(period);
      }
    }
  }
}

} // namespace

bool ZeltOverrides83::LoadItemOverrides83(int item, std::map<int, OverrideEntry>& out) {
  out.clear();
  if (itemsDoc_ == nullptr || itemsDoc_->ItemRecord(item).archiveItemId < 1) return false;
  Override83ByItem byItem;
  const bool ok = LoadOverrides83ByItem(byItem, item);
  // Only rows mapped to the requested index are used. If there are none, `out` stays empty while
  // the result still reports whether the read succeeded.
  if (const auto found = byItem.find(item); found != byItem.end()) TakeCurrentOverrides(found->second, out);
  return ok;
}

// Clears `out` first, so a failed read leaves it empty rather than stale.
bool ZeltOverrides83::LoadAllItemOverrides83(std::map<int, std::map<int, OverrideEntry>>& out) {
  out.clear();
  Override83ByItem byItem;
  if (!LoadOverrides83ByItem(byItem, -1)) return false;
  for (const auto& [index, periods] : byItem) {
    std::map<int, OverrideEntry> current;
    TakeCurrentOverrides(periods, current);
    // An item whose overrides were all restored to the baseline gets no entry, so being present in
    // `out` means having at least one current override.
    if (!current.empty()) out[index] = std::move(current);
  }
  return true;
}

// Gathers the rows of an item and its relatives at one period, adding to what `out` holds. A
// period of 0 or less sets no period filter, and levels that are all unknown set no level filter,
// so either widens the read.
bool ZeltOverrides83::CollectOverrides83AtPeriod(
    const std::vector<std::string>& levels, int period,
    std::map<std::vector<std::string>, std::vector<OverrideEntry>>& out) {
  Override83Read read;
  Override83Filter filter;
  filter.period = period;
  const bool ok = ReadOverrides83(read, filter, BuildLevelFilter(levels, "i."));
  for (auto& [keys, periods] : read) {
    for (auto& [p, list] : periods) {
      for (OverrideEntry& entry : list) {
        // A row that matches no item is kept with a negative index, because its level keys still
        // tell where it belongs.
        entry.nItem = ItemIndexOfRow(entry.nRow, keys);
        entry.nRow = -1;
        out[keys].push_back(entry);
      }
    }
  }
  return ok;
}

namespace {

// Newest first; rows of one creation time in the reverse of their collection order, and a
// row without a valid time after those with one.
void OrderNewestFirst(std::vector<OverrideHistoryEntry>& list) {
  // Reversing before a stable sort makes equal times come out last-collected first. Collected as A
  // 10:00, B 10:00, C 11:00, the list becomes C, B, A; the sort alone would give C, A, B.
  std::reverse(list.begin(), list.end());
  std::stable_sort(list.begin(), list.end(),
                   [](const OverrideHistoryEntry& a, const OverrideHistoryEntry& b) {
                     const bool va = a.record.created.IsValid();
                     const bool vb = b.record.created.IsValid();
                     if (va != vb) return !va; // a row without a time counts as the latest
                     // Two rows without a time compare as equal here, which the sort needs for a
                     // consistent order, and Value() is not read from an invalid time.
                     return va && a.record.created.Value() > b.record.created.Value();
                   });
}

} // namespace

bool ZeltOverrides83::ListOverrideHistoryAtPeriod(const std::vector<std::string>& levels, int period,
                                                  std::vector<OverrideHistoryEntry>& out) {
  out.clear();
  std::map<std::vector<std::string>, std::vector<OverrideEntry>> rows;
  const bool ok = CollectOverrides83AtPeriod(levels, period, rows);
  // Flattens the map in key order, so the rows of one relative are collected together; the sort
  // below then mixes the relatives by time.
  for (const auto& [keys, list] : rows) {
    for (const OverrideEntry& entry : list) out.push_back({keys, entry});
  }
  OrderNewestFirst(out);
  return ok;
}

// Expects rows straight from ReadOverrides83, with nRow still holding the ItemId; rows already
// mapped have lost it. It runs no override query of its own and so returns true in every case.
bool ZeltOverrides83::ListOverrideHistory(const Override83Read& rows,
                                          std::vector<OverrideHistoryEntry>& out) {
  out.clear();
  for (const auto& [keys, periods] : rows) {
    for (const auto& [period, list] : periods) {
      // Each entry is copied because the caller's rows are const and keep their ItemId, so the
      // same read can be listed again.
      for (OverrideEntry entry : list) {
        entry.nItem = ItemIndexOfRow(entry.nRow, keys);
        entry.nRow = -1;
        out.push_back({keys, entry});
      }
    }
  }
  OrderNewestFirst(out);
  return true;
}

// Reads by level keys only: the ItemId is selected but not passed on, and nItem stays -1 until
// LoadInheritedOverrides sets it. Like ReadOverrides83 it does not clear `out`, and it returns
// false for a table that does not exist.
bool ZeltOverrides83::ReadInheritedOverrides(InheritedOverrideRead& out) {
  if (!db_.Schema().TableExists(zelt::kInherOverrides)) return false;
  const int levels = db_.ItemRows().ItemKeyCount();
  std::string sql = "SELECT ";
  for (int n = 0; n < levels; ++n) sql += "i." + CZeltDb::ItemIdColumnName(n) + ", ";
  sql +=
      "inh.ItemId, inh.Abs_Period, inh.Override_Locked, inh.Override_Value, inh.Override_Created, "
      "inh.Override_User FROM " +
      db_.SqlTableName(zelt::kInherOverrides) + " inh, " + db_.SqlTableName(zelt::kItems) + " i, " +
      db_.SqlTableName(zelt::kExport) +
      " e WHERE inh.ItemId = i.ItemId AND e.ExportId = inh.ExportId AND e.ProjectId = ? "
      "ORDER BY inh.ExportId, inh.ItemId, inh.Abs_Period";
  SqlQuery query(db_.Connection());
  if (!query.Execute(sql, true, {IntParam(db_.ProjectRows().GetProjectId())})) return false;
  RefuseRowsOutsideCalendar(db_, query, zelt::kInherOverrides);
  const auto n = static_cast<std::size_t>(levels);
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    InheritedOverride entry;
    entry.nItem = -1;
    // Fixed columns follow the n level keys: with three levels the ItemId is column 3, the period
    // 4 and the user 8.
    const int period = query.GetInt(row, n + 1);
    entry.bLock = query.GetInt(row, n + 2) != 0;
    entry.dValue = NumberOrMissing(query.GetValue(row, n + 3));
    const DbValue created = query.GetValue(row, n + 4);
    entry.created = created.kind == DbKind::Null ? platform::OleDate::Invalid()
                                                 : platform::OleDate(DBVariantToDouble(created));
    entry.strUser = TrimmedText(query, row, n + 5);
    // Ordered by export: a later export's row of the cell replaces an earlier one.
    out[db_.ItemRows().ReadLevelKeys(query, row, n)][period] = entry;
  }
  return true;
}

// Maps the read onto the document's items by path alone, since the rows carry no ItemId. `out` is
// not cleared, so items without rows in this read keep what it held for them.
bool ZeltOverrides83::LoadInheritedOverrides(std::map<int, InheritedOverridesByPeriod>& out) {
  InheritedOverrideRead read;
  const bool ok = ReadInheritedOverrides(read);
  for (auto& [keys, periods] : read) {
    int index = -1;
    if (itemsDoc_ != nullptr && projectDoc_ != nullptr) {
      std::vector<std::string> levelKeys;
      LevelKeysFromBaseValues(projectDoc_->HierarchyDefinition(), keys, levelKeys);
      while (!levelKeys.empty() && levelKeys.back() == "NULL") levelKeys.pop_back();
      index = itemsDoc_->FindItemByPath(levelKeys);
    }
    // Keys without a matching item are skipped, and so is everything when either document is
    // absent, because the index then stays at -1.
    if (index < 0) continue;
    for (auto& entry : periods) entry.second.nItem = index;
    // Assigns the item's periods as a whole, so periods `out` held for this item before are
    // replaced, not merged.
    out[index] = periods;
  }
  return ok;
}

} // namespace vantrel::data
