// The override entry cache of 10,000 and 100,000 end items with two in-process override rows
// each loaded from a SQLite project database, then the tabular override report written over
// all of them (goal at 100,000 items: each under 10 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/settings/app_settings.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/database/archive_export.h"
#include "app/document/database/zelt_project_database.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/document/view_registry.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "app/document/read/read_data.h"
#include "app/document/reports/override_report.h"
#include "bench/app/document/bench_document.h"
#include "tests/platform/odbc_test_config.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

// Measures two separate steps over the same kind of project: filling the override cache, and
// writing the report to a sheet table. Both get their document from ReadReportedProject, which
// keeps one project and builds another when the size differs. That setup runs before the timed
// loops and inserts the overrides straight into the database by SQL. Each benchmark then checks
// its row count against the number inserted, so that a run that did too little work is reported as
// an error.
constexpr int kReportedHistory = 24;
constexpr int kRowsPerItem = 2;
// Year * 12 + month: the 24 months from 2022 end at 24288, so the overrides lie in periods 24289
// and 24290. It depends on the start year in the CSV and on kReportedHistory.
constexpr int kReportedFirstForecast = 2024 * 12 + 1; // the month after the history's last

std::string WriteReportedCsv(const std::filesystem::path& folder, int items) {
  const auto file = folder / "items.csv";
  std::ofstream out(file, std::ios::binary);
  out << "Region,Item,DESCRIPTION,Year,Period,PPY,PPC";
  for (int p = 0; p < kReportedHistory; ++p) out << ",M" << p + 1;
  out << "\n";
  for (int item = 0; item < items; ++item) {
    // A hundred regions at either size: 100 items in each for 10,000 items, 1,000 in each for
    // 100,000.
    out << "Region" << item % 100 << ",Item" << item << ",Item " << item << ",2022,1,12,12";
    for (int p = 0; p < kReportedHistory; ++p) out << ',' << (item * 31 + p * 7) % 1000;
    out << '\n';
  }
  return file.string();
}

struct ReportedProject {
  int items = 0;
  // Declared before the document so that the document is destroyed first, while its folder object
  // still exists.
  platform::TempDir folder;
  std::unique_ptr<CScriptDoc> doc;
};

// The project of the size; one size at a time is kept.
ReportedProject& ReadReportedProject(int items) {
  // A call with another size destroys the project held here, so a reference from an earlier call
  // must not be used after it. The benchmarks run 10,000 then 100,000, one after the other, so in
  // that order each run builds its project anew.
  static std::unique_ptr<ReportedProject> project;
  if (project != nullptr && project->items == items) return *project;
  // Releases the old document and its folder before the new folder is made.
  project.reset();
  project = std::make_unique<ReportedProject>();
  project->items = items;
  project->doc =
      bench::MakeBenchDocument(project->folder.path(), WriteReportedCsv(project->folder.path(), items));
  CScriptDoc& doc = *project->doc;
  doc.Options().Horizon = 12;
  doc.Options().OverrideRows = 3;
  // Selects the in-process storage, which must match the kIPOverrides table filled below.
  doc.Options().OverrideMode83 = 0;
  bench::ReadBenchDocument(doc);
  bool changed = false;
  // The inserts below select from the items table, so the items have to be exported first.
  if (!ExportItemsToArchive(doc, true, changed)) throw std::runtime_error("the items were not exported");
  data::CZeltDb& db = static_cast<ZeltProjectDatabase&>(doc.Database()).Db();
  const std::string projectId = std::to_string(db.ProjectRows().GetProjectId());
  // Both overrides of an item have Override_Row 1 and differ in their period: two rows per item
  // means two periods, not two override lines.
  for (int p = kReportedFirstForecast; p < kReportedFirstForecast + kRowsPerItem; ++p) {
    const std::string sql =
        "INSERT INTO " + db.SqlTableName(data::zelt::kIPOverrides) +
        " (ItemId, ProjectId, Abs_Period, Override_Row, Override_Value, Override_Formula) "
        "SELECT ItemId, " +
        projectId + ", " + std::to_string(p) + ", 1, 5, '=5' FROM " + db.SqlTableName(data::zelt::kItems) +
        " WHERE ItemId > 0";
    if (!db.ExecuteSql(sql, true)) throw std::runtime_error("the overrides were not written");
  }
  return *project;
}

unsigned CachedRows(CScriptDoc& doc) {
  unsigned rows = 0;
  // The cache maps an item to its list of rows, so the lists are summed: 10,000 items with two
  // rows each give 20,000, where the size of the map would give 10,000.
  for (const auto& [item, list] : doc.MainHierarchy().OverrideRowCache())
    rows += static_cast<unsigned>(list.size());
  return rows;
}

void BM_RefreshOverrideRows(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  CScriptDoc& doc = *ReadReportedProject(items).doc;
  for (auto _ : state) RefreshOverrideRows(doc, kScopeAllItems, true);
  // At 100,000 items at least 200,000 rows must be cached; more are accepted.
  if (CachedRows(doc) < static_cast<unsigned>(items * kRowsPerItem))
    state.SkipWithError("not every row was cached");
  state.counters["rows"] = CachedRows(doc);
}
BENCHMARK(BM_RefreshOverrideRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TabularOverrideReport(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  CScriptDoc& doc = *ReadReportedProject(items).doc;
  int rows = 0;
  for (auto _ : state) {
    // The table and the row map are new in each pass, so their growth and release count in the
    // measured time.
    app::CSheetTable table;
    std::map<int, int> rowMap;
    WriteOverrideReport(doc, kViewKindOverrideReport, kScopeAllItems, table, false, &rowMap);
    // Counts the entries of the row map, not the lines of the table, so headings in the table
    // cannot hide a missing override.
    rows = static_cast<int>(rowMap.size());
  }
  if (rows < items * kRowsPerItem) state.SkipWithError("not every row was written");
  state.counters["rows"] = rows;
}
BENCHMARK(BM_TabularOverrideReport)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace vantrel
