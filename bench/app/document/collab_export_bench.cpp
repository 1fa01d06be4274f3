// A collaboration workbook of 20,000 end items with 24 periods (12 of history, 12 of
// forecast) and three in-process override rows per item, exported into a 2 MB xlsm template
// (goal: under 30 s, peak memory under 1 GiB).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/core/items/item.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/collaboration/collab_export.h"
#include "app/document/database/archive_export.h"
#include "app/document/database/zelt_project_database.h"
#include "app/document/document/report_helpers.h"
#include "bench/app/data/peak_memory.h"
#include "bench/app/document/bench_document.h"
#include "tests/app/data/workbook/template_workbook_fixture.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

// Prepares a project with fixed forecasts and stored override rows once, then times the export of
// its collaboration workbook into a freshly made template. The items must be exported to the
// database before the overrides are written, since those are selected from the items table.
// Template making stays outside the timing, and the memory peak is taken around the export alone.
constexpr int kExportItems = 20000;
constexpr int kOverrideRows = 3;
constexpr int kExportFirstForecast = 2024 * 12 + 1; // the month after the history's last

// Runs one INSERT ... SELECT per override row, so the database multiplies the items itself. Row 1
// goes to period 24290, row 2 to 24291 and row 3 to 24292, each with value 5. The filter is a
// positive ItemId, not the item type.
void WriteOverrides(CScriptDoc& doc) {
  data::CZeltDb& db = static_cast<ZeltProjectDatabase&>(doc.Database()).Db();
  const std::string projectId = std::to_string(db.ProjectRows().GetProjectId());
  for (int row = 1; row <= kOverrideRows; ++row) {
    const std::string sql =
        "INSERT INTO " + db.SqlTableName(data::zelt::kIPOverrides) +
        " (ItemId, ProjectId, Abs_Period, Override_Row, Override_Value, Override_Formula) "
        "SELECT ItemId, " +
        projectId + ", " + std::to_string(kExportFirstForecast + row) + ", " + std::to_string(row) +
        ", 5, '=5' FROM " + db.SqlTableName(data::zelt::kItems) + " WHERE ItemId > 0";
    if (!db.ExecuteSql(sql, true)) throw std::runtime_error("the overrides were not written");
  }
}

void BM_ExportCollaborationWorkbook(benchmark::State& state) {
  platform::TempDir folder;
  auto doc =
      bench::MakeBenchDocument(folder.path(), bench::WriteBenchHistory(folder.path(), kExportItems, 100));
  doc->Options().Horizon = 12;
  doc->Options().OverrideRows = kOverrideRows;
  bench::ReadBenchDocument(*doc);
  // Fixed forecasts stand in for a forecasting run, and they are set before the export that stores
  // the items.
  for (int i = 0; i < doc->GetMainItemCount(); ++i) doc->GetItem(i)->SetFixedForecast(i, 10.0, 1.0);
  bool changed = false;
  if (!ExportItemsToArchive(*doc, true, changed)) throw std::runtime_error("the items were not exported");
  WriteOverrides(*doc);
  CollabSet definition;
  definition.HierLevel = 2;
  definition.OverrideRow = 1;
  definition.OffsetBegin = -12;
  definition.OffsetEnd = 12;
  definition.ItemsType = 2;
  definition.Hierarchy = GetHierarchyOrderText(*doc, true);
  const std::filesystem::path workbook = folder.path() / "Collaboration.xlsm";
  std::uintmax_t templateBytes = 0;
  CollabExportResult result = CollabExportResult::Failed;
  double peak = 0.0;
  for (auto _ : state) {
    // The export writes over the template at the same path, so each pass needs a new one, made
    // while the clock is stopped.
    state.PauseTiming();
    if (!testing::MakeCollabTemplate(workbook, {.macroPadding = 2u << 20}))
      throw std::runtime_error("no template");
    // Measured before the export, because afterwards the same path holds the filled workbook.
    templateBytes = std::filesystem::file_size(workbook);
    definition.path = workbook.string();
    // Resetting after the template is made keeps its 2 MiB of padding work out of the peak.
    bench::ResetPeakMemory();
    state.ResumeTiming();
    result = ExportCollaborationWorkbook(*doc, definition, true);
    peak = bench::PeakMemoryMiB();
  }
  if (result != CollabExportResult::Written) state.SkipWithError("the workbook was not written");
  // Nothing here sets Items, so the counter shows what the export leaves in the definition.
  state.counters["items"] = definition.Items;
  state.counters["template_MiB"] = static_cast<double>(templateBytes) / (1 << 20);
  state.counters["workbook_MiB"] = static_cast<double>(std::filesystem::file_size(workbook)) / (1 << 20);
  state.counters["peak_MiB"] = peak;
}
BENCHMARK(BM_ExportCollaborationWorkbook)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace vantrel
