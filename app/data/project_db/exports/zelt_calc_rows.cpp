// ZeltCalcRows: the calculated rows' formulae, values and item-specific entries per forecast
// origin, and the renames that keep stored types and override formulae in step with the rows.
#include "app/data/project_db/exports/zelt_calc_rows.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/document/zelt_project_document.h"
#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_gateway_calls.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_row_writer.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

// Marks "no value" in the value columns. StoredValue puts it in place of NaN and both infinities,
// and WriteRowEntries writes it for an entry with no formula. A finite number passes unchanged:
// 12.5 is stored as 12.5, 0/0 as -9999.
constexpr double kMissing = -9999.0;

// A computed value as the archive keeps it: a value that is not a finite number is missing.
double StoredValue(double value) { return std::isfinite(value) ? value : kMissing; }

} // namespace

// Holds the database by reference, so the database must outlive this object. The document parts
// are plain pointers that may be null, so each public method that uses one checks it first or
// relies on a called method's check.
ZeltCalcRows::ZeltCalcRows(CZeltDb& db)
    : db_(db),
      projectDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Project)),
      itemsDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Items)),
      runDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Run)),
      exportDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Exports)) {}

// Joins types to exports because a type row carries only its ExportId, and the project is known
// through the export. With ids 4 and 9 both described as "Price", the later row overwrites the
// first and "Price" maps to 9.
bool ZeltCalcRows::ReadProjectTypes(std::map<std::string, int>& ids) {
  ids.clear();
  // A database without the types table counts as a project without types. Callers then find no
  // match for any row name and skip the rows instead of failing.
  if (!db_.Schema().TableExists(zelt::kCalcGlobTypes)) return true;
  const int project = db_.ProjectRows().GetProjectId();
  // Without a project id the query could not be limited to this project. This is a failure, unlike
  // the missing table above, and the map stays empty.
  if (project <= 0) return false;
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT t.CalcGlobId, t.Description FROM " + db_.SqlTableName(zelt::kCalcGlobTypes) +
                         " t, " + db_.SqlTableName(zelt::kExport) +
                         " e WHERE t.ExportId = e.ExportId AND e.ProjectId = ? ORDER BY t.CalcGlobId",
                     true, {IntParam(project)}))
    return false;
  // Ascending ids: of two types of one name the larger wins.
  for (std::size_t row = 0; row < query.RowCount(); ++row) ids[query.GetText(row, 1)] = query.GetInt(row, 0);
  return true;
}

// ---- the export of the area ----

bool ZeltCalcRows::ExportCalcRowFormulae() {
  // The exits above the two writes leave the pending flag as it was; it changes only once both
  // writes have been attempted.
  if (itemsDoc_ == nullptr || exportDoc_ == nullptr) return false;
  std::set<int> items;
  for (const int index : itemsDoc_->EndItems()) {
    if (!exportDoc_->ItemRowValues(index, kCalculatedRowKind).empty()) items.insert(index);
  }
  // An export that is already open is reused. It has to exist before the writes below, since
  // WriteRowEntries stores its id with every entry.
  if (db_.ExportId() <= 0 &&
      !db_.ProjectRows().AddExport(db_.ProjectRows().CurrentOrigin(), "Export calculated row formulae", true))
    return false;
  // Both are attempted: the entries do not depend on the values.
  const bool values = WriteCalcGlobValues(items);
  // Called as a statement of its own: joined to the first call with &&, it would be skipped
  // whenever the values failed.
  const bool entries = WriteItemCalcRows();
  const bool written = values && entries;
  // One failed half is enough to keep the whole area pending, so the next export writes both
  // halves again. Both replace what they stored before, so repeating the half that succeeded does
  // no harm.
  db_.Pending().Set(PendingArea::CalcGlobalFormulae, !written);
  return written;
}

// ---- definitions ----

bool ZeltCalcRows::ExportCalcGlobDefinitions() {
  if (exportDoc_ == nullptr || projectDoc_ == nullptr) return false;
  if (!db_.Schema().CreateTable(zelt::kCalcGlobDef, {}, true)) return false;
  std::map<std::string, int> types;
  if (!ReadProjectTypes(types)) return false;
  if (db_.ExportId() <= 0 &&
      !db_.ProjectRows().AddExport(db_.ProjectRows().CurrentOrigin(), "Export external types", true))
    return false;
  const int origin = db_.ProjectRows().CurrentOrigin();
  // All rows are written in one step, so a failure in any row ends the loop and fails the whole
  // step. A row whose name has no stored type is passed over and does not count as a failure.
  const auto writer = [&] {
    for (const ZeltCalcRowDefinition& row : exportDoc_->CalculatedRows()) {
      const auto type = types.find(row.name);
      if (type != types.end() && !WriteRowDefinitions(row, type->second, origin)) return false;
    }
    return true;
  };
  return db_.Exports().RunStepWith("Write calc global formulae definitions", zelt::kCalcGlobDef, writer,
                                   std::nullopt);
}

// Compares the stored definitions of one row with its formulae, period by period, and updates,
// inserts or deletes accordingly. It opens no transaction itself; ExportCalcGlobDefinitions calls
// it inside its step.
bool ZeltCalcRows::WriteRowDefinitions(const ZeltCalcRowDefinition& row, int typeId, int origin) {
  const std::string defs = db_.SqlTableName(zelt::kCalcGlobDef);
  const std::string values = db_.SqlTableName(zelt::kCalcGlobVal);
  // The row's definitions at this origin by period (of two, the larger number).
  std::map<int, int> existing;
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT d.Abs_Period, d.CalcGlobDefnId FROM " + defs + " d, " +
                         db_.SqlTableName(zelt::kExport) +
                         " e WHERE e.ExportId = d.ExportId AND e.Abs_Period_Orig = ? AND e.ProjectId = ? "
                         "AND d.CalcGlobId = ? ORDER BY d.CalcGlobDefnId",
                     true, {IntParam(origin), IntParam(db_.ProjectRows().GetProjectId()), IntParam(typeId)}))
    return false;
  RefuseRowsOutsideCalendar(db_, query, zelt::kCalcGlobDef);
  // The query sorts by definition number and each assignment overwrites the one before, which is
  // what makes the larger number win.
  for (std::size_t n = 0; n < query.RowCount(); ++n) existing[query.GetInt(n, 0)] = query.GetInt(n, 1);
  const bool valuesStored = db_.Schema().TableExists(zelt::kCalcGlobVal);
  int next = 0; // the next new number, read once inside this transaction
  const int horizon = projectDoc_->ForecastHorizon();
  // The origin itself is not a forecast period. With origin 100 and horizon 3 the loop visits 101,
  // 102 and 103; stored definitions outside that range are not touched.
  for (int period = origin + 1; period <= origin + horizon; ++period) {
    const auto formula = row.formulas.find(period);
    const auto stored = existing.find(period);
    // A missing formula and an empty one mean the same: there should be no definition for the
    // period.
    if (formula == row.formulas.end() || formula->second.empty()) {
      if (stored == existing.end()) continue;
      // Values go before their definition. A value row is tied to project, type and period only
      // through CalcGlobDefnId, so once the definition is gone the delete in WriteCalcGlobValues
      // could no longer find it.
      const std::vector<platform::OdbcParam> id = {IntParam(stored->second)};
      if ((valuesStored &&
           !db_.ExecuteSql("DELETE FROM " + values + " WHERE CalcGlobDefnId = ?", true, id)) ||
          !db_.ExecuteSql("DELETE FROM " + defs + " WHERE CalcGlobDefnId = ?", true, id))
        return false;
      continue;
    }
    bool ok = true;
    if (stored != existing.end()) {
      // The definition keeps its number, so values already stored under it stay attached. Only the
      // formula and the owning export change.
      ok =
          db_.ExecuteSql("UPDATE " + defs + " SET CalcGlobFormula = ?, ExportId = ? WHERE CalcGlobDefnId = ?",
                         true, {formula->second, IntParam(db_.ExportId()), IntParam(stored->second)});
    } else {
      // Asked for only when the first insert needs it, then counted up locally. If NextId gives
      // 58, two new periods get 58 and 59. The next row starts from 0 again and asks anew, after
      // this row's inserts have been executed.
      if (next == 0) next = db_.NextId("CalcGlobDefnId", zelt::kCalcGlobDef);
      ok = db_.ExecuteSql(
          "INSERT INTO " + defs +
              " (CalcGlobDefnId, CalcGlobId, ExportId, Abs_Period, CalcGlobFormula) "
              "VALUES (?, ?, ?, ?, ?)",
          true,
          {IntParam(next++), IntParam(typeId), IntParam(db_.ExportId()), IntParam(period), formula->second});
    }
    if (!ok) return false;
    // The log is optional: without a run document the definitions are written all the same.
    if (runDoc_ != nullptr)
      runDoc_->WriteLogLine("Setting CGF '" + row.name + "' for " + projectDoc_->PeriodLabel(period) +
                            " as " + formula->second);
  }
  return true;
}

// ---- values ----

bool ZeltCalcRows::WriteCalcGlobValues(const std::set<int>& items) {
  if (exportDoc_ == nullptr || itemsDoc_ == nullptr) return false;
  // Both tables are needed even when there is nothing to write, because the delete and the query
  // below reach the values through the definitions.
  if (!db_.Schema().CreateTable(zelt::kCalcGlobVal, {}, true) ||
      !db_.Schema().CreateTable(zelt::kCalcGlobDef, {}, true))
    return false;
  const int project = db_.ProjectRows().GetProjectId();
  if (project <= 0) return false;
  std::map<std::string, int> types;
  if (!ReadProjectTypes(types)) return false;
  const int origin = db_.ProjectRows().CurrentOrigin();
  // Row number -> stored type, and each type's archive flag.
  std::map<int, int> typeOfRow;
  std::map<int, bool> perOrigin;
  // A row's position in this list is its row number, the key ItemRowValues uses, so the list must
  // not be sorted or filtered before the loop.
  const std::vector<ZeltCalcRowDefinition> rows = exportDoc_->CalculatedRows();
  for (std::size_t n = 0; n < rows.size(); ++n) {
    const auto type = types.find(rows[n].name);
    if (type == types.end()) continue;
    typeOfRow[static_cast<int>(n)] = type->second;
    // Two rows of one name share a type, and the flag of the later row then decides how that
    // type's old values are deleted. Types that no document row names get no entry here, so their
    // stored values stay.
    perOrigin[type->second] = rows[n].perOrigin;
  }
  // The definitions of this origin: (type, period) -> number.
  std::map<std::pair<int, int>, int> definitions;
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT f.CalcGlobId, f.Abs_Period, f.CalcGlobDefnId FROM " +
                         db_.SqlTableName(zelt::kExport) + " e, " + db_.SqlTableName(zelt::kCalcGlobDef) +
                         " f WHERE e.ExportId = f.ExportId AND e.Abs_Period_Orig = ? AND e.ProjectId = ? "
                         "ORDER BY f.CalcGlobDefnId",
                     true, {IntParam(origin), IntParam(project)}))
    return false;
  // The check comes before the loop that turns the rows' periods into map keys.
  RefuseRowsOutsideCalendar(db_, query, zelt::kCalcGlobDef);
  for (std::size_t n = 0; n < query.RowCount(); ++n)
    definitions[{query.GetInt(n, 0), query.GetInt(n, 1)}] = query.GetInt(n, 2);

  // The items' rows are made before the values' transaction, as the other archives do.
  std::vector<std::pair<int, int>> itemIds; // (document index, archive id)
  for (const int index : items) {
    int itemId = itemsDoc_->ItemRecord(index).archiveItemId;
    // Items that already have an archive id skip this call. One that still has no id afterwards is
    // left out and the export goes on without it.
    if (itemId <= 0) itemId = db_.ItemRows().EnsureItem(index, true, true, false);
    if (itemId > 0) itemIds.emplace_back(index, itemId);
  }
  const auto writer = [&] {
    // Each type's values go: those of this origin for a type kept per origin, else those of
    // every origin of the project (the latest values only).
    for (const auto& [typeId, keep] : perOrigin) {
      // The parameters follow the order of the placeholders: project, type, and the origin last,
      // because its condition is appended to the end of the statement only when the type is kept
      // per origin.
      std::vector<platform::OdbcParam> params = {IntParam(project), IntParam(typeId)};
      if (keep) params.push_back(IntParam(origin));
      if (!db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(zelt::kCalcGlobVal) +
                              " WHERE CalcGlobDefnId IN (SELECT d.CalcGlobDefnId FROM " +
                              db_.SqlTableName(zelt::kExport) + " e, " +
                              db_.SqlTableName(zelt::kCalcGlobDef) +
                              " d WHERE e.ExportId = d.ExportId AND e.ProjectId = ? AND d.CalcGlobId = ?" +
                              (keep ? " AND e.Abs_Period_Orig = ?)" : ")"),
                          true, params))
        return false;
    }
    std::vector<SqlColumnDef> columns;
    db_.Schema().GetColumns(zelt::kCalcGlobVal, columns);
    ZeltRowWriter inserts(db_, db_.SqlTableName(zelt::kCalcGlobVal), columns, ChooseRowInsertForm(db_));
    for (const auto& [index, itemId] : itemIds) {
      for (const auto& [row, periods] : exportDoc_->ItemRowValues(index, kCalculatedRowKind)) {
        const auto type = typeOfRow.find(row);
        if (type == typeOfRow.end()) continue;
        for (const auto& [period, value] : periods) {
          const auto definition = definitions.find({type->second, period});
          // Definitions must therefore have been exported for this origin first. Without them the
          // old values are still deleted and no new ones are inserted.
          if (definition == definitions.end()) continue; // only values with a definition
          if (!inserts.Add({IntParam(definition->second), IntParam(itemId), StoredValue(value)}))
            return false;
        }
      }
    }
    // The result of the flush is the result of the step: rows may still be waiting in the writer,
    // and a failure here has to undo the delete as well.
    return inserts.Flush();
  };
  return db_.Exports().RunStepWith("Write calculated global formulae values", zelt::kCalcGlobVal, writer,
                                   std::nullopt);
}

// ---- item-specific entries ----

bool ZeltCalcRows::WriteItemCalcRows() {
  if (exportDoc_ == nullptr || itemsDoc_ == nullptr) return false;
  if (!db_.Schema().CreateTable(zelt::kCalcItemDef, {}, true)) return false;
  std::map<std::string, int> types;
  if (!ReadProjectTypes(types)) return false;
  const int origin = db_.ProjectRows().CurrentOrigin();
  std::vector<int> items;
  for (int index = 0; index < itemsDoc_->ItemCount(); ++index) {
    // Every item of the document is looked at, not just the end items, and items without entries
    // get no archive row made for them.
    if (exportDoc_->ItemCalcEntries(index).empty()) continue;
    const ZeltItemRecord record = itemsDoc_->ItemRecord(index);
    if (record.archiveItemId <= 0 && db_.ItemRows().EnsureItem(index, true, true, record.kind == 3) <= 0)
      continue; // an item that cannot have a row has no entries to refer to it
    items.push_back(index);
  }
  const std::vector<ZeltCalcRowDefinition> rows = exportDoc_->CalculatedRows();
  for (std::size_t n = 0; n < rows.size(); ++n) {
    const auto type = types.find(rows[n].name);
    // Rows that are not item-specific or have no stored type are skipped, and what the archive
    // holds for them is left alone.
    if (!rows[n].itemSpecific || type == types.end()) continue;
    if (!WriteRowEntries(type->second, static_cast<int>(n), items, origin)) return false;
  }
  return true;
}

// Replaces one row's entries in a step of its own. The delete runs even when no item has entries
// for the row, so entries cleared in the document also disappear from the archive.
bool ZeltCalcRows::WriteRowEntries(int typeId, int row, const std::vector<int>& items, int origin) {
  const std::string table = db_.SqlTableName(zelt::kCalcItemDef);
  const auto writer = [&] {
    // The project's entries of the row at this origin are replaced.
    if (!db_.ExecuteSql(
            "DELETE FROM " + table + " WHERE CalcGlobId = ? AND ExportId IN (SELECT ExportId FROM " +
                db_.SqlTableName(zelt::kExport) + " WHERE Abs_Period_Orig = ? AND ProjectId = ?)",
            true, {IntParam(typeId), IntParam(origin), IntParam(db_.ProjectRows().GetProjectId())}))
      return false;
    std::vector<SqlColumnDef> columns;
    db_.Schema().GetColumns(zelt::kCalcItemDef, columns);
    ZeltRowWriter inserts(db_, table, columns, ChooseRowInsertForm(db_));
    for (const int index : items) {
      const ZeltCalcEntries entries = exportDoc_->ItemCalcEntries(index);
      const auto cells = entries.find(row);
      if (cells == entries.end()) continue;
      // Looked up here and not carried over from WriteItemCalcRows, whose copy of the record was
      // taken before EnsureItem ran.
      const int itemId = itemsDoc_->ItemRecord(index).archiveItemId;
      for (const auto& [period, entry] : cells->second) {
        // An entry without a formula has no value of its own.
        const double value = entry.formula.empty() ? kMissing : StoredValue(entry.value);
        // The values carry no column names, so their order has to agree with the columns the
        // writer was given.
        if (!inserts.Add({IntParam(typeId), IntParam(db_.ExportId()), IntParam(itemId), IntParam(period),
                          TextParam(entry.formula), value, TextParam(entry.comment),
                          TimeParam(entry.lastUpdated), TextParam(entry.lastUser)}))
          return false;
      }
    }
    return inserts.Flush();
  };
  return db_.Exports().RunStepWith("Write Item-specific calc rows", zelt::kCalcItemDef, writer, std::nullopt);
}

bool ZeltCalcRows::ReadItemCalcRows(int origin, EntriesByPath& entries) {
  entries.clear();
  // Reading only verifies the tables and does not create them, unlike the writing methods.
  if (exportDoc_ == nullptr || !db_.Schema().VerifyTable(zelt::kCalcGlobTypes, false) ||
      !db_.Schema().VerifyTable(zelt::kCalcItemDef, false))
    return false;
  // Row name -> row number of the document's item-specific rows.
  std::map<std::string, int> rowOfName;
  const std::vector<ZeltCalcRowDefinition> rows = exportDoc_->CalculatedRows();
  for (std::size_t n = 0; n < rows.size(); ++n) {
    // emplace keeps the first entry: if rows 2 and 5 are both named "Margin", stored entries go to
    // row 2. For stored types of one name it is the last that wins.
    if (rows[n].itemSpecific) rowOfName.emplace(rows[n].name, static_cast<int>(n));
  }
  // With no item-specific rows nothing could be matched, so the empty result is a success and the
  // query is spared.
  if (rowOfName.empty()) return true;
  other_gateways::CalcEntriesByPathAndRow stored;
  if (!other_gateways::ReadCalcRowItemEntries(db_, origin, stored)) return false;
  for (auto& [key, periods] : stored) {
    const auto row = rowOfName.find(key.second);
    if (row == rowOfName.end()) continue;
    // The key pairs an item's path with a row name. An entry under path A, B and name "Margin"
    // lands in entries[{A, B}][2] when that row has number 2.
    std::map<int, ZeltCalcEntry>& target = entries[key.first][row->second];
    for (auto& [period, entry] : periods) target[period] = std::move(entry);
  }
  return true;
}

bool ZeltCalcRows::LoadItemCalcRows(int origin) {
  if (itemsDoc_ == nullptr) return false;
  EntriesByPath entries;
  // This call also covers a null export document: it returns false for one, so the loop below can
  // use the pointer unchecked.
  if (!ReadItemCalcRows(origin, entries)) return false;
  for (const auto& [keys, rows] : entries) {
    const int index = itemsDoc_->FindItemByPath(keys);
    if (index >= 0) exportDoc_->SetItemCalcEntries(index, rows);
  }
  return true;
}

// Returns 0 when there is no entries table, no project or no usable period; LoadLatestItemCalcRows
// takes anything not above 0 as "nothing stored".
int ZeltCalcRows::EntriesOrigin() {
  if (!db_.Schema().TableExists(zelt::kCalcItemDef)) return 0;
  const int project = db_.ProjectRows().GetProjectId();
  if (project <= 0) return 0;
  return QueryPeriodInCalendar(db_,
                               "SELECT MAX(e.Abs_Period_Orig) FROM " + db_.SqlTableName(zelt::kExport) +
                                   " e, " + db_.SqlTableName(zelt::kCalcItemDef) +
                                   " c WHERE e.ExportId = c.ExportId AND e.ProjectId = ?",
                               {IntParam(project)}, "the origin of the calculated rows' entries")
      .value_or(0);
}

int ZeltCalcRows::LoadLatestItemCalcRows() {
  if (itemsDoc_ == nullptr) return 0;
  const int origin = EntriesOrigin();
  if (origin <= 0) return 0;
  EntriesByPath entries;
  if (!ReadItemCalcRows(origin, entries)) return 0;
  int copied = 0;
  for (const auto& [keys, rows] : entries) {
    const int index = itemsDoc_->FindItemByPath(keys);
    // Only entries the document accepted are counted, so a path it lacks or a refused item adds
    // nothing.
    if (index < 0 || !exportDoc_->SetItemCalcEntries(index, rows)) continue;
    // Counts periods, not rows: an item with 12 periods in one row and 5 in another adds 17.
    for (const auto& [row, periods] : rows) copied += static_cast<int>(periods.size());
  }
  return copied;
}

// ---- renames ----

bool ZeltCalcRows::RenameCalcGlobType(const std::string& oldName, const std::string& newName) {
  if (!db_.Schema().CreateTable(zelt::kCalcGlobTypes, {}, true)) return false;
  const int project = db_.ProjectRows().GetProjectId();
  // The project is tested first, so no transaction is begun without one. Once it has begun, each
  // way out below must commit or roll back.
  if (project <= 0 || !db_.BeginTransaction("Update CGF label")) return false;
  // Only this project's types: another project's row of that name keeps it.
  const std::string condition = " WHERE Description = ? AND ExportId IN (SELECT ExportId FROM " +
                                db_.SqlTableName(zelt::kExport) + " WHERE ProjectId = ?)";
  const std::string table = db_.SqlTableName(zelt::kCalcGlobTypes);
  // Nothing to rename is a success, but the open transaction still has to be ended, hence the
  // commit of no changes.
  if (db_.QueryInt("SELECT COUNT(*) FROM " + table + condition, {oldName, IntParam(project)}) < 1)
    return db_.CommitTransaction(false);
  // The new name comes first because SET stands before the shared condition, which takes the old
  // name and the project. Rows and types are matched by name, so the document's row must bear the
  // new name too or later exports will skip it.
  if (!db_.ExecuteSql("UPDATE " + table + " SET Description = ?" + condition, true,
                      {newName, oldName, IntParam(project)})) {
    db_.RollbackTable(zelt::kCalcGlobTypes);
    return false;
  }
  return db_.CommitTransaction(false);
}

// Replaces plain text without parsing the formula: with tokens R1 and R7, "R1*2+R1" becomes
// "R7*2+R7". An empty new token removes the old one.
bool ZeltCalcRows::ReplaceOverrideFormulaToken(const std::string& oldToken, const std::string& newToken) {
  if (oldToken.empty()) return false; // an empty token would match everywhere
  if (!db_.Schema().CreateTable(zelt::kIPOverrides, {}, true)) return false;
  const int project = db_.ProjectRows().GetProjectId();
  if (project <= 0 || !db_.BeginTransaction("Update override formulae tokens")) return false;
  const std::string table = db_.SqlTableName(zelt::kIPOverrides);
  // REPLACE leaves formulae without the token as they are; other projects' rows are not
  // reached.
  if (!db_.ExecuteSql("UPDATE " + table +
                          " SET Override_Formula = REPLACE(Override_Formula, ?, ?) WHERE ProjectId = ? AND "
                          "Override_Formula IS NOT NULL",
                      true, {oldToken, newToken, IntParam(project)})) {
    // Ends the transaction begun above, so that a refused update does not leave it open for the
    // next caller.
    db_.RollbackTable(zelt::kIPOverrides);
    return false;
  }
  return db_.CommitTransaction(false);
}

} // namespace vantrel::data
