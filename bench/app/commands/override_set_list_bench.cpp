// Listing the override sets of an archive with 500 roadmap steps (goal: under 2 s): 200 end
// items forecast and archived, then 500 steps of the project at its origin with 20 committed
// rows each, listed by the override-set loader as the window opens. The counters give the sets
// listed and the seconds of the listing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/commands/archive/override_set_import.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/database/archive_commands.h"
#include "app/document/database/zelt_project_database.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/seams/override_report_source.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "bench/app/document/bench_document.h"

namespace vantrel {
namespace {

constexpr int kSteps = 500;
constexpr int kRowsPerStep = 20;

void Run(CScriptDoc& doc, const std::string& sql) {
  auto& database = static_cast<ZeltProjectDatabase&>(doc.Database());
  if (!data::ExecuteSql(database.Db().Connection(), sql, false)) throw std::runtime_error(sql);
}

// Steps 1001.. of the project, each under an export of its own at the origin, each with rows
// for 20 items over the horizon.
void AddSteps(CScriptDoc& doc) {
  OverrideReportSource& source = *doc.Database().Overrides().OverrideReports();
  const std::string project = std::to_string(source.EnsureProjectId());
  const std::string hierarchy = std::to_string(source.CurrentHierarchyId());
  const std::string units = std::to_string(source.CurrentUnitsId());
  const std::string origin = std::to_string(GetForecastOriginPeriod(doc));
  const std::string steps = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                            std::to_string(kSteps) + ") ";
  Run(doc, steps +
               "INSERT INTO ZELT_Export (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, "
               "Abs_Period_Orig, Last_User) SELECT 50000 + i, 'Overrides', " +
               hierarchy + ", " + units + ", " + project + ", " + origin + ", 'planner' FROM n");
  Run(doc,
      steps + "INSERT INTO ZELT_Roadmap (ExportId, Step_Id, Step_Type) SELECT 50000 + i, 1000 + i, 1 FROM n");
  Run(doc,
      steps + ", r(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM r WHERE j < " +
          std::to_string(kRowsPerStep - 1) +
          ") INSERT INTO ZELT_Overrides (ItemId, Step_Id, Override_Status, Abs_Period, Override_Row, "
          "Override_Value, Override_Formula, Override_Created) SELECT (SELECT MIN(ItemId) FROM ZELT_Items) "
          "+ j, 1000 + i, 1, " +
          origin + " + 1 + (j % 6), 1, i + j, '=1', '2024-07-01 10:00:00' FROM n, r");
}

void BM_ListOverrideSetsOf500Steps(benchmark::State& state) {
  const std::filesystem::path folder = bench::MakeBenchFolder("override-sets");
  auto doc = bench::MakeBenchDocument(folder, bench::WriteBenchHistory(folder, 200, 10));
  doc->Options().Horizon = 6;
  doc->Options().OverrideRows = 1;
  bench::ReadBenchDocument(*doc);
  doc->Pipeline().UseForecastSteps(
      MakeHierarchyForecastSteps(doc->MainHierarchy(), [](CItem&, const ItemForecastCall&) { return 0; }));
  doc->RunState().RequestBulkForecast();
  RunForecast(*doc);
  if (!OnAddToArchive(*doc)) {
    state.SkipWithError("the project was not archived");
    return;
  }
  AddSteps(*doc);
  std::size_t listed = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    CZELTImportOverrideDlg dialog(*doc, {}, '.');
    if (!dialog.OnInitDialog()) state.SkipWithError("the archive was not connected");
    listed = dialog.Rows().size();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  if (listed < kSteps) state.SkipWithError("not every step was listed");
  state.counters["sets"] = static_cast<double>(listed);
  state.counters["seconds"] = seconds;
  doc.reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ListOverrideSetsOf500Steps)->Iterations(3)->Unit(benchmark::kSecond);

} // namespace
} // namespace vantrel
