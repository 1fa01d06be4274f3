// Product mappings (supersessions) in the project database: one ZELT_Supersession row per
// target item, its source items in ZELT_Supersession_Source and the remapped history the
// target receives in ZELT_Supersession_History. Written from the document's mapping
// records, read back per target (by item index, by the items' level keys, or from another
// project's database by stored keys), and deleted per item, for the project, or for its
// groups.
//
// Reads and resets keep to the supersessions of the project's own items: a database can
// hold several projects whose items share keys, and another project's mapping must neither
// reach this project's items nor be deleted by this project's reset.
#include "app/data/project_db/supersessions/zelt_supersessions.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_gateway_calls.h"
#include "app/data/project_db/zelt_item_keys.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

constexpr double kMissingValue = -9999.0;

// "INSERT INTO <table> (<every schema column>) VALUES (?, ...)": the values go positionally.
std::string InsertStatement(const CZeltDb& db, int tableId) {
  std::vector<SqlColumnDef> columns;
  ZeltSchema::GetTableColumns(db.Document(), db.GetDbmsKind(), tableId, db.LevelCount(), columns);
  std::string markers;
  for (std::size_t n = 0; n < columns.size(); ++n) markers += n == 0 ? "?" : ", ?";
  return "INSERT INTO " + db.SqlTableName(tableId) + " (" + FormatColumnList(columns, "") + ") VALUES (" +
         markers + ")";
}

bool IsItemIndex(const ZeltDbDocument& document, int index) {
  return index >= 0 && index < document.Items().ItemCount();
}

// The item's archive id, its Items row made when missing; 0 when that fails.
int EnsureArchiveId(CZeltDb& db, int index) {
  const ZeltItemRecord item = db.Document()->Items().ItemRecord(index);
  return db.ItemRows().EnsureItem(index, true, true, item.kind == 3);
}

// The source's history total from B to E: B the entry's begin or, when 0, the item's first
// history period; E the entry's end or, when 0, its last history period. Periods outside
// the item's history have no value and add nothing.
double SourceVolume(const ZeltDbDocument& document, int index, const ProductMappingSource& source) {
  const ZeltItemRecord item = document.Items().ItemRecord(index);
  const std::vector<double> history = document.Items().ItemValues(index).history;
  const std::int64_t first = std::int64_t{item.periodsPerYear} * item.startYear + item.startPeriod;
  const std::int64_t last = first + static_cast<std::int64_t>(history.size()) - 1;
  const std::int64_t begin = std::max(source.nBegin != 0 ? std::int64_t{source.nBegin} : first, first);
  const std::int64_t end = std::min(source.nEnd != 0 ? std::int64_t{source.nEnd} : last, last);
  double volume = 0.0;
  for (std::int64_t period = begin; period <= end; ++period)
    volume += history[static_cast<std::size_t>(period - first)];
  return volume;
}

// A source of a mapping with the archive id it is stored under.
struct ResolvedSource {
  int index = -1;
  int archiveId = 0;
  const ProductMappingSource* entry = nullptr;
};

// The sources in ascending item index: negative indexes are left out silently, an index
// that names no item is reported when the entry carries level keys. False when an item row
// cannot be made.
bool ResolveSources(CZeltDb& db, const ProductMapping& mapping, std::vector<ResolvedSource>& resolved) {
  const ZeltDbDocument& document = *db.Document();
  for (const auto& [index, entry] : mapping.sources) {
    if (index < 0) continue;
    if (!IsItemIndex(document, index)) {
      if (!entry.path.empty())
        document.Run().AddMessage(-1,
                                  "Warning - no match found for source item " + FormatItemPath(entry.path));
      continue;
    }
    const int archiveId = EnsureArchiveId(db, index);
    if (archiveId <= 0) return false;
    resolved.push_back({index, archiveId, &entry});
  }
  return true;
}

// The target's document index: the record's own when it names an item, else the item with
// the record's path; -1 (reported) when there is none.
int ResolveTarget(const ZeltDbDocument& document, const ProductMapping& mapping) {
  if (IsItemIndex(document, mapping.nTarget)) return mapping.nTarget;
  const int found = document.Items().FindItemByPath(mapping.targetPath);
  if (found < 0)
    document.Run().AddMessage(
        -1, "Warning - no match found for target item " + FormatItemPath(mapping.targetPath));
  return IsItemIndex(document, found) ? found : -1;
}

// An existing supersession of the target is emptied of what the mapping rewrites: the listed
// sources (all sources when the mapping replaces earlier ones) and the whole history. Its
// own row stays as it is.
bool ClearExistingSupersession(CZeltDb& db, int number, const ProductMapping& mapping,
                               const std::vector<ResolvedSource>& sources) {
  const std::string sourceTable = db.SqlTableName(zelt::kSupersessionSource);
  if (mapping.bIncrement != 0) {
    for (const ResolvedSource& source : sources) {
      if (!db.ExecuteSql("DELETE FROM " + sourceTable + " WHERE SupersessionId = ? AND ItemId = ?", true,
                         {IntParam(number), IntParam(source.archiveId)})) {
        return false;
      }
    }
  } else if (!db.ExecuteSql("DELETE FROM " + sourceTable + " WHERE SupersessionId = ?", true,
                            {IntParam(number)})) {
    return false;
  }
  return db.ExecuteSql(
      "DELETE FROM " + db.SqlTableName(zelt::kSupersessionHistory) + " WHERE SupersessionId = ?", true,
      {IntParam(number)});
}

bool InsertSources(CZeltDb& db, int number, const std::vector<ResolvedSource>& sources) {
  const std::string sql = InsertStatement(db, zelt::kSupersessionSource);
  for (const ResolvedSource& source : sources) {
    const double volume = SourceVolume(*db.Document(), source.index, *source.entry);
    // The entry's own begin and end are stored, 0 (open) included.
    if (!db.ExecuteSql(sql, true,
                       {IntParam(number), IntParam(source.archiveId), IntParam(source.entry->nBegin),
                        IntParam(source.entry->nEnd), OdbcParam{source.entry->dAlloc}, OdbcParam{volume}})) {
      return false;
    }
  }
  return true;
}

// Every value is stored, a missing one (-9999) too.
bool InsertHistory(CZeltDb& db, int number, const std::map<int, double>& values) {
  const std::string sql = InsertStatement(db, zelt::kSupersessionHistory);
  for (const auto& [period, value] : values) {
    if (!db.ExecuteSql(sql, true, {IntParam(number), IntParam(period), OdbcParam{value}})) return false;
  }
  return true;
}

// The targets that, through the other mappings of the batch, take history from themselves
// (Widget from Gadget and Gadget from Widget): each read would feed their history back into
// itself. A target that is not found is reported when its mapping is written, not here.
std::set<int> TargetsOnACycle(const ZeltDbDocument& document, const std::vector<ProductMapping>& mappings) {
  std::map<int, std::set<int>> sourcesOf;
  for (const ProductMapping& mapping : mappings) {
    const int target = IsItemIndex(document, mapping.nTarget)
                           ? mapping.nTarget
                           : document.Items().FindItemByPath(mapping.targetPath);
    if (!IsItemIndex(document, target)) continue;
    for (const auto& [index, source] : mapping.sources) {
      if (index != target && IsItemIndex(document, index)) sourcesOf[target].insert(index);
    }
  }
  std::set<int> onCycle;
  for (const auto& [target, sources] : sourcesOf) {
    std::vector<int> pending(sources.begin(), sources.end());
    std::set<int> seen;
    while (!pending.empty()) {
      const int at = pending.back();
      pending.pop_back();
      if (at == target) {
        onCycle.insert(target);
        break;
      }
      if (!seen.insert(at).second) continue;
      if (const auto next = sourcesOf.find(at); next != sourcesOf.end())
        pending.insert(pending.end(), next->second.begin(), next->second.end());
    }
  }
  return onCycle;
}

// Why the mapping cannot be stored (empty when it can): a target that is one of its own
// sources or takes history from itself through other mappings, or a source share that is
// not a number above 0 and at most 1.
std::string RefusalOf(const ZeltDbDocument& document, const ProductMapping& mapping, int target,
                      const std::set<int>& targetsOnACycle) {
  for (const auto& [index, source] : mapping.sources) {
    const std::string name =
        IsItemIndex(document, index) ? FormatItemPath(document.Items().ItemRecord(index).levelKeys) : "";
    if (index == target) return "the target is one of its own sources";
    if (!(source.dAlloc > 0.0 && source.dAlloc <= 1.0))
      return "the allocation fraction of source item " + name + " is not above 0 and at most 1";
  }
  if (targetsOnACycle.contains(target)) return "the target takes history from itself through other mappings";
  return {};
}

// One mapping. True when it was written, or skipped (reported) for a target that is not
// found or a mapping that cannot be stored.
bool WriteMapping(CZeltDb& db, const ProductMapping& mapping, const std::set<int>& targetsOnACycle) {
  const int target = ResolveTarget(*db.Document(), mapping);
  if (target < 0) return true;
  if (const std::string refusal = RefusalOf(*db.Document(), mapping, target, targetsOnACycle);
      !refusal.empty()) {
    db.Document()->Run().AddMessage(target,
                                    "Warning - product mapping of target item " +
                                        FormatItemPath(db.Document()->Items().ItemRecord(target).levelKeys) +
                                        " refused: " + refusal);
    return true;
  }
  const int targetId = EnsureArchiveId(db, target);
  if (targetId <= 0) return false;
  std::vector<ResolvedSource> sources;
  if (!ResolveSources(db, mapping, sources)) return false;
  // Several supersessions of one target are possible (path-keyed history written twice); the
  // latest is the one whose values win when they are read, so it is the one rewritten.
  int number = static_cast<int>(
      db.QueryDouble("SELECT MAX(s.SupersessionId) FROM " + db.SqlTableName(zelt::kSupersession) + " s, " +
                         db.SqlTableName(zelt::kExport) + " e WHERE s.ItemId = ? AND e.ExportId = s.ExportId",
                     {IntParam(targetId)}));
  if (number > 0) {
    if (!ClearExistingSupersession(db, number, mapping, sources)) return false;
    // The row follows the mapping it now holds: its periods and total, and its text when
    // the mapping gives one.
    std::string sql = "UPDATE " + db.SqlTableName(zelt::kSupersession) +
                      " SET BeginAbsPeriod = ?, EndAbsPeriod = ?, Supersession_Vol = ?";
    std::vector<OdbcParam> params = {IntParam(mapping.nEarliestBegin), IntParam(mapping.nLatestEndDefault),
                                     OdbcParam{SumMappedValuesBeforeMissing(mapping.mappedHistory)}};
    if (!mapping.description.empty()) {
      sql += ", Supersession_Source = ?";
      params.emplace_back(mapping.description);
    }
    params.push_back(IntParam(number));
    if (!db.ExecuteSql(sql + " WHERE SupersessionId = ?", true, params)) return false;
  } else {
    number = db.Supersessions().GetMaxValue(zelt::kSupersession, "SupersessionId") + 1;
    if (!db.ExecuteSql(InsertStatement(db, zelt::kSupersession), true,
                       {IntParam(number), IntParam(db.ExportId()), IntParam(targetId),
                        IntParam(mapping.nEarliestBegin), IntParam(mapping.nLatestEndDefault),
                        OdbcParam{SumMappedValuesBeforeMissing(mapping.mappedHistory)},
                        OdbcParam{mapping.description}})) {
      return false;
    }
  }
  return InsertSources(db, number, sources) && InsertHistory(db, number, mapping.mappedHistory);
}

bool EnsureSupersessionTables(CZeltDb& db) {
  return db.Schema().CreateTable(zelt::kSupersession, {}, true) &&
         db.Schema().CreateTable(zelt::kSupersessionHistory, {}, true) &&
         db.Schema().CreateTable(zelt::kSupersessionSource, {}, true);
}

// The item's level keys as the database keeps them: one per key level, a blank or missing
// key as "NULL".
std::vector<std::string> StoredLevelKeys(const ZeltItemRecord& item, int keyCount) {
  std::vector<std::string> keys = item.levelKeys;
  if (keys.size() < static_cast<std::size_t>(std::max(keyCount, 0)))
    keys.resize(static_cast<std::size_t>(keyCount));
  for (std::string& key : keys) {
    if (key.empty()) key = "NULL";
  }
  return keys;
}

// Whether a history row is read: a target, a period and a value.
bool IsReadableRow(int targetId, int period, double value) {
  return targetId > 0 && period > 0 && value != kMissingValue;
}

// "SELECT i.ItemId FROM <items> i, <exports> e WHERE ... e.ProjectId = ?": the project's items.
std::string ProjectItemsSelect(const CZeltDb& db) {
  return "SELECT i.ItemId FROM " + db.SqlTableName(zelt::kItems) + " i, " + db.SqlTableName(zelt::kExport) +
         " e WHERE i.ExportId = e.ExportId AND e.ProjectId = ?";
}

} // namespace

ZeltSupersessions::ZeltSupersessions(CZeltDb& db)
    : db_(db),
      projectDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Project)),
      itemsDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Items)) {}

// ---- writing mappings ----

bool ZeltSupersessions::ExportSupersessions(const std::vector<ProductMapping>& mappings,
                                            bool inCallerTransaction) {
  if (db_.Document() == nullptr || !EnsureSupersessionTables(db_)) return false;
  if (!inCallerTransaction && !db_.BeginTransaction("Export supersession transactions")) return false;
  const std::set<int> targetsOnACycle = TargetsOnACycle(*db_.Document(), mappings);
  bool ok = true;
  for (auto mapping = mappings.begin(); ok && mapping != mappings.end(); ++mapping)
    ok = WriteMapping(db_, *mapping, targetsOnACycle);
  if (inCallerTransaction) return ok;
  if (!ok) {
    db_.RollbackTable(zelt::kSupersession);
    return false;
  }
  return db_.CommitTransaction(false);
}

bool ZeltSupersessions::ExportProductMapping(const std::vector<ProductMapping>& mappings) {
  if (!db_.BeginTransaction("Export Product Mapping")) return false;
  if (ExportSupersessions(mappings, true)) return db_.CommitTransaction(false);
  db_.RollbackTable(0);
  return false;
}

bool ZeltSupersessions::ExportItemsMappedHistory() {
  if (itemsDoc_ == nullptr) return false;
  std::vector<ProductMapping> mappings;
  for (int index = 0; index < itemsDoc_->ItemCount(); ++index) {
    // A group's mapped history is its end items' summed up, and no mapping targets a group:
    // storing it would count it twice when it is read back.
    if (itemsDoc_->ItemRecord(index).kind != 1) continue;
    std::map<int, double> values = itemsDoc_->MappedHistory(index);
    if (values.empty()) continue;
    ProductMapping mapping(index);
    mapping.nEarliestBegin = values.begin()->first;
    mapping.nLatestEndDefault = values.rbegin()->first;
    mapping.mappedHistory = std::move(values);
    mappings.push_back(std::move(mapping));
  }
  return mappings.empty() || ExportSupersessions(mappings, true);
}

int ZeltSupersessions::GetMaxValue(int tableId, std::string_view column) {
  // Only a column of the table's schema is written into the statement.
  if (!db_.Schema().TableHasColumn(tableId, column)) return 0;
  return static_cast<int>(
      db_.QueryDouble("SELECT MAX(" + std::string(column) + ") FROM " + db_.SqlTableName(tableId)));
}

// ---- reading remapped history ----

bool ZeltSupersessions::ReadMappedHistory(std::map<int, MappedHistoryEntry>& out) {
  out.clear();
  if (projectDoc_ == nullptr || !db_.Schema().CreateTable(zelt::kSupersession, {}, true) ||
      !db_.Schema().CreateTable(zelt::kSupersessionHistory, {}, true)) {
    return false;
  }
  const int firstPeriod =
      projectDoc_->PeriodsPerYear() * projectDoc_->FirstHistoricYear() + projectDoc_->FirstHistoricPeriod();
  // In supersession and period order: of two supersessions of one target the later one's
  // value and text win.
  SqlQuery query(db_.Connection());
  if (!query.Execute(
          "SELECT s.ItemId, h.Abs_Period, h.Hist_Value, s.Supersession_Source FROM " +
              db_.SqlTableName(zelt::kSupersession) + " s, " + db_.SqlTableName(zelt::kSupersessionHistory) +
              " h WHERE s.SupersessionId = h.SupersessionId AND h.Abs_Period >= ? AND s.ItemId IN (" +
              ProjectItemsSelect(db_) + ") ORDER BY s.SupersessionId, h.Abs_Period",
          true, {IntParam(firstPeriod), IntParam(db_.ProjectRows().GetProjectId())})) {
    return false;
  }
  RefuseRowsOutsideCalendar(db_, query, zelt::kSupersessionHistory);
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const int targetId = query.GetInt(row, 0);
    const int period = query.GetInt(row, 1);
    const double value = query.GetDouble(row, 2);
    if (!IsReadableRow(targetId, period, value)) continue;
    MappedHistoryEntry& entry = out[db_.ItemRows().FindItemIndex(targetId, false)];
    entry.values[period] = value;
    entry.text = query.GetText(row, 3);
  }
  return true;
}

bool ZeltSupersessions::ReadMappedHistoryByPath(std::map<std::vector<std::string>, MappedHistoryEntry>& out) {
  std::map<int, MappedHistoryEntry> byItem;
  if (!ReadMappedHistory(byItem)) return false;
  const int keyCount = db_.ItemRows().ItemKeyCount();
  for (const auto& [index, entry] : byItem) {
    if (index < 0) continue;
    MappedHistoryEntry& stored = out[StoredLevelKeys(itemsDoc_->ItemRecord(index), keyCount)];
    stored.values = entry.values;
    stored.text = entry.text;
  }
  return true;
}

bool ZeltSupersessions::ReadStoredMappedHistory(int firstPeriod,
                                                std::map<std::vector<std::string>, MappedHistoryEntry>& out) {
  out.clear();
  // Read only: a database without the tables holds no remapped history.
  if (!db_.Schema().TableExists(zelt::kSupersession) ||
      !db_.Schema().TableExists(zelt::kSupersessionHistory) || !db_.Schema().TableExists(zelt::kItems))
    return true;
  const auto levels = static_cast<std::size_t>(db_.ItemRows().ItemKeyCount());
  SqlQuery query(db_.Connection());
  if (!query.Execute(
          "SELECT " + db_.ItemRows().FormatItemIdColumnList(true) +
              ", s.ItemId, h.Abs_Period, h.Hist_Value, s.Supersession_Source FROM " +
              db_.SqlTableName(zelt::kSupersession) + " s, " + db_.SqlTableName(zelt::kSupersessionHistory) +
              " h, " + db_.SqlTableName(zelt::kItems) +
              " i WHERE s.SupersessionId = h.SupersessionId AND i.ItemId = s.ItemId AND h.Abs_Period >= ? "
              "ORDER BY s.SupersessionId, h.Abs_Period",
          true, {IntParam(firstPeriod)})) {
    return false;
  }
  RefuseRowsOutsideCalendar(db_, query, zelt::kSupersessionHistory);
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const int period = query.GetInt(row, levels + 1);
    const double value = query.GetDouble(row, levels + 2);
    if (!IsReadableRow(query.GetInt(row, levels), period, value)) continue;
    MappedHistoryEntry& entry = out[db_.ItemRows().ReadLevelKeys(query, row, levels)];
    entry.values[period] = value;
    entry.text = query.GetText(row, levels + 3);
  }
  return true;
}

// ---- reading mappings ----

bool ZeltSupersessions::ReadSupersessions(std::vector<ProductMapping>& mappings) {
  if (!db_.Schema().VerifyTable(zelt::kSupersession, false) ||
      !db_.Schema().VerifyTable(zelt::kSupersessionSource, false))
    return false;
  // One record per target: its rows come together (ordered by target), and the sources of
  // two supersessions of one target join one record.
  SqlQuery query(db_.Connection());
  if (!query.Execute(
          "SELECT t.SupersessionId, t.ItemId, t.Supersession_Vol, t.Supersession_Source, t.BeginAbsPeriod, "
          "t.EndAbsPeriod, s.ItemId, s.Supersession_Frac, s.Supersession_Vol, s.BeginAbsPeriod, "
          "s.EndAbsPeriod, "
          "e.Last_User, e.Last_Updated FROM " +
              db_.SqlTableName(zelt::kSupersession) + " t INNER JOIN " + db_.SqlTableName(zelt::kExport) +
              " e ON t.ExportId = e.ExportId LEFT JOIN " + db_.SqlTableName(zelt::kSupersessionSource) +
              " s ON s.SupersessionId = t.SupersessionId WHERE t.ItemId IN (" + ProjectItemsSelect(db_) +
              ") ORDER BY t.ItemId, t.SupersessionId, s.ItemId",
          true, {IntParam(db_.ProjectRows().GetProjectId())})) {
    return false;
  }
  RefuseRowsOutsideCalendar(db_, query, zelt::kSupersession);
  int previousTarget = 0;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const int targetId = query.GetInt(row, 1);
    if (mappings.empty() || targetId != previousTarget) {
      const int target = db_.ItemRows().FindItemIndex(targetId, false);
      mappings.emplace_back(target);
      std::vector<std::string> keys;
      if (db_.ItemRows().ReadItemKeyValues(targetId, keys)) mappings.back().targetPath = keys;
      previousTarget = targetId;
    }
    ProductMapping& mapping = mappings.back();
    mapping.dMappedTotal = query.GetDouble(row, 2);
    mapping.description = query.GetText(row, 3);
    mapping.nEarliestBegin = query.GetInt(row, 4);
    mapping.nLatestEndDefault = query.GetInt(row, 5);
    mapping.user = CZeltDb::GetCharText(query, row, 11);
    mapping.time = DBVariantToOleDateTime(query.GetValue(row, 12));
    const int sourceId = query.GetInt(row, 6);
    if (sourceId <= 0) continue;
    // Sources are keyed by document index, as the writer takes them; a source the document
    // lacks goes under its negated archive id, which the writer passes over.
    const int index = db_.ItemRows().FindItemIndex(sourceId, false);
    ProductMappingSource& source = mapping.sources[index >= 0 ? index : -sourceId];
    source.nItem = index;
    source.dAlloc = query.GetDouble(row, 7);
    source.dVolume = query.GetDouble(row, 8);
    source.nBegin = query.GetInt(row, 9);
    source.nEnd = query.GetInt(row, 10);
    source.path.clear();
    db_.ItemRows().ReadItemKeyValues(sourceId, source.path);
  }
  return true;
}

bool ZeltSupersessions::ListMappedSources(int itemIndex, std::vector<int>& indexes) {
  if (itemsDoc_ == nullptr || !IsItemIndex(*db_.Document(), itemIndex)) return false;
  const int targetId = itemsDoc_->ItemRecord(itemIndex).archiveItemId;
  if (targetId <= 0 || !db_.Schema().CreateTable(zelt::kSupersession, {}, true) ||
      !db_.Schema().CreateTable(zelt::kSupersessionSource, {}, true))
    return false;
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT i.ItemId FROM " + db_.SqlTableName(zelt::kSupersessionSource) + " i, " +
                         db_.SqlTableName(zelt::kSupersession) +
                         " s WHERE i.SupersessionId = s.SupersessionId AND s.ItemId = ? ORDER BY i.ItemId",
                     true, {IntParam(targetId)}))
    return false;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    if (const int index = db_.ItemRows().FindItemIndex(query.GetInt(row, 0), true); index >= 0)
      indexes.push_back(index);
  }
  return true;
}

bool ZeltSupersessions::ClearTable(int tableId) {
  if (!db_.Schema().TableExists(tableId)) return false;
  const std::string sql = "DELETE FROM " + db_.SqlTableName(tableId);
  if (!db_.BeginTransaction(sql)) return false;
  if (db_.ExecuteSql(sql, true)) return db_.CommitTransaction(false);
  db_.RollbackTable(tableId);
  return false;
}

// ---- remapped history by level keys into a database ----

bool ZeltSupersessions::ExportPathMappedHistory(
    const std::map<std::vector<std::string>, MappedHistoryEntry>& byPath) {
  if (itemsDoc_ == nullptr || db_.ProjectRows().GetProjectId() <= 0 || !EnsureSupersessionTables(db_))
    return false;
  if (db_.ExportId() <= 0 &&
      !db_.ProjectRows().AddExport(db_.ProjectRows().CurrentOrigin(), "ExportPathMappedHist", true))
    return false;
  const std::string header = InsertStatement(db_, zelt::kSupersession);
  const std::string history = InsertStatement(db_, zelt::kSupersessionHistory);
  bool written = false;
  bool allWritten = true;
  for (const auto& [keys, entry] : byPath) {
    const int index = itemsDoc_->FindItemByPath(keys);
    if (!IsItemIndex(*db_.Document(), index)) continue;
    if (std::all_of(entry.values.begin(), entry.values.end(),
                    [](const auto& value) { return value.second == kMissingValue; }))
      continue;
    if (!db_.BeginTransaction("Supersession")) {
      allWritten = false;
      continue;
    }
    const int archiveId = EnsureArchiveId(db_, index);
    const int number = GetMaxValue(zelt::kSupersession, "SupersessionId") + 1;
    bool ok = archiveId > 0 &&
              db_.ExecuteSql(header, true,
                             {IntParam(number), IntParam(db_.ExportId()), IntParam(archiveId),
                              IntParam(entry.values.begin()->first), IntParam(entry.values.rbegin()->first),
                              OdbcParam{SumMappedValuesBeforeMissing(entry.values)}, OdbcParam{entry.text}});
    for (auto value = entry.values.begin(); ok && value != entry.values.end(); ++value)
      ok =
          db_.ExecuteSql(history, true, {IntParam(number), IntParam(value->first), OdbcParam{value->second}});
    if (ok) {
      ok = db_.CommitTransaction(false);
    } else {
      db_.RollbackTable(zelt::kSupersession);
    }
    written = written || ok;
    allWritten = allWritten && ok;
  }
  // Every item written, and at least one.
  return written && allWritten;
}

// ---- resets ----

bool ZeltSupersessions::ResetItemSupersession(int itemIndex) {
  if (itemsDoc_ == nullptr || !IsItemIndex(*db_.Document(), itemIndex)) return false;
  const int itemId = itemsDoc_->ItemRecord(itemIndex).archiveItemId;
  if (itemId <= 0 || !EnsureSupersessionTables(db_)) return false;
  const std::string supersessions = db_.SqlTableName(zelt::kSupersession);
  const std::vector<OdbcParam> params = {IntParam(itemId)};
  if (db_.QueryDouble("SELECT COUNT(*) FROM " + supersessions + " WHERE ItemId = ?", params) <= 0)
    return false;
  if (!db_.BeginTransaction("Reset forecast history")) return false;
  // Every supersession of the item: a second one left behind would bring its history back
  // at the next read.
  const std::string ofItem =
      " WHERE SupersessionId IN (SELECT SupersessionId FROM " + supersessions + " WHERE ItemId = ?)";
  const bool ok =
      db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(zelt::kSupersessionHistory) + ofItem, true, params) &&
      db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(zelt::kSupersessionSource) + ofItem, true, params) &&
      db_.ExecuteSql("DELETE FROM " + supersessions + " WHERE ItemId = ?", true, params);
  if (ok) return db_.CommitTransaction(false);
  db_.RollbackTable(zelt::kSupersession);
  return false;
}

bool ZeltSupersessions::ResetRemappedHistory(bool groupsOnly, int beforePeriod) {
  if (itemsDoc_ == nullptr || !EnsureSupersessionTables(db_)) return false;
  const int projectId = db_.ProjectRows().GetProjectId();
  if (groupsOnly) {
    std::set<int> groups;
    for (int index = 0; index < itemsDoc_->ItemCount(); ++index) {
      const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
      if (item.kind == 3 && item.archiveItemId > 0) groups.insert(item.archiveItemId);
    }
    if (!other_gateways::FillItemsTempTable(db_, groups)) return false;
  }
  if (!db_.BeginTransaction("Reset remapped  history for all or group items")) return false;
  const std::string supersessions = db_.SqlTableName(zelt::kSupersession);
  const std::string history = db_.SqlTableName(zelt::kSupersessionHistory);
  // The targets: the project's groups (its rows of the temporary item list), or all its items.
  const std::string targets =
      groupsOnly ? "SELECT t.ItemId FROM " + db_.SqlTableName(zelt::kItemsTemp) + " t WHERE t.ProjectId = ?"
                 : ProjectItemsSelect(db_);
  const std::string ofTargets = "SupersessionId IN (SELECT SupersessionId FROM " + supersessions +
                                " WHERE ItemId IN (" + targets + "))";
  std::string historySql = "DELETE FROM " + history + " WHERE " + ofTargets;
  std::vector<OdbcParam> historyParams = {IntParam(projectId)};
  const bool partial = beforePeriod > 0;
  if (partial) {
    historySql += " AND Abs_Period < ?";
    historyParams.push_back(IntParam(beforePeriod));
  }
  // With a before-period a supersession may keep history rows, which refer to it: it stays
  // (with its sources), so no history row is left without its supersession.
  const std::string unreferenced = " AND SupersessionId NOT IN (SELECT SupersessionId FROM " + history + ")";
  const std::string sourceSql =
      "DELETE FROM " + db_.SqlTableName(zelt::kSupersessionSource) + " WHERE " +
      (groupsOnly ? "ItemId IN (" + targets + ") OR SupersessionId IN (SELECT SupersessionId FROM " +
                        supersessions + " WHERE ItemId IN (" + targets + ")" + unreferenced + ")"
                  : ofTargets + (partial ? unreferenced : ""));
  const std::vector<OdbcParam> sourceParams =
      groupsOnly ? std::vector<OdbcParam>{IntParam(projectId), IntParam(projectId)}
                 : std::vector<OdbcParam>{IntParam(projectId)};
  const std::string supersessionSql = "DELETE FROM " + supersessions + " WHERE ItemId IN (" + targets + ")" +
                                      (groupsOnly || partial ? unreferenced : "");
  const bool ok = db_.ExecuteSql(historySql, true, historyParams) &&
                  db_.ExecuteSql(sourceSql, true, sourceParams) &&
                  db_.ExecuteSql(supersessionSql, true, {IntParam(projectId)});
  if (ok) return db_.CommitTransaction(false);
  db_.RollbackTable(zelt::kSupersession);
  return false;
}

} // namespace vantrel::data
