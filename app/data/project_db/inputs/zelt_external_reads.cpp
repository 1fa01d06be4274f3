// ZeltInputReads: side series (external data, time-series conversions, explanatory variables,
// mapped history) read from a table with one row per item, series name and period.
#include <new>
#include <tuple>

#include "app/data/odbc/catalog.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/inputs/zelt_input_common.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_keys.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/data/sources/data_source_def.h"
#include "platform/strings/string_ids.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::data {

using namespace zelt_input;

namespace {

// The layout of the kind and the names of its year and period columns.
struct SideLayout {
  int layoutId;
  const char* yearColumn;
  const char* periodColumn;
};

SideLayout SideLayoutOfKind(int kind) {
  switch (kind) {
    case 3:
      return {zelt::kViewTSConversionsOdbc, "VTYear", "VTPeriod"};
    case 11:
      return {zelt::kViewExplVarsOdbc, "Hist_Year", "Hist_Period"};
    case 15:
      return {zelt::kViewSupersessionOdbc, "Hist_Year", "Hist_Period"};
    default:
      return {zelt::kViewExtDataOdbc, "Hist_Year", "Hist_Period"};
  }
}

// Where a duplicate was found.
struct SideDuplicate {
  bool found = false;
  std::string path;
  int absolute = 0;
  int year = 0;
  int period = 0;
};

} // namespace

bool ZeltInputReads::ReadExternalData(int kind, std::string_view table, InputSeriesMap& items) {
  const SideLayout layout = SideLayoutOfKind(kind);
  if (!InputLevelCheck(table)) return false;
  const int levels = db_.LevelCount();
  const std::optional<std::string> tableSql = InputTableSql(db_.Connection(), table);
  bool result = false;
  int rowsRead = 0;
  SideDuplicate duplicate;
  if (levels > 0 && tableSql && VerifyInputLayout(layout.layoutId, table, true)) {
    if ((kind == 3 || kind == 11) && ColumnExists(db_.Connection(), table, "Ppy") &&
        ColumnExists(db_.Connection(), table, "Ppc"))
      return true; // a table with a calendar is read as input series
    ProgressScope progress(runDoc_ != nullptr ? runDoc_->Progress() : nullptr,
                           CountTableRows(db_.Connection(), table));
    const std::string order = LevelColumnList(levels) + ", " + GetSlotKeyColumn(kind) + ", " +
                              layout.yearColumn + ", " + layout.periodColumn;
    SqlQuery query(db_.Connection());
    ApplyQueryTimeout(query);
    result =
        query.Execute(BuildSelect(LayoutColumns(layout.layoutId), *tableSql, order, db_.GetDbmsKind()), true);
    if (result) {
      const int periodsPerYear = projectDoc_ != nullptr ? projectDoc_->PeriodsPerYear() : 0;
      const auto l = static_cast<std::size_t>(levels);
      // The records go into a copy, so that a failed read leaves the caller's map as it was.
      InputSeriesMap read = items;
      try {
        for (std::size_t row = 0; row < query.RowCount(); ++row) {
          progress.Row(row);
          const std::vector<std::string> key = db_.ItemRows().ReadLevelKeys(query, row, l + 1);
          auto [entry, created] = read.try_emplace(key);
          if (created) {
            entry->second.strSource = std::string(table);
            entry->second.nKind = LineKindOfSlot(kind);
          }
          const int absolute = query.GetInt(row, l + 1) * periodsPerYear + query.GetInt(row, l + 2);
          // A null value stores nothing, so it is never a duplicate, whichever row the
          // database returns first.
          const DbValue cell = query.GetValue(row, l + 3);
          if (cell.kind == DbKind::Null) continue;
          if (entry->second.values.count(absolute) > 0) {
            duplicate = {true, FormatItemPath(key), absolute, 0, 0};
            std::tie(duplicate.year, duplicate.period) = YearAndPeriod(absolute, periodsPerYear);
            break;
          }
          entry->second.values.emplace(absolute, DBVariantToDouble(cell));
          ++rowsRead;
        }
      } catch (const std::bad_alloc&) {
        Show(db_.Connection(), platform::kIdsOutOfMemory, {});
        return false;
      }
      if (!duplicate.found) items.swap(read);
    }
  }
  if (duplicate.found) {
    const int periodsPerYear = projectDoc_ != nullptr ? projectDoc_->PeriodsPerYear() : 0;
    const int periodsPerCycle = inputDoc_ != nullptr ? inputDoc_->InputSettings().periodsPerCycle : 0;
    const bool known =
        duplicate.year != 0 && duplicate.period != 0 && periodsPerYear != 0 && periodsPerCycle != 0;
    Show(db_.Connection(), platform::kIdsDuplicateTableEntries,
         {duplicate.path, known ? projectDoc_->PeriodLabel(duplicate.absolute) : "NA", std::string(table)});
    return false; // the caller's records stay as they were
  }
  if (!result) {
    if (rowsRead == 0) Show(db_.Connection(), platform::kIdsOverrideTableLayout, {std::string(table)});
    return false;
  }
  if (runDoc_ != nullptr && runDoc_->DiagnosticMode()) {
    platform::AskUser(db_.Connection().Prompt(),
                      "Read " + std::to_string(rowsRead) + " external data transactions",
                      platform::PromptButtons::Ok, platform::PromptIcon::Information);
  }
  return true;
}

} // namespace vantrel::data
