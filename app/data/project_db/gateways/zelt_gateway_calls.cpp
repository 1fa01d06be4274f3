// The calls of app/data/project_db/zelt_gateway_calls.h: each forwards to the gateway that
// answers it.
#include "app/data/project_db/zelt_gateway_calls.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/data/project_db/archive/zelt_archive_stats.h"
#include "app/data/project_db/archive/zelt_purges.h"
#include "app/data/project_db/exports/zelt_modifier_rows.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/overrides/zelt_roadmap.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/zelt_db.h"

namespace vantrel::data::other_gateways {

// Offers selected gateway operations as free functions, so that a caller needs only a CZeltDb and
// not the gateway classes. The functions keep no state and reach the gateway through the object's
// accessors at each call, so the object must be fully constructed. Results and failures come back
// as the gateway gives them; only ReadCalcRowItemEntries does work of its own, turning the
// maintenance gateway's cells into ZeltCalcEntry values.
int CountAttributeRows(CZeltDb& db) { return db.ArchiveStats().CountAttributeRows(); }
int FirstArchivedOrigin(CZeltDb& db, bool projectOnly) {
  return db.ArchiveStats().GetFirstArchivedOrigin(projectOnly);
}
int LastForecastPeriod(CZeltDb& db, bool projectOnly) {
  return db.ArchiveStats().GetLastForecastPeriod(projectOnly);
}
int FirstForecastPeriod(CZeltDb& db) { return db.ArchiveStats().GetFirstForecastPeriod(); }

// Asks for the object's own project only. The cells are read into a local map first, so a failed
// read returns false with `entries` as the caller passed it.
bool ReadCalcRowItemEntries(CZeltDb& db, int origin, CalcEntriesByPathAndRow& entries) {
  ZeltMaintenance::CalcFormulasByPath formulas;
  if (!db.Maintenance().ReadCalcRowItemFormulas(origin, formulas, db.ProjectRows().GetProjectId()))
    return false;
  for (auto& [key, periods] : formulas) {
    // Adds to what the caller's map already holds: a period present in both is overwritten, other
    // periods under the same key stay. The texts can be moved because the local map is discarded
    // on return.
    std::map<int, ZeltCalcEntry>& target = entries[key];
    for (auto& [period, cell] : periods)
      target[period] = {std::move(cell.formula), cell.value, std::move(cell.comment), cell.lastUpdated,
                        std::move(cell.lastUser)};
  }
  return true;
}

bool WriteMLModelDescriptions(CZeltDb& db, const std::vector<int>& items) {
  return db.Maintenance().WriteMLModelDescriptions(items);
}
bool ExportAllProjectOverrides(CZeltDb& db) { return db.Roadmap().ExportProjectOverrides(-1); }
bool FindItemsByQuery(CZeltDb& db, const std::string& sql, std::vector<int>& indexes) {
  return db.InPlaceOverrides().FindItemsByQuery(sql, indexes);
}
std::vector<SqlColumnDef> LayoutColumns(CZeltDb& db, int layoutId) {
  return db.InputReads().LayoutColumns(layoutId);
}
void ApplyQueryTimeout(CZeltDb& db, SqlQuery& query) { db.InputReads().ApplyQueryTimeout(query); }
int HandleOverrideRowOffset(CZeltDb& db) { return db.Purges().HandleOverrideRowOffset(); }
bool FillItemsTempTable(CZeltDb& db, const std::set<int>& itemIds) {
  return db.ModifierRows().FillItemsTempTable(itemIds);
}

} // namespace vantrel::data::other_gateways
