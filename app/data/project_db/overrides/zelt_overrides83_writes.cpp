// Writing the per-period override rows (ZELT_Overrides83) and the inherited overrides
// (ZELT_Inher_Overrides). Each call is one transaction: a row the database refuses rolls the
// whole call back, so the table holds what it held before, and the statuses of the rows in
// memory move only after the commit (a failed write stays pending and is tried again).
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/core/utilities/script_line_helpers.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/document/zelt_override_document.h"
#include "app/data/project_db/document/zelt_project_document.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_db_document.h"
#include "app/data/project_db/zelt_item_keys.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/text/text_case.h"
#include "platform/text/utf.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

constexpr char kWriteStep[] = "Write overrides v83";
constexpr char kColumns[] =
    "ExportId, ItemId, Abs_Period, Override_Status, Override_Locked, Override_Base, Override_Value, "
    "Override_Formula, Override_Previous, Override_Comment, Override_Created, Override_User, "
    "Override_Source, Override_Hierarchy, Override_Units";
// Values beyond this cannot be told apart from an overflow after a round trip through every
// driver; such a value is stored as missing.
constexpr double kLargestStoredValue = 1e300;

constexpr double kSecondsADay = 86400.0;

// A creation time as the table keeps it: in whole seconds.
long long StoredSecond(const platform::OleDate& time) { return std::llround(time.Value() * kSecondsADay); }

// The creation times the rows of one write are stored with. Each row keeps its own time
// (now for a deletion, which is an event of its own and must be later than the override it
// removes, and for a row without one), moved one second on when the latest row stored for
// its item and period, or written before it in the same call, has the same second: the
// table keeps whole seconds and the reader of the current overrides passes over a row that
// is not strictly later than the one before, so a second change of a period within one
// second (a lock set right after the override's commit, a second import) would otherwise be
// lost. A row older than the stored one keeps its time and stays older.
//
// A writer notes every row it will write, reads the stored times once, before its
// transaction, and then takes the stamp of each row as it inserts it. "Now" is read once,
// so a row's time is the same when it is noted and when it is stamped.
class RowStamps {
 public:
  explicit RowStamps(CZeltDb& db)
      : db_(db),
        now_(db.Document() != nullptr ? db.Document()->Run().CurrentUtcTime()
                                      : platform::OleDate::Invalid()) {}

  // Counts the row's time towards the earliest one the stored times are read from.
  void Note(const OverrideEntry& row) {
    const platform::OleDate time = TimeOf(row);
    if (time.IsValid() && (!earliest_.IsValid() || time.Value() < earliest_.Value())) earliest_ = time;
  }

  // The latest creation second stored for each item and period among the rows created on or
  // after the day before the earliest noted time (the margin keeps the bound clear of how a
  // driver compares its stored text with a bound time); nothing when the read fails (no
  // time is then moved).
  void ReadStored() {
    latest_.clear();
    if (!earliest_.IsValid()) return;
    SqlQuery query(db_.Connection());
    if (!query.Execute("SELECT ItemId, Abs_Period, Override_Created FROM " +
                           db_.SqlTableName(zelt::kOverrides83) + " WHERE Override_Created >= ?",
                       true, {TimeParam(platform::OleDate(earliest_.Value() - 1.0))}))
      return;
    RefuseRowsOutsideCalendar(db_, query, zelt::kOverrides83);
    for (std::size_t row = 0; row < query.RowCount(); ++row) {
      const DbValue created = query.GetValue(row, 2);
      if (created.kind == DbKind::Null) continue;
      Remember(query.GetInt(row, 0), query.GetInt(row, 1),
               StoredSecond(platform::OleDate(DBVariantToDouble(created))));
    }
  }

  // The time to store the noted row of the item (archive id) and period with.
  platform::OleDate Stamp(int itemId, int period, const OverrideEntry& row) {
    platform::OleDate time = TimeOf(row);
    if (!time.IsValid()) return time;
    const auto before = latest_.find({itemId, period});
    if (before != latest_.end() && StoredSecond(time) == before->second)
      time = platform::OleDate(static_cast<double>(before->second + 1) / kSecondsADay);
    latest_[{itemId, period}] = StoredSecond(time);
    return time;
  }

 private:
  // The row's time before any move; invalid when the row has none and there is no clock.
  platform::OleDate TimeOf(const OverrideEntry& row) const {
    const bool takesNow = row.nState == kOverrideDeletePending || !row.created.IsValid();
    return takesNow && now_.IsValid() ? now_ : row.created;
  }

  void Remember(int itemId, int period, long long second) {
    long long& known = latest_.try_emplace({itemId, period}, second).first->second;
    known = std::max(known, second);
  }

  CZeltDb& db_;
  const platform::OleDate now_;
  platform::OleDate earliest_ = platform::OleDate::Invalid();
  std::map<std::pair<int, int>, long long> latest_; // (item id, period) -> second
};

// A value as stored: a number that reads back as itself, else NULL (missing).
OdbcParam StoredNumber(double value) {
  return IsStorableOverrideValue(value) ? NumberParam(value) : platform::OdbcNull{8};
}

// A text as stored: without NUL bytes and with every byte that is not UTF-8 replaced, so
// that what is read back is what the planner sees.
std::string StoredText(const std::string& text) {
  std::string clean;
  clean.reserve(text.size());
  for (const char c : text) {
    if (c != '\0') clean += c;
  }
  if (platform::IsValidUtf8(clean)) return clean;
  std::string valid;
  for (const unsigned char c : clean) {
    if (c < 0x80) {
      valid += static_cast<char>(c);
    } else {
      valid += "?";
    }
  }
  return valid;
}

bool TextsNeedCleaning(const OverrideEntry& row) {
  for (const std::string* text : {&row.strText1, &row.strComment, &row.strUser, &row.strSource}) {
    if (StoredText(*text) != *text) return true;
  }
  return false;
}

} // namespace

int WrittenOverrideStatus(int status) {
  if (status == kOverrideDeletePending) return kOverrideBaselineRestored;
  if (status == kOverrideNotSaved) return kOverrideSaved;
  return status;
}

bool IsOverrideRowWritten(int status) {
  return status != kOverrideSaved && status != kOverrideBaselineRestored;
}

bool IsStorableOverrideValue(double value) {
  return std::isfinite(value) && value != kMissingOverrideValue && std::fabs(value) <= kLargestStoredValue;
}

ZeltOverrides83::ZeltOverrides83(CZeltDb& db)
    : db_(db),
      projectDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Project)),
      itemsDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Items)) {}

void ZeltOverrides83::CompleteRowTexts(OverrideEntry& row) {
  if (row.strHierarchy.empty() && row.hierarchyId > 0) {
    std::vector<int> columns;
    if (db_.ProjectRows().ReadHierarchyColumns(row.hierarchyId, columns)) {
      for (std::size_t i = 0; i < columns.size(); ++i)
        row.strHierarchy += (i == 0 ? "" : "-") + std::to_string(columns[i] + 1);
    }
  }
  if (row.strUnits.empty() && row.nUnitsId > 0) row.strUnits = db_.ProjectRows().GetUnitsName(row.nUnitsId);
}

bool ZeltOverrides83::InsertRow(int itemId, const OverrideEntry& row, int status) {
  if (TextsNeedCleaning(row) && db_.Document() != nullptr) {
    db_.Document()->Run().AddMessage(row.nItem, "Override texts at period " + std::to_string(row.nPeriod) +
                                                    " held bytes that are not text; they were replaced");
  }
  const platform::OleDate created = row.created.IsValid() || db_.Document() == nullptr
                                        ? row.created
                                        : db_.Document()->Run().CurrentUtcTime();
  const std::string user = row.strUser.empty() ? CZeltDb::UserName() : row.strUser;
  return db_.ExecuteSql("INSERT INTO " + db_.SqlTableName(zelt::kOverrides83) + " (" + kColumns +
                            ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        true,
                        {IntParam(db_.ExportId()), IntParam(itemId), IntParam(row.nPeriod), IntParam(status),
                         IntParam(row.bLock ? 1 : 0), StoredNumber(row.dBase), StoredNumber(row.dValue),
                         TextParam(StoredText(row.strText1)), StoredNumber(row.dPrevious),
                         TextParam(StoredText(row.strComment)), TimeParam(created),
                         TextParam(StoredText(user)), TextParam(StoredText(row.strSource)),
                         TextParam(StoredText(row.strHierarchy)), TextParam(StoredText(row.strUnits))});
}

// An export record to write under: the current one, or one opened at the current origin.
static bool EnsureExportRecord(CZeltDb& db) {
  if (db.ExportId() > 0) return true;
  return db.ProjectRows().AddExport(db.ProjectRows().CurrentOrigin(), kWriteStep,
                                    db.TransactionDepth() == 0) &&
         db.ExportId() > 0;
}

bool ZeltOverrides83::WriteOverrides83(std::map<int, ItemOverrideRows>& rows) {
  if (itemsDoc_ == nullptr) return false;
  if (!db_.Schema().CreateTable(zelt::kOverrides83, {}, true)) return false;
  if (rows.empty()) return true;
  RowStamps stamper(db_);
  for (const auto& [index, itemRows] : rows) {
    for (const auto& [period, row] : itemRows)
      if (IsOverrideRowWritten(row.nState)) stamper.Note(row);
  }
  stamper.ReadStored();
  if (!EnsureExportRecord(db_) || !db_.BeginTransaction(kWriteStep)) return false;
  std::vector<int> madeItems;                              // archive ids made here go with a rollback
  std::map<std::pair<int, int>, platform::OleDate> stamps; // (item index, period) -> stored time
  bool ok = true;
  for (auto& [index, itemRows] : rows) {
    const bool known = itemsDoc_->ItemRecord(index).archiveItemId > 0;
    const int id = db_.InPlaceOverrides().EnsureOverrideItemId(index);
    if (!known && id > 0) madeItems.push_back(index);
    ok = id > 0;
    for (auto& [period, row] : itemRows) {
      if (!ok) break;
      if (!IsOverrideRowWritten(row.nState)) continue;
      OverrideEntry stored = row;
      stored.nItem = index;
      stored.created = stamper.Stamp(id, period, row);
      stamps[{index, period}] = stored.created;
      CompleteRowTexts(stored);
      ok = InsertRow(id, stored, WrittenOverrideStatus(row.nState));
    }
    if (!ok) break;
  }
  if (!ok) {
    db_.RollbackTable(zelt::kOverrides83);
    for (const int index : madeItems) {
      db_.ItemRows().ForgetItemIndex(itemsDoc_->ItemRecord(index).archiveItemId);
      itemsDoc_->SetArchiveItemId(index, 0);
    }
    return false;
  }
  if (!db_.CommitTransaction(false)) return false;
  for (auto& [index, itemRows] : rows) {
    for (auto row = itemRows.begin(); row != itemRows.end();) {
      if (!IsOverrideRowWritten(row->second.nState)) {
        ++row;
        continue;
      }
      row->second.nState = WrittenOverrideStatus(row->second.nState);
      if (const auto stamp = stamps.find({index, row->first}); stamp != stamps.end())
        row->second.created = stamp->second;
      // A deleted override leaves the item once its deletion is stored.
      row = row->second.nState == kOverrideBaselineRestored ? itemRows.erase(row) : std::next(row);
    }
  }
  return true;
}

bool ZeltOverrides83::WriteOverrides83ByKey(
    std::map<std::vector<std::string>, std::vector<OverrideEntry>>& rows) {
  if (itemsDoc_ == nullptr) return false;
  if (!db_.Schema().CreateTable(zelt::kOverrides83, {}, true)) return false;
  if (rows.empty()) return true;
  const int projectId = db_.ProjectRows().GetProjectId();
  if (projectId <= 0) return false;
  RowStamps stamper(db_);
  for (const auto& [keys, records] : rows) {
    for (const OverrideEntry& record : records)
      if (IsOverrideRowWritten(record.nState)) stamper.Note(record);
  }
  stamper.ReadStored();
  if (!EnsureExportRecord(db_) || !db_.BeginTransaction(kWriteStep)) return false;
  bool ok = true;
  const std::vector<int> definition =
      projectDoc_ != nullptr ? projectDoc_->HierarchyDefinition() : std::vector<int>{};
  for (auto& [keys, records] : rows) {
    std::vector<std::string> levelKeys;
    LevelKeysFromBaseValues(definition, keys, levelKeys);
    const int index = itemsDoc_->FindItemByPath(levelKeys);
    const bool group = index < 0 || itemsDoc_->ItemRecord(index).kind == 3;
    std::vector<std::string> columnKeys = keys; // a "NULL" key is a blank level
    for (std::string& key : columnKeys) {
      if (platform::EqualsNoCase(key, "NULL")) key.clear();
    }
    const int id = db_.ItemRows().EnsureItemByKeys(columnKeys, projectId, group ? 3 : 1);
    ok = id > 0;
    for (const OverrideEntry& record : records) {
      if (!ok) break;
      if (!IsOverrideRowWritten(record.nState)) continue;
      OverrideEntry stored = record;
      stored.created = stamper.Stamp(id, record.nPeriod, record);
      ok = InsertRow(id, stored, WrittenOverrideStatus(record.nState));
    }
    if (!ok) break;
  }
  if (!ok) {
    db_.RollbackTable(zelt::kOverrides83);
    return false;
  }
  if (!db_.CommitTransaction(false)) return false;
  for (auto& [keys, records] : rows) {
    for (OverrideEntry& record : records) record.nState = WrittenOverrideStatus(record.nState);
  }
  return true;
}

bool ZeltOverrides83::WriteOverrides83FromIPOverrides(const OverrideEntriesByItem& entries) {
  if (itemsDoc_ == nullptr || projectDoc_ == nullptr) return false;
  if (!db_.Schema().CreateTable(zelt::kOverrides83, {}, true)) return false;
  if (db_.ProjectRows().GetProjectId() <= 0 || !EnsureExportRecord(db_)) return false;
  RowStamps stamper(db_);
  for (const auto& [index, list] : entries) {
    for (const OverrideEntry& entry : list) stamper.Note(entry);
  }
  stamper.ReadStored();
  if (!db_.BeginTransaction("Write overrides v83 from IP Overrides")) return false;
  const std::string units = db_.ProjectRows().CurrentUnitsName();
  std::string hierarchy;
  for (const int column : projectDoc_->HierarchyDefinition())
    hierarchy += (hierarchy.empty() ? "" : "-") + std::to_string(column + 1);
  bool ok = true;
  for (const auto& [index, list] : entries) {
    if (list.empty()) continue;
    const int id = db_.InPlaceOverrides().EnsureOverrideItemId(index);
    if (id <= 0) continue;
    for (const OverrideEntry& entry : list) {
      OverrideEntry row = entry;
      row.created = stamper.Stamp(id, entry.nPeriod, entry);
      row.bLock = false;
      row.dPrevious = entry.dBase;
      row.strUnits = units;
      row.strHierarchy = hierarchy;
      const std::string label = db_.Document()->Overrides().OverrideRowLabel(entry.nRow);
      row.strUser = entry.strUser + "(" + label + ")";
      ok = InsertRow(id, row, entry.nState);
      if (!ok) break;
    }
    if (!ok) break;
  }
  if (!ok) {
    db_.RollbackTable(zelt::kOverrides83);
    return false;
  }
  return db_.CommitTransaction(false);
}

bool ZeltOverrides83::WriteInheritedOverrides(const std::map<int, InheritedOverridesByPeriod>& items,
                                              const std::set<int>& periods) {
  if (itemsDoc_ == nullptr) return false;
  if (!db_.Schema().CreateTable(zelt::kInherOverrides, {}, true)) return false;
  if (items.empty()) return true;
  if (!EnsureExportRecord(db_) || !db_.BeginTransaction("Write inher overrides")) return false;
  const std::string table = db_.SqlTableName(zelt::kInherOverrides);
  bool ok = true;
  for (const auto& [index, overrides] : items) {
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    if (!item.active || item.kind != 1) continue; // groups inherit nothing of their own
    const int id = db_.InPlaceOverrides().EnsureOverrideItemId(index);
    ok = id > 0;
    // The item's earlier rows at the periods, of this project's export records only.
    std::string where = " WHERE ItemId = ? AND " + db_.ProjectRows().ProjectExportList();
    std::vector<OdbcParam> params = {IntParam(id)};
    if (!periods.empty()) {
      where += " AND Abs_Period IN (";
      for (auto p = periods.begin(); p != periods.end(); ++p) {
        where += p == periods.begin() ? "?" : ", ?";
        params.push_back(IntParam(*p));
      }
      where += ")";
    }
    ok = ok && db_.ExecuteSql("DELETE FROM " + table + where, true, params);
    for (const auto& [period, inherited] : overrides) {
      if (!ok) break;
      if (!periods.empty() && !periods.contains(period)) continue;
      ok = db_.ExecuteSql("INSERT INTO " + table +
                              " (ExportId, ItemId, Abs_Period, Override_Locked, Override_Value, "
                              "Override_Created, Override_User) VALUES (?, ?, ?, ?, ?, ?, ?)",
                          true,
                          {IntParam(db_.ExportId()), IntParam(id), IntParam(period),
                           IntParam(inherited.bLock ? 1 : 0), StoredNumber(inherited.dValue),
                           TimeParam(inherited.created), TextParam(StoredText(inherited.strUser))});
    }
    if (!ok) break;
  }
  if (!ok) {
    db_.RollbackTable(zelt::kInherOverrides);
    return false;
  }
  return db_.CommitTransaction(false);
}

bool ZeltOverrides83::IsInheritedOverrideLocked(const std::vector<std::string>& levels, int period) {
  if (!db_.Schema().TableExists(zelt::kInherOverrides)) return false;
  std::string sql = "SELECT MIN(inh.Override_Locked), COUNT(*) FROM " +
                    db_.SqlTableName(zelt::kInherOverrides) + " inh, " + db_.SqlTableName(zelt::kItems) +
                    " i WHERE inh.ItemId = i.ItemId AND inh." + db_.ProjectRows().ProjectExportList() +
                    " AND inh.Abs_Period = ?";
  std::vector<OdbcParam> params = {IntParam(period)};
  for (std::size_t k = 0; k < levels.size(); ++k) {
    const std::string value(app::TrimWhiteSpace(levels[k]));
    if (value.empty() || platform::EqualsNoCase(value, "NULL")) continue;
    sql += " AND i." + CZeltDb::ItemIdColumnName(static_cast<int>(k)) + " = ?";
    params.push_back(value);
  }
  SqlQuery query(db_.Connection());
  if (!query.Execute(sql, true, params) || query.RowCount() == 0) return false;
  return query.GetInt(0, 1) > 0 && query.GetInt(0, 0) != 0;
}

} // namespace vantrel::data
