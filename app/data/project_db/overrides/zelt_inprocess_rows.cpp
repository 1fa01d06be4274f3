// In-process override rows brought back into memory: read by item, loaded into the items
// with their formulas evaluated again and base values recomputed (the changed rows listed),
// the changes written back, the rows restored from the last committed step, and their
// formulas inside the time fence turned into values. Every statement keeps to the
// project's rows and binds its values.
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/archive/zelt_archive_import.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/overrides/zelt_override_reads.h"
#include "app/data/project_db/overrides/zelt_roadmap.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_override_entry.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

// The item's baseline at the period in the units in force; missing outside the computed
// part of the series or without a complete calendar.
double BaselineAt(const ZeltItemsDocument& items, int index, int period) {
  // Absolute periods count whole years: with 12 periods a year, a series starting in period 3 of
  // 2020 begins at 12 * 2020 + 3 = 24243, so period 24250 reads position 7 of the baseline. A zero
  // in one of the calendar fields would make that sum meaningless, hence the early exit.
  const ZeltItemRecord item = items.ItemRecord(index);
  if (item.startYear == 0 || item.startPeriod == 0 || item.periodsPerYear == 0 || item.periodsPerCycle == 0)
    return kMissingOverrideValue;
  const ZeltItemValues values = items.ItemValues(index);
  const int at = period - (item.periodsPerYear * item.startYear + item.startPeriod);
  // For an item flagged notForecast the baseline is read no further than fitLength. The size is
  // tested again below because fitLength could exceed the values that are there.
  const int bound = values.notForecast ? values.fitLength : static_cast<int>(values.baseline.size());
  if (at < values.fitOffset || at >= bound || at >= static_cast<int>(values.baseline.size()))
    return kMissingOverrideValue;
  // The missing marker is an ordinary number, so it has to be caught before the multiplication; a
  // product with it would no longer compare equal to kMissingOverrideValue.
  const double factor = items.UnitFactor(index, period);
  if (factor == kMissingOverrideValue) return kMissingOverrideValue;
  return values.baseline[static_cast<std::size_t>(at)] * factor;
}

} // namespace

// Adds the project's rows to byItem under the item's index in the document and returns how many
// were kept. The map is not emptied first, so a caller who wants only this read passes an empty
// one. A failed query returns 0, just as a project without rows does.
int ZeltInPlaceOverrides::ReadIPOverrides(OverrideEntriesByItem& byItem) {
  if (projectDoc_ == nullptr) return 0;
  const int hierarchy = db_.ProjectRows().GetHierarchyId();
  db_.ItemRows().EnsureItemIndexMap();
  const ZeltArchiveSettings settings = projectDoc_->ArchiveSettings();
  SqlQuery query(db_.Connection());
  // The order matters to RefreshItemOverrides, which gathers formulas period by period and needs
  // the rows of one period side by side, lower override rows first.
  if (!query.Execute(
          "SELECT ItemId, ProjectId, " + OverrideRowColumns("") + " FROM " +
              db_.SqlTableName(zelt::kIPOverrides) +
              " WHERE ProjectId = ? AND Override_Row <= ? ORDER BY ItemId, Abs_Period, Override_Row",
          true, {IntParam(db_.ProjectId()), IntParam(settings.overrideRows)})) {
    return 0;
  }
  RefuseRowsOutsideCalendar(db_, query, zelt::kIPOverrides);
  int count = 0;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    OverrideEntry entry;
    entry.projectId = query.GetInt(row, 1);
    // The override columns start at 2, behind ItemId and ProjectId in the SELECT; a column added
    // in front of them has to move this offset as well.
    ReadOverrideRowColumns(query, row, 2, settings.overrideMode != 0, false, entry);
    entry.hierarchyId = hierarchy;
    // The filter runs before the item lookup, so a row it refuses costs no search and is not
    // counted.
    if (!ApplyOverrideRowFilter(entry, settings.overrideRows, overrideDoc_->OverrideMode83())) continue;
    const int itemId = query.GetInt(row, 0);
    int index = db_.ItemRows().FindItemIndex(itemId, true);
    // The second lookup, with the other flag, runs only when the first finds nothing, and its
    // result is handed to RememberItemIndex. Rows whose item is found by neither are left out of
    // both the map and the count.
    if (index < 0) {
      index = db_.ItemRows().FindItemIndex(itemId, false);
      if (index < 0) continue;
      db_.ItemRows().RememberItemIndex(itemId, index);
    }
    // UpdateIPOverrideValues later finds the archive id through nItem, so it must be set before
    // the entry is copied into the map.
    entry.nItem = index;
    byItem[index].push_back(entry);
    ++count;
  }
  return count;
}

// Applies the same row filter as ReadIPOverrides to one item's rows. Without a project document
// there are no settings to filter by, and the list stays as it was read. The result is true on
// both paths, so it says nothing about whether rows were found.
bool ZeltInPlaceOverrides::ReadItemIPOverrideRows(int itemIndex, std::vector<OverrideEntry>& list,
                                                  int projectId, int hierarchyId) {
  db_.OverrideReads().ReadItemIPOverrides(itemIndex, list, projectId, hierarchyId);
  if (projectDoc_ == nullptr) return true;
  const int rows = projectDoc_->ArchiveSettings().overrideRows;
  const bool singleRow = overrideDoc_->OverrideMode83();
  std::erase_if(list, [&](OverrideEntry& entry) { return !ApplyOverrideRowFilter(entry, rows, singleRow); });
  return true;
}

// The item key columns come first because QueryItemPaths takes the leading columns of a result as
// the key values. The trailing space lets a caller append a further "AND ..." directly. Without a
// project document the row limit is 0.
std::string ZeltInPlaceOverrides::BuildIPOverrideSelectSql() {
  const int rows = projectDoc_ != nullptr ? projectDoc_->ArchiveSettings().overrideRows : 0;
  return "SELECT " + db_.ItemRows().FormatItemIdColumnList(true) + ", " + OverrideRowColumns("o.") +
         " FROM " + db_.SqlTableName(zelt::kIPOverrides) + " o, " + db_.SqlTableName(zelt::kItems) +
         " i WHERE o.ProjectId = " + std::to_string(db_.ProjectRows().GetProjectId()) +
         " AND o.ItemId = i.ItemId AND o.Override_Row <= " + std::to_string(rows) + " ";
}

// DISTINCT gives one result row per item however many overrides it has, which suits callers that
// want items and not cells.
std::string ZeltInPlaceOverrides::BuildIPOverrideItemsSql(int projectId) {
  std::string sql = "SELECT DISTINCT " + db_.ItemRows().FormatItemIdColumnList(true) + " FROM " +
                    db_.SqlTableName(zelt::kIPOverrides) + " o, " + db_.SqlTableName(zelt::kItems) +
                    " i WHERE o.ItemId = i.ItemId AND o.ProjectId = " + std::to_string(projectId) + " ";
  // Index -1 asks for the project's own forecast window. The alias can be put in front because the
  // condition begins with its column name, giving for example "AND o.Abs_Period BETWEEN 24241 AND
  // 24252".
  if (projectDoc_ != nullptr && projectDoc_->ArchiveSettings().skipDeadItems != 0)
    sql += "AND o." + FormatForecastWindowCondition(-1);
  return sql;
}

// Answers by items and not by rows: an override in the window counts only if its item's path is
// also found in the open document.
bool ZeltInPlaceOverrides::HasIPOverridesInWindow(bool /*flag*/) {
  std::vector<int> indexes;
  FindItemsByQuery(BuildIPOverrideSelectSql() + "AND o." + FormatForecastWindowCondition(-1), indexes);
  return !indexes.empty();
}

// Evaluates one item's entries, which must be sorted by period and then by row. It uses
// projectDoc_ without a test because ReadIPOverrides leaves the map empty when there is none, so
// RefreshIPOverrideValues has no item to pass on.
void ZeltInPlaceOverrides::RefreshItemOverrides(int itemIndex, std::vector<OverrideEntry>& entries,
                                                bool noteCells, std::vector<OverrideEntry>& changed,
                                                int& count) {
  const bool singleRow = overrideDoc_->OverrideMode83();
  const bool adjustments = projectDoc_->ArchiveSettings().overrideMode != 0;
  const auto [first, last] = ForecastWindow(itemIndex);
  std::map<int, std::string> formulas;
  int previous = INT_MIN;
  for (OverrideEntry& entry : entries) {
    // The formulas belong to one period and build up row by row. With formulas in rows 0 and 2 of
    // a period, row 0 is evaluated with its own alone and row 2 with both; the next period starts
    // empty.
    if (entry.nPeriod != previous) formulas.clear();
    previous = entry.nPeriod;
    if (!entry.strText1.empty()) formulas[entry.nRow] = entry.strText1;
    // Entries outside the forecast window are skipped before the count at the end of the loop,
    // whereas an entry in the window with neither formula nor value is still counted.
    if (entry.nPeriod < first || entry.nPeriod > last) continue;
    if (!entry.strText1.empty() || entry.dValue != kMissingOverrideValue) {
      // Evaluation works on copies, so a formula that fails halfway leaves no partial result in
      // the entry. In the single-row mode nothing is evaluated and the value read from the
      // database stands.
      double value = entry.dValue;
      double adjustment = entry.dValue2;
      std::string error;
      const bool failed = !singleRow && !overrideDoc_->EvaluateOverrideFormulas(
                                            itemIndex, entry.nPeriod, formulas, value, adjustment, error);
      // Kept before the base is overwritten, because a base that was missing is by itself a reason
      // to write the row back.
      const double baseBefore = entry.dBase;
      entry.dBase = BaselineAt(*itemsDoc_, itemIndex, entry.nPeriod);
      if (failed) {
        // The failed entry is not added to the changed list, so UpdateIPOverrideValues leaves its
        // stored row alone; only the entry in memory loses its value.
        entry.dValue = kMissingOverrideValue;
        overrideDoc_->AddFormulaErrorMessage(itemIndex, entry.nPeriod, entry.strText1,
                                             overrideDoc_->OverrideRowLabel(entry.nRow));
      } else {
        if (!singleRow) {
          entry.dValue = value;
          if (adjustments) entry.dValue2 = adjustment;
        }
        // The tolerance keeps rounding noise from being written back: a stored 100 recomputed as
        // 100.0005 is not listed, while 100.02 is. An entry that had no base is listed whatever
        // its value.
        if (baseBefore == kMissingOverrideValue || std::fabs(entry.dValue - entry.storedValue) > 0.001) {
          changed.push_back(entry);
          if (runDoc_->DiagnosticMode()) {
            const std::vector<std::string>& keys = itemsDoc_->ItemRecord(itemIndex).levelKeys;
            runDoc_->AddMessage(
                itemIndex, "Advisory - override value for " + (keys.empty() ? std::string() : keys.back()) +
                               " on " + projectDoc_->PeriodLabel(entry.nPeriod) + " will be updated from " +
                               std::to_string(entry.storedValue) + " to " + std::to_string(entry.dValue));
          }
        }
      }
      // Reached after a failed formula too, so the item is marked as changed in both cases.
      overrideDoc_->SetItemOverridesChanged(itemIndex);
      if (noteCells) overrideDoc_->RecordEditedOverrideCell(itemIndex, entry.nPeriod);
    }
    ++count;
  }
}

// Reloads the overrides in memory from the rows and returns the entries handled; changed is
// appended to and serves as the input of UpdateIPOverrideValues. The total is set before the first
// exit, so it holds even when 0 is returned for want of an items document.
int ZeltInPlaceOverrides::RefreshIPOverrideValues(bool /*flag*/, int& total,
                                                  std::vector<OverrideEntry>& changed) {
  total = CountIPOverrides();
  if (itemsDoc_ == nullptr) return 0;
  if (itemsDoc_->ItemCount() > 0) overrideDoc_->ClearAllItemOverrides();
  // Asked once before the loop, because RefreshItemOverrides adds to these cells itself; asked per
  // item, the answer would turn false after the first one noted.
  const bool noteCells = overrideDoc_->EditedOverrideCellsEmpty();
  OverrideEntriesByItem byItem;
  ReadIPOverrides(byItem);
  platform::ProgressSink* progress = runDoc_->IsQuiet() ? nullptr : runDoc_->Progress();
  if (progress != nullptr) progress->Start(static_cast<std::int64_t>(byItem.size()));
  int count = 0;
  for (auto& [index, entries] : byItem) {
    // Advances ahead of the skips below, so the progress still reaches the number of items it was
    // started with.
    if (progress != nullptr) progress->Advance();
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    if (item.excluded || !item.active) continue;
    // An item without an archive id gets one now, since UpdateIPOverrideValues selects rows by it.
    // The item is known to be active here, so the last argument comes down to whether its kind
    // differs from 1.
    if (item.archiveItemId <= 0) {
      const int id = db_.ItemRows().EnsureItem(index, true, true, !(item.active && item.kind == 1));
      if (id > 0) itemsDoc_->SetArchiveItemId(index, id);
    }
    RefreshItemOverrides(index, entries, noteCells, changed, count);
  }
  return count;
}

// One transaction for all the updates: a failure leaves every row as it was and reports 0.
int ZeltInPlaceOverrides::UpdateIPOverrideValues(const std::vector<OverrideEntry>& changed) {
  if (projectDoc_ == nullptr) return 0;
  if (!db_.ProjectRows().AddExport(db_.ProjectRows().CurrentOrigin(), "Updating IP override values", true))
    return 0;
  if (!db_.BeginTransaction("Updating IP override values")) return 0;
  // An empty list still has the open transaction to end before returning.
  if (changed.empty()) {
    db_.RollbackTable(zelt::kIPOverrides);
    return 0;
  }
  const bool adjustments = projectDoc_->ArchiveSettings().overrideMode != 0;
  const std::string table = db_.SqlTableName(zelt::kIPOverrides);
  // The four placeholders are filled by keys in this same order. The update puts its two SET
  // values in front of them, so the order of the clause, of keys and of params must change
  // together.
  const std::string where = "WHERE ItemId = ? AND Abs_Period = ? AND Override_Row = ? AND ProjectId = ?";
  int total = 0;
  for (const OverrideEntry& entry : changed) {
    const std::vector<OdbcParam> keys = {IntParam(itemsDoc_->ItemRecord(entry.nItem).archiveItemId),
                                         IntParam(entry.nPeriod), IntParam(entry.nRow),
                                         IntParam(db_.ProjectRows().GetProjectId())};
    // ExecuteSql tells only whether the statement worked, so the rows are counted beforehand with
    // the same condition. An entry whose row has gone adds 0 and is no failure.
    const int rows = static_cast<int>(db_.QueryDouble("SELECT COUNT(*) FROM " + table + " " + where, keys));
    std::vector<OdbcParam> params = {NumberParam(adjustments ? entry.dValue2 : entry.dValue),
                                     NumberParam(entry.dBase)};
    params.insert(params.end(), keys.begin(), keys.end());
    if (!db_.ExecuteSql("UPDATE " + table + " SET Override_Value = ?, Override_Base = ? " + where, true,
                        params)) {
      db_.RollbackTable(zelt::kIPOverrides);
      return 0;
    }
    total += rows;
  }
  return db_.CommitTransaction(false) ? total : 0;
}

// The delete and the copy are one transaction: a failed copy keeps the rows there were.
// Rows marked for deletion in the step are not brought back.
int ZeltInPlaceOverrides::RestoreIPOverrides() {
  if (projectDoc_ == nullptr || !db_.Schema().TableExists(zelt::kIPOverrides)) return 0;
  if (!db_.BeginTransaction("Restore IP Overrides")) return 0;
  // A negative period sets no period limit, so all rows of the project go. A result of 0 just
  // means there were none; only a negative one is a failure.
  if (DeleteProjectIPOverrides(-1) < 0 || !db_.CanRunStatements()) {
    db_.RollbackTable(zelt::kIPOverrides);
    return 0;
  }
  // The committed step is looked up by project, hierarchy, units and origin together.
  RoadmapStep wanted;
  wanted.projectId =
      ZeltProjectRows::FindProjectId(db_.Document(), db_.Connection(), projectDoc_->ProjectDocId());
  wanted.hierarchyId = db_.ProjectRows().GetHierarchyId();
  wanted.unitsId = db_.ProjectRows().CurrentUnitsId();
  wanted.originPeriod = db_.ProjectRows().CurrentOrigin();
  const RoadmapStep step = db_.Roadmap().GetCurrentRoadmapStep(wanted);
  // The count and the insert share this text and its parameters, so the number reported is that of
  // the rows copied. It begins at FROM so that either column list can stand before it.
  const std::string source =
      "FROM " + db_.SqlTableName(zelt::kOverrides) + " o, " + db_.SqlTableName(zelt::kRoadmap) + " r, " +
      db_.SqlTableName(zelt::kExport) +
      " e WHERE e.ExportId = r.ExportId AND e.ProjectId = ? AND e.Abs_Period_Orig = ? AND e.HierarchyId = ? "
      "AND r.Step_Id = o.Step_Id AND o.Step_Id = ? AND o.Abs_Period > ? AND o.Override_Row <= ? "
      "AND o.Override_Status <> ?";
  const std::vector<OdbcParam> params = {
      IntParam(wanted.projectId),      IntParam(wanted.originPeriod),
      IntParam(wanted.hierarchyId),    IntParam(step.stepId),
      IntParam(step.originPeriod),     IntParam(projectDoc_->ArchiveSettings().overrideRows),
      IntParam(kOverrideDeletePending)};
  const int count =
      step.overrideCount > 0 ? static_cast<int>(db_.QueryDouble("SELECT COUNT(*) " + source, params)) : 0;
  if (count <= 0) {
    // The project's rows stay removed: there is nothing to restore. A refused commit keeps
    // them and says so; the count restored is none either way.
    (void)db_.CommitTransaction(false);
    return 0;
  }
  // The names after ItemId and ProjectId must stay in the order in which OverrideRowColumns lists
  // its columns, as the SELECT fills them by position. The project comes from the export row
  // joined through the roadmap.
  if (!db_.ExecuteSql("INSERT INTO " + db_.SqlTableName(zelt::kIPOverrides) +
                          " (ItemId, ProjectId, Abs_Period, Override_Row, Override_Base, Override_Value, "
                          "Override_Formula, Override_Comment, Override_Created, Override_User) "
                          "SELECT o.ItemId, e.ProjectId, " +
                          OverrideRowColumns("o.") + " " + source,
                      true, params)) {
    db_.RollbackTable(zelt::kIPOverrides);
    return 0;
  }
  return db_.CommitTransaction(false) ? count : 0;
}

// Returns the number of rows converted, with their items in changedItems. A refused update or
// commit gives -1, while 0 also covers a missing project document and an export or transaction
// that could not be started. The set is emptied on failure so that no caller refreshes items whose
// rows did not change.
int ZeltInPlaceOverrides::ConvertOverrideFormulasToValues(std::set<int>& changedItems) {
  changedItems.clear();
  if (projectDoc_ == nullptr) return 0;
  OverrideEntryMap map;
  db_.OverrideReads().ReadProjectIPOverrides(map, db_.ProjectRows().GetProjectId(),
                                             db_.ProjectRows().GetHierarchyId());
  const std::string comment = "Converting overrides formulae to values";
  if (!db_.ProjectRows().AddExport(db_.ProjectRows().CurrentOrigin(), comment, true) ||
      !db_.BeginTransaction(comment))
    return 0;
  const int rows = projectDoc_->ArchiveSettings().overrideRows;
  int count = 0;
  for (auto& [keys, entries] : map) {
    const int index = itemsDoc_->FindItemByPath(keys);
    if (index < 0) continue;
    const int itemId = ArchiveIdOrFound(index);
    const int firstForecast = ForecastWindow(index).first;
    // The fence counts from the first forecast period: with 24241 and a fence of 3 the last period
    // converted is 24243. A fence of 0 ends before the first period, and nothing is converted.
    const int lastFenced = firstForecast - 1 + itemsDoc_->ItemTimeFence(index);
    for (OverrideEntry& entry : entries) {
      if (HasConstantFormula(entry) || entry.strText1.empty() || entry.nPeriod < firstForecast ||
          entry.nPeriod > lastFenced) {
        continue;
      }
      // Changes the entry in memory first, because the update binds the entry's own strText1 as
      // the new formula.
      SetFormulaToValue(entry);
      // One refused update takes the whole conversion back: the stored formulas stay as they were.
      if (!db_.ExecuteSql(
              "UPDATE " + db_.SqlTableName(zelt::kIPOverrides) +
                  " SET Override_Formula = ? WHERE ProjectId = ? AND ItemId = ? AND Override_Row = ? AND "
                  "Override_Row <= ? AND Abs_Period = ?",
              true,
              {entry.strText1, IntParam(db_.ProjectRows().GetProjectId()), IntParam(itemId),
               IntParam(entry.nRow), IntParam(rows), IntParam(entry.nPeriod)})) {
        db_.RollbackTable(zelt::kIPOverrides);
        changedItems.clear();
        return -1;
      }
      ++count;
      changedItems.insert(index);
    }
  }
  db_.ClearStepText();
  if (!db_.CommitTransaction(false)) {
    changedItems.clear();
    return -1;
  }
  return count;
}

} // namespace vantrel::data
