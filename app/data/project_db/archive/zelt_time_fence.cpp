// The time fence read back from the archive, and the end items the archive does not know.
#include <set>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/archive/zelt_archive.h"
#include "app/data/project_db/archive/zelt_archive_import.h"
#include "app/data/project_db/archive/zelt_archive_stats.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_keys.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/strings/string_ids.h"

namespace vantrel::data {
namespace {

// Compared with the document's item kind only. The queries below pick their rows by ItemType = 0,
// so the two numbers are not interchangeable.
constexpr int kEndItemKind = 1;
constexpr int kIdsItemNotInArchive = 34159;

} // namespace

// Reads the first LevelCount() columns of the row, so a query handed in must select the level
// columns first and in level order, as both callers do. The result is the form in which the
// document's items are looked up or compared.
std::vector<std::string> ZeltArchive::LevelKeysOfRow(const SqlQuery& query, std::size_t row) {
  std::vector<std::string> values;
  for (int n = 0; n < db_.LevelCount(); ++n)
    values.push_back(CZeltDb::GetCharText(query, row, static_cast<std::size_t>(n)));
  std::vector<std::string> keys;
  LevelKeysFromBaseValues(projectDoc_ != nullptr ? projectDoc_->HierarchyDefinition() : std::vector<int>{},
                          values, keys);
  return keys;
}

void ZeltArchive::ReportItemsMissingFromArchive() {
  if (itemsDoc_ == nullptr) return;
  std::string levels;
  for (int n = 0; n < db_.LevelCount(); ++n) levels += "i." + CZeltDb::ItemIdColumnName(n) + ", ";
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT " + levels + "i.ItemId FROM " + db_.SqlTableName(zelt::kItems) + " i, " +
                         db_.SqlTableName(zelt::kExport) +
                         " e WHERE i.ItemType = 0 AND i.ExportId = e.ExportId AND e.ProjectId = ?",
                     true, {IntParam(db_.ProjectRows().GetProjectId())})) {
    // Leaving here matters: with an empty set of known keys, each active end item would be
    // reported as missing.
    return;
  }
  std::set<std::vector<std::string>> known;
  for (std::size_t row = 0; row < query.RowCount(); ++row) known.insert(LevelKeysOfRow(query, row));
  for (int index = 0; index < itemsDoc_->ItemCount(); ++index) {
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    // The cheap tests on the record come before the set lookup. An item without level keys has no
    // path to compare or to print, so it gets no message.
    if (item.kind != kEndItemKind || !item.active || item.excluded || item.levelKeys.empty() ||
        itemsDoc_->IsDeadItem(index) || known.count(item.levelKeys) > 0) {
      continue;
    }
    runDoc_->AddMessage(index, FormatResourceMessage(kIdsItemNotInArchive, {FormatItemPath(item.levelKeys)}));
  }
}

// Returns the number of values written, and 0 also when there is no project document or the query
// fails. An item and period found under two origins counts twice.
int ZeltArchive::ReadTimeFence() {
  if (projectDoc_ == nullptr) return 0;
  const int origin = db_.ProjectRows().CurrentOrigin();
  // Starts at the origin before the current one, or further back when the last archived origin is
  // older. With origin 120, a last archived origin of 117 gives 117; 119, or 0 for none, gives
  // 119.
  int from = origin - 1;
  const int lastArchived = db_.ArchiveStats().GetLastArchivedOrigin(true);
  if (lastArchived > 0 && lastArchived < from) from = lastArchived;
  const int horizonEnd = origin + projectDoc_->ForecastHorizon();
  std::string levels;
  for (int n = 0; n < db_.LevelCount(); ++n) levels += "i." + CZeltDb::ItemIdColumnName(n) + ", ";
  const std::string exports = db_.SqlTableName(zelt::kExport);
  SqlQuery query(db_.Connection());
  // Ordered by origin: the value of the latest origin is written last and stays.
  if (!query.Execute("SELECT " + levels + "f.Abs_Period, f.FC_Adjusted, i.ItemId FROM " +
                         db_.SqlTableName(zelt::kItems) + " i, " + exports + " e1, " + exports + " e2, " +
                         db_.SqlTableName(zelt::kStats) + " s, " + db_.SqlTableName(zelt::kForecasts) +
                         " f WHERE i.ItemType = 0 AND i.ExportId = e1.ExportId AND e1.ProjectId = ? AND "
                         "e2.ProjectId = ? AND e2.Abs_Period_Orig >= ? AND s.ExportId = e2.ExportId AND "
                         "i.ItemId = s.ItemId AND s.ForecastId = f.ForecastId AND f.Abs_Period <= ? "
                         "ORDER BY e2.Abs_Period_Orig, e2.ExportId",
                     true,
                     {IntParam(db_.ProjectRows().GetProjectId()), IntParam(db_.ProjectRows().GetProjectId()),
                      IntParam(from), IntParam(horizonEnd)})) {
    return 0;
  }
  RefuseRowsOutsideCalendar(db_, query, zelt::kForecasts);
  // The period follows the level columns and the value follows the period, so these offsets must
  // change together with the SELECT list.
  const auto levelColumns = static_cast<std::size_t>(std::max(db_.LevelCount(), 0));
  int count = 0;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const int index = itemsDoc_->FindItemByPath(LevelKeysOfRow(query, row));
    if (index < 0) continue;
    const int period = query.GetInt(row, levelColumns);
    // The query's horizon limit is the same for all items; this narrows it to the item's own
    // fence. With origin 120 and a fence of 3, periods 121 to 123 pass; a fence of 0 lets none
    // through.
    if (period <= origin || period > origin + itemsDoc_->ItemTimeFence(index)) continue;
    archiveDoc_->SetTimeFenceValue(index, period, query.GetDouble(row, levelColumns + 1));
    ++count;
  }
  return count;
}

} // namespace vantrel::data
