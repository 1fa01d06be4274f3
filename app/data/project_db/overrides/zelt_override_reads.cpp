// Reading override rows into entries: committed rows (ZELT_Overrides) by project, step,
// origin or item, and those of one step by level keys; in-process rows (ZELT_IPOverrides) of
// one project or item; and an override table of a data source. Nothing here changes the database. Every value
// from outside is bound; a data-source table name is checked against the catalog before it is used.
#include "app/data/project_db/overrides/zelt_override_reads.h"

#include <string>
#include <vector>

#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/odbc/catalog.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/overrides/zelt_roadmap.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_keys.h"
#include "app/data/project_db/zelt_override_entry.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/strings/string_ids.h"
#include "platform/text/text_case.h"

namespace vantrel::data {
namespace {

using platform::OdbcParam;

std::string Trimmed(const std::string& text) { return std::string(app::TrimWhiteSpace(text)); }

double NumberOrMissing(const DbValue& value) {
  return value.kind == DbKind::Null ? kMissingOverrideValue : DBVariantToDouble(value);
}

// Units, hierarchy, origin, project and title of the step's export, selected after the row
// columns and read back from `column` on.
std::string JoinedColumns() {
  return ", u.Description, e.HierarchyId, e.Abs_Period_Orig, e.ProjectId, p.Project_Title";
}

void ReadJoinedColumns(const SqlQuery& query, std::size_t row, std::size_t column, OverrideEntry& entry) {
  entry.strUnits = Trimmed(CZeltDb::GetCharText(query, row, column));
  entry.hierarchyId = query.GetInt(row, column + 1);
  entry.originPeriod = query.GetInt(row, column + 2);
  entry.projectId = query.GetInt(row, column + 3);
  entry.projectTitle = Trimmed(CZeltDb::GetCharText(query, row, column + 4));
}

// The level key cells, trimmed; a blank one reads as "NULL".
std::vector<std::string> LevelCells(const SqlQuery& query, std::size_t row, std::size_t count) {
  std::vector<std::string> cells;
  for (std::size_t n = 0; n < count; ++n) {
    std::string cell = Trimmed(CZeltDb::GetCharText(query, row, n));
    cells.push_back(cell.empty() ? "NULL" : cell);
  }
  return cells;
}

// The forecast horizon after the origin.
bool InWindow(int period, int origin, int horizon) { return period > origin && period <= origin + horizon; }

} // namespace

ZeltOverrideReads::ZeltOverrideReads(CZeltDb& db)
    : db_(db),
      projectDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Project)),
      itemsDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Items)),
      runDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Run)),
      overrideDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Overrides)) {}

std::string OverrideRowColumns(const std::string& prefix) {
  std::string text;
  for (const char* name : {"Abs_Period", "Override_Row", "Override_Base", "Override_Value",
                           "Override_Formula", "Override_Comment", "Override_Created", "Override_User"}) {
    text += (text.empty() ? "" : ", ") + prefix + name;
  }
  return text;
}

void ReadOverrideRowColumns(const SqlQuery& query, std::size_t row, std::size_t column, bool adjustments,
                            bool valueLast, OverrideEntry& entry) {
  entry.nPeriod = query.GetInt(row, column);
  entry.nRow = query.GetInt(row, column + 1);
  entry.dBase = NumberOrMissing(query.GetValue(row, column + 2));
  const double value = NumberOrMissing(query.GetValue(row, column + 3));
  if (!valueLast) entry.dValue = value;
  entry.storedValue = value;
  if (adjustments) entry.dValue2 = value;
  SetFormula(entry, query.GetText(row, column + 4));
  if (valueLast) entry.dValue = value;
  entry.strComment = Trimmed(query.GetText(row, column + 5));
  // A missing time reads as the zero date, which is a valid date.
  entry.created = platform::OleDate(DBVariantToDouble(query.GetValue(row, column + 6)));
  entry.strUser = Trimmed(CZeltDb::GetCharText(query, row, column + 7));
}

// The project's latest step only, without rows marked for deletion: earlier steps hold the
// earlier states of the same overrides, and other projects' rows are not this project's.
bool ZeltOverrideReads::ReadProjectOverrides(OverrideEntryMap& map) {
  map.clear();
  if (projectDoc_ == nullptr) return false;
  const int step = db_.Roadmap().GetLastRoadmapStep(true, false);
  if (step <= 0) return false;
  const std::string levels = db_.ItemRows().FormatItemIdColumnList(true);
  SqlQuery query(db_.Connection());
  if (!query.Execute(
          "SELECT " + levels + ", " + OverrideRowColumns("o.") + " FROM " + db_.SqlTableName(zelt::kItems) +
              " i, " + db_.SqlTableName(zelt::kOverrides) +
              " o WHERE i.ItemId = o.ItemId AND o.Step_Id = ? AND o.Override_Status <> ? ORDER BY " + levels +
              ", o.Abs_Period, o.Override_Row",
          true, {IntParam(step), IntParam(kOverrideDeletePending)})) {
    return false;
  }
  RefuseRowsOutsideCalendar(db_, query, zelt::kOverrides);
  const ZeltArchiveSettings settings = projectDoc_->ArchiveSettings();
  const auto count = static_cast<std::size_t>(db_.ItemRows().ItemKeyCount());
  bool passed = false;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    OverrideEntry entry;
    ReadOverrideRowColumns(query, row, count, settings.overrideMode != 0, true, entry);
    if (!ApplyOverrideRowFilter(entry, settings.overrideRows, overrideDoc_->OverrideMode83())) continue;
    passed = true;
    if (InWindow(entry.nPeriod, db_.ProjectRows().CurrentOrigin(), projectDoc_->ForecastHorizon()))
      map[LevelCells(query, row, count)].push_back(entry);
  }
  return passed;
}

bool ZeltOverrideReads::ReadProjectIPOverrides(OverrideEntryMap& map, int projectId, int hierarchyId) {
  map.clear();
  if (projectDoc_ == nullptr) return false;
  const ZeltArchiveSettings settings = projectDoc_->ArchiveSettings();
  const std::string levels = db_.ItemRows().FormatItemIdColumnList(true);
  SqlQuery query(db_.Connection());
  if (!query.Execute(
          "SELECT " + levels + ", " + OverrideRowColumns("o.") + " FROM " + db_.SqlTableName(zelt::kItems) +
              " i, " + db_.SqlTableName(zelt::kIPOverrides) +
              " o WHERE i.ItemId = o.ItemId AND o.ProjectId = ? AND o.Override_Row <= ? ORDER BY " + levels +
              ", o.Abs_Period, o.Override_Row",
          true, {IntParam(projectId), IntParam(settings.overrideRows)})) {
    return false;
  }
  RefuseRowsOutsideCalendar(db_, query, zelt::kIPOverrides);
  const std::string units = db_.ProjectRows().CurrentUnitsName();
  const std::vector<int> definition = projectDoc_->HierarchyDefinition();
  const auto count = static_cast<std::size_t>(db_.ItemRows().ItemKeyCount());
  bool passed = false;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    OverrideEntry entry;
    ReadOverrideRowColumns(query, row, count, settings.overrideMode != 0, false, entry);
    if (!ApplyOverrideRowFilter(entry, settings.overrideRows, overrideDoc_->OverrideMode83())) continue;
    passed = true;
    if (!InWindow(entry.nPeriod, db_.ProjectRows().CurrentOrigin(), projectDoc_->ForecastHorizon())) continue;
    entry.strUnits = units;
    entry.hierarchyId = hierarchyId;
    entry.projectId = projectId;
    entry.originPeriod = db_.ProjectRows().CurrentOrigin();
    entry.projectTitle = projectDoc_->ProjectTitle();
    std::vector<std::string> keys;
    LevelKeysFromBaseValues(definition, LevelCells(query, row, count), keys);
    map[keys].push_back(entry);
  }
  return passed;
}

bool ZeltOverrideReads::ReadRoadmapStepOverrides(const RoadmapStep& step, OverrideEntryMap& map) {
  const std::string from = " FROM " + db_.SqlTableName(zelt::kItems) + " i, " +
                           db_.SqlTableName(zelt::kOverrides) +
                           " o WHERE o.Step_Id = ? AND o.ItemId = i.ItemId ";
  if (db_.QueryDouble("SELECT COUNT(*)" + from, {IntParam(step.stepId)}) < 1) return false;
  const std::string levels = db_.ItemRows().FormatItemIdColumnList(true);
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT " + levels + ", o.Override_Status, " + OverrideRowColumns("o.") + from +
                         "ORDER BY o.ItemId, o.Abs_Period, o.Override_Row",
                     true, {IntParam(step.stepId)})) {
    return false;
  }
  RefuseRowsOutsideCalendar(db_, query, zelt::kOverrides);
  const bool adjustments = projectDoc_ != nullptr && projectDoc_->ArchiveSettings().overrideMode != 0;
  const std::string units = db_.ProjectRows().GetUnitsName(step.unitsId);
  const auto count = static_cast<std::size_t>(db_.ItemRows().ItemKeyCount());
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    OverrideEntry entry;
    entry.nState = query.GetInt(row, count);
    ReadOverrideRowColumns(query, row, count + 1, adjustments, false, entry);
    entry.dBase = kMissingOverrideValue;
    entry.hierarchyId = step.hierarchyId;
    entry.originPeriod = step.originPeriod;
    entry.projectId = step.projectId;
    entry.strUnits = units;
    map[LevelCells(query, row, count)].push_back(entry);
  }
  return true;
}

bool ZeltOverrideReads::ReadOriginOverrides(OverrideEntryMap& map, int origin) {
  std::vector<RoadmapStep> steps;
  db_.Roadmap().ListRoadmap(steps, false, true);
  const int hierarchy = db_.ProjectRows().GetHierarchyId();
  const int units = db_.ProjectRows().CurrentUnitsId();
  const RoadmapStep* last = nullptr;
  for (const RoadmapStep& step : steps) {
    if (step.originPeriod == origin && step.hierarchyId == hierarchy && step.unitsId == units) last = &step;
  }
  if (last != nullptr) ReadRoadmapStepOverrides(*last, map);
  return true;
}

int ZeltOverrideReads::ReadItemStepOverrides(int itemId, int stepId, std::vector<OverrideEntry>& list) {
  const std::string from = " FROM " + db_.SqlTableName(zelt::kOverrides) + " o, " +
                           db_.SqlTableName(zelt::kRoadmap) + " r, " + db_.SqlTableName(zelt::kExport) +
                           " e, " + db_.SqlTableName(zelt::kUnits) + " u, " +
                           db_.SqlTableName(zelt::kProjects) +
                           " p WHERE r.ExportId = e.ExportId AND r.Step_Id = o.Step_Id AND r.Step_Id = ? "
                           "AND o.ItemId = ? AND u.UnitsId = e.UnitsId AND p.ProjectId = e.ProjectId ";
  const std::vector<OdbcParam> params = {IntParam(stepId), IntParam(itemId)};
  const int count = static_cast<int>(db_.QueryDouble("SELECT COUNT(*)" + from, params));
  if (count <= 0) return 0;
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT o.Override_Status, " + OverrideRowColumns("o.") + JoinedColumns() + from +
                         "ORDER BY o.Abs_Period, o.Override_Created",
                     true, params)) {
    return 0;
  }
  RefuseRowsOutsideCalendar(db_, query, zelt::kOverrides);
  const bool adjustments = projectDoc_ != nullptr && projectDoc_->ArchiveSettings().overrideMode != 0;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    OverrideEntry entry;
    entry.nState = query.GetInt(row, 0);
    ReadOverrideRowColumns(query, row, 1, adjustments, false, entry);
    ReadJoinedColumns(query, row, 1 + kOverrideRowColumnCount, entry);
    list.push_back(entry);
  }
  return count;
}

int ZeltOverrideReads::ReadStepOverridesByItem(int stepId, OverrideEntriesByItem& byItem) {
  byItem.clear();
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT o.ItemId, o.Override_Status, " + OverrideRowColumns("o.") + JoinedColumns() +
                         " FROM " + db_.SqlTableName(zelt::kOverrides) + " o, " +
                         db_.SqlTableName(zelt::kRoadmap) + " r, " + db_.SqlTableName(zelt::kExport) +
                         " e, " + db_.SqlTableName(zelt::kUnits) + " u, " +
                         db_.SqlTableName(zelt::kProjects) +
                         " p WHERE o.Step_Id = ? AND o.Step_Id = r.Step_Id AND r.ExportId = e.ExportId "
                         "AND e.UnitsId = u.UnitsId AND e.ProjectId = p.ProjectId "
                         "ORDER BY o.ItemId, o.Abs_Period, o.Override_Row",
                     true, {IntParam(stepId)})) {
    return 0;
  }
  RefuseRowsOutsideCalendar(db_, query, zelt::kOverrides);
  const bool adjustments = projectDoc_ != nullptr && projectDoc_->ArchiveSettings().overrideMode != 0;
  int total = 0;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const int index = db_.ItemRows().FindItemIndex(query.GetInt(row, 0), false);
    if (index < 0) continue;
    OverrideEntry entry;
    entry.nItem = index;
    entry.nState = query.GetInt(row, 1);
    ReadOverrideRowColumns(query, row, 2, adjustments, false, entry);
    ReadJoinedColumns(query, row, 2 + kOverrideRowColumnCount, entry);
    byItem[index].push_back(entry);
    ++total;
  }
  return total;
}

int ZeltOverrideReads::ReadItemIPOverrides(int itemIndex, std::vector<OverrideEntry>& list, int projectId,
                                           int hierarchyId) {
  if (itemsDoc_ == nullptr) return 0;
  int id = itemsDoc_->ItemRecord(itemIndex).archiveItemId;
  if (id <= 0) {
    id = db_.ItemRows().FindItemIdOfItem(itemIndex, true);
    if (id <= 0) return 0;
    itemsDoc_->SetArchiveItemId(itemIndex, id);
  }
  const std::string from =
      " FROM " + db_.SqlTableName(zelt::kIPOverrides) + " WHERE ItemId = ? AND ProjectId = ? ";
  const std::vector<OdbcParam> params = {IntParam(id), IntParam(db_.ProjectRows().GetProjectId())};
  const int count = static_cast<int>(db_.QueryDouble("SELECT COUNT(*)" + from, params));
  if (count <= 0) return 0;
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT " + OverrideRowColumns("") + from + "ORDER BY Abs_Period, Override_Created",
                     true, params))
    return 0;
  RefuseRowsOutsideCalendar(db_, query, zelt::kIPOverrides);
  const bool adjustments = projectDoc_->ArchiveSettings().overrideMode != 0;
  const std::string units = db_.ProjectRows().CurrentUnitsName();
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    OverrideEntry entry;
    entry.nItem = itemIndex;
    ReadOverrideRowColumns(query, row, 0, adjustments, false, entry);
    entry.strUnits = units;
    entry.hierarchyId = hierarchyId;
    entry.projectId = projectId;
    entry.originPeriod = db_.ProjectRows().CurrentOrigin();
    entry.projectTitle = projectDoc_->ProjectTitle();
    list.push_back(entry);
  }
  return count;
}

int ZeltOverrideReads::ReadOverridesForImport(int stepId, OverrideEntriesByItem& lists) {
  if (projectDoc_ == nullptr) return 0;
  std::vector<int> ids;
  db_.Roadmap().ListOverriddenItemIds(ids, true, 0);
  const std::vector<int> definition = projectDoc_->HierarchyDefinition();
  int total = 0;
  for (const int id : ids) {
    std::vector<std::string> values;
    std::vector<std::string> keys;
    if (!db_.ItemRows().ReadItemRow(id, values) || !LevelKeysFromBaseValues(definition, values, keys))
      continue;
    const int index = itemsDoc_->FindItemByPath(keys);
    if (index < 0) continue;
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    if (!item.active || (item.kind != 1 && item.kind != 3) || item.excluded) continue;
    if (item.kind == 1 && itemsDoc_->ItemValues(index).notForecast) continue;
    std::vector<OverrideEntry> list;
    total += ReadItemStepOverrides(id, stepId, list);
    if (!list.empty()) lists[index] = std::move(list);
  }
  return total;
}

bool ZeltOverrideReads::ReadStepOverridesByPath(OverrideEntryMap& map, int stepId, bool limitRows) {
  if (!db_.Schema().VerifyTable(zelt::kOverrides, true)) return false;
  std::string sql = "SELECT " + db_.ItemRows().FormatItemIdColumnList(true) + ", " +
                    OverrideRowColumns("o.") + " FROM " + db_.SqlTableName(zelt::kRoadmap) + " r, " +
                    db_.SqlTableName(zelt::kOverrides) + " o, " + db_.SqlTableName(zelt::kItems) +
                    " i WHERE r.Step_Id = ? AND o.Step_Id = r.Step_Id AND o.ItemId = i.ItemId";
  // The step's own project's row count: the settings rows are kept per project.
  if (limitRows) {
    sql += " AND o.Override_Row <= (SELECT MAX(s.OverrideNumRows) FROM " + db_.SqlTableName(zelt::kSettings) +
           " s, " + db_.SqlTableName(zelt::kExport) + " se, " + db_.SqlTableName(zelt::kExport) +
           " re WHERE s.ExportId = se.ExportId AND se.ProjectId = re.ProjectId AND re.ExportId = r.ExportId)";
  }
  SqlQuery query(db_.Connection());
  if (!query.Execute(sql, true, {IntParam(stepId)})) return false;
  RefuseRowsOutsideCalendar(db_, query, zelt::kOverrides);
  const bool adjustments = projectDoc_ != nullptr && projectDoc_->ArchiveSettings().overrideMode != 0;
  // As many keys as the select list has level columns.
  const auto levels = static_cast<std::size_t>(db_.ItemRows().ItemKeyCount());
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    OverrideEntry entry;
    ReadOverrideRowColumns(query, row, levels, adjustments, false, entry);
    entry.nState = 2;
    map[db_.ItemRows().ReadLevelKeys(query, row, levels)].push_back(entry);
  }
  return true;
}

bool ZeltOverrideReads::ReadLastStepOverridesByPath(OverrideEntryMap& map, bool limitRows) {
  return ReadStepOverridesByPath(map, db_.Roadmap().GetLastRoadmapStep(false, false), limitRows);
}

} // namespace vantrel::data
