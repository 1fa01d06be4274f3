// A collaboration workbook of 5,000 end items in 50 regions whose overrides sheet holds
// 50,000 override cells (every item, ten forecast months), imported back into a project
// whose regions hold 500 stored overrides (each region, each of the ten months) that the
// imported items exceed: 500 conflicts, settled by one answer that holds for the import
// (goal: under 30 s on SQLite).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/core/items/item.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/collaboration/collab_export.h"
#include "app/document/collaboration/collab_import.h"
#include "app/document/database/archive_export.h"
#include "app/document/database/zelt_project_database.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/report_helpers.h"
#include "bench/app/document/bench_document.h"
#include "platform/workbook/workbook.h"
#include "tests/app/data/workbook/template_workbook_fixture.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

namespace wb = platform::workbook;

constexpr int kCollabItems = 5000;
constexpr int kCollabRegions = 50;
constexpr int kMonths = 10;
constexpr int kCollabFirstForecast = 2024 * 12 + 1; // the month after the history's last

// The first answer, import and delete the stored overrides, holds for every conflict.
class StickyChooser final : public OverrideConflictChooser {
 public:
  ConflictDecision Choose(const data::OverrideEntry&, const data::OverrideEntry*) override {
    ++asked;
    return {ConflictChoice::ImportAndDeleteStored, false};
  }
  int asked = 0;
};

// Each region holds 10 at each month: every item's 50 exceeds it.
void StoreRegionOverrides(CScriptDoc& doc) {
  for (int region = 0; region < kCollabRegions; ++region) {
    const int index = doc.FindItemIndex({"Region" + std::to_string(region), "NULL"});
    if (index < 0) throw std::runtime_error("no region " + std::to_string(region));
    std::vector<OverrideRecord> rows;
    for (int month = 0; month < kMonths; ++month) {
      OverrideRecord row;
      row.nItem = index;
      row.nPeriod = kCollabFirstForecast + month;
      row.nRow = 1;
      row.dValue = row.dBase = 10;
      row.strText1 = "10";
      row.nState = 2;
      row.strUser = "planner";
      rows.push_back(row);
    }
    if (!doc.Database().OverrideModes().WriteItemTransactions(index, rows))
      throw std::runtime_error("not stored");
  }
}

// The overrides sheet: the level keys, the month, the row and the override of every item.
void WriteOverridesSheet(CScriptDoc& doc, const std::filesystem::path& file) {
  wb::LoadResult loaded = wb::Workbook::Load(file);
  if (!loaded.book) throw std::runtime_error("the workbook did not load: " + loaded.error);
  wb::Worksheet* sheet = nullptr;
  for (int i = 0; i < loaded.book->SheetCount(); ++i)
    if (loaded.book->GetSheet(i)->Name() == "DLKDATA") sheet = loaded.book->GetSheet(i);
  if (sheet == nullptr) throw std::runtime_error("no overrides sheet");
  int column = 0;
  for (const char* heading : {"Region", "Item", "Date", "Row", "Override", "Comment"})
    sheet->WriteText(0, column++, heading);
  int row = 1;
  for (int item = 0; item < kCollabItems; ++item) {
    const std::string region =
        "Region" + std::to_string(bench::BenchGroupOf(item, kCollabItems, kCollabRegions));
    for (int month = 0; month < kMonths; ++month, ++row) {
      sheet->WriteText(row, 0, region);
      sheet->WriteText(row, 1, "Item" + std::to_string(item));
      sheet->WriteText(row, 2, GetPeriodLabel(doc, kCollabFirstForecast + month));
      sheet->WriteNumber(row, 3, 1);
      sheet->WriteNumber(row, 4, 50);
    }
  }
  if (!loaded.book->Save(file)) throw std::runtime_error("the workbook was not saved");
}

void BM_ImportCollaborationWorkbook(benchmark::State& state) {
  platform::TempDir folder;
  auto settings = std::make_shared<CAppSettings>();
  settings->Options.CaseSensitive = 1; // item names keep their case
  auto doc = bench::MakeBenchDocument(
      folder.path(), bench::WriteBenchHistory(folder.path(), kCollabItems, kCollabRegions), settings);
  doc->Options().Horizon = 12;
  doc->Options().OverrideRows = 3;
  bench::ReadBenchDocument(*doc);
  for (int i = 0; i < doc->GetMainItemCount(); ++i) doc->GetItem(i)->SetFixedForecast(i, 10.0, 1.0);
  bool changed = false;
  if (!ExportItemsToArchive(*doc, true, changed)) throw std::runtime_error("the items were not exported");
  CollabSet definition;
  definition.HierLevel = 2;
  definition.OverrideRow = 1;
  definition.OffsetBegin = -1;
  definition.OffsetEnd = kMonths;
  definition.ItemsType = 2;
  definition.Hierarchy = GetHierarchyOrderText(*doc, true);
  definition.Units = "Default";
  definition.templatePath = "/templates/Collaboration.xlsx";
  const std::filesystem::path workbook = folder.path() / "Collaboration.xlsx";
  if (!testing::MakeCollabTemplate(workbook, {.macros = false})) throw std::runtime_error("no template");
  definition.path = workbook.string();
  if (ExportCollaborationWorkbook(*doc, definition, true) != CollabExportResult::Written)
    throw std::runtime_error("the workbook was not written");
  WriteOverridesSheet(*doc, workbook);
  // The conflicts are settled where a planner can be asked.
  doc->RunSession().SetMode(RunMode::Interactive);
  StickyChooser chooser;
  bool imported = false;
  for (auto _ : state) {
    state.PauseTiming();
    if (!data::ExecuteSql(static_cast<ZeltProjectDatabase&>(doc->Database()).Db().Connection(),
                          "DELETE FROM ZELT_IPOverrides", false))
      throw std::runtime_error("the overrides were not cleared");
    StoreRegionOverrides(*doc);
    chooser.asked = 0;
    state.ResumeTiming();
    imported = ImportCollaborationWorkbook(*doc, definition, true, chooser);
  }
  if (!imported) state.SkipWithError("the workbook was not imported");
  data::DbValue count;
  data::QueryScalar(static_cast<ZeltProjectDatabase&>(doc->Database()).Db().Connection(),
                    "SELECT COUNT(*) FROM ZELT_IPOverrides", count);
  state.counters["override_cells"] = kCollabItems * kMonths;
  state.counters["questions"] = chooser.asked;
  state.counters["stored_after"] = data::DBVariantToDouble(count);
}
BENCHMARK(BM_ImportCollaborationWorkbook)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace vantrel
