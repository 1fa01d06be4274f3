// The accuracy and waterfall exception reports of 10,000 and of 100,000 end items in 100
// regions over 24 archived origins with 12 lead times each, in a SQLite project database
// (goal for 100,000 items: each under 30 s with the waterfall cache built once). The archive
// is written straight into the tables: every origin's forecasts of its 12 following periods.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/core/items/item.h"
#include "app/core/items/parsed_line.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/database/archive_export.h"
#include "app/document/database/zelt_project_database.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/reports/report_frame.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/waterfall_cache.h"
#include "app/document/reports/exception_report.h"
#include "app/document/reports/report_writer_cells.h"
#include "bench/app/document/bench_document.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

// Times two exception reports over a synthetic forecast archive. A project is read and exported,
// its archive tables are refilled by SQL, and the waterfall cache is built from them, all before
// timing starts. The finished project is kept in a static and shared by both reports of the same
// size. Each report then checks that it wrote enough rows and that the cache's read count did not
// move, so the times cover report writing and not archive reading.
constexpr int kExceptionsRegions = 100;
constexpr int kExceptionsHistory = 36;
constexpr int kOrigins = 24;
constexpr int kLeads = 12;

// Values run from 50 to 149 and are therefore never zero: item 3 in its third month (p = 2) gets
// 50 + (93 + 14) % 100 = 57. The stream closes on return, before the path is used.
std::string WriteExceptionsCsv(const std::filesystem::path& folder, int items) {
  const auto file = folder / "items.csv";
  std::ofstream out(file, std::ios::binary);
  out << "Region,Item,DESCRIPTION,Year,Period,PPY,PPC";
  for (int p = 0; p < kExceptionsHistory; ++p) out << ",M" << p + 1;
  out << "\n";
  for (int item = 0; item < items; ++item) {
    out << "Region" << bench::BenchGroupOf(item, items, kExceptionsRegions) << ",Item" << item << ",Item "
        << item << ",2022,1,12,12";
    for (int p = 0; p < kExceptionsHistory; ++p) out << ',' << 50 + (item * 31 + p * 7) % 100;
    out << '\n';
  }
  return file.string();
}

// Throwing with the statement's text stops the setup at the first failed step, before a report
// could be timed on a partial archive.
void Execute(data::CZeltDb& db, const std::string& sql) {
  if (!db.ExecuteSql(sql, true)) throw std::runtime_error("the archive was not written: " + sql);
}

// The current origin's export copied to the 23 origins before it, a statistics row of every
// end item under each, then 12 forecasts for each of them: 100 + lead adjusted, 95 + lead
// statistical.
void WriteArchive(CScriptDoc& doc, int endItems) {
  data::CZeltDb& db = static_cast<ZeltProjectDatabase&>(doc.Database()).Db();
  const std::string exports = db.SqlTableName(data::zelt::kExport);
  const std::string stats = db.SqlTableName(data::zelt::kStats);
  const std::string forecasts = db.SqlTableName(data::zelt::kForecasts);
  const std::string items = db.SqlTableName(data::zelt::kItems);
  // The export just made has the highest id. It serves as origin 0 and as the pattern for the
  // others.
  const int current = db.QueryInt("SELECT MAX(ExportId) FROM " + exports);
  // One more than the highest ItemId, so that ItemId + k * idStep never meets an id of another
  // origin. With a highest id of 10100 the step is 10101, and item 5 at k = 2 gets ForecastId
  // 20207.
  const int idStep = db.QueryInt("SELECT MAX(ItemId) FROM " + items) + 1;
  // The export's own forecasts and statistics go first; otherwise they would mix with the
  // generated rows and could clash with their ids.
  Execute(db, "DELETE FROM " + forecasts);
  Execute(db, "DELETE FROM " + stats);
  for (int k = 0; k < kOrigins; ++k) {
    // Ids rise while origins go back in time: current + 3 stands for the origin three periods
    // before the current one.
    const std::string id = std::to_string(current + k);
    // Origin 0 already has its export row and needs only new statistics rows.
    if (k > 0)
      Execute(
          db,
          "INSERT INTO " + exports +
              " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, Abs_Period_Orig, Last_Updated, "
              "Last_User) SELECT " +
              id + ", 'bench', HierarchyId, UnitsId, ProjectId, Abs_Period_Orig - " + std::to_string(k) +
              ", Last_Updated, Last_User FROM " + exports + " WHERE ExportId = " + std::to_string(current));
    // ItemType 0 limits the rows to end items; groups get no archived forecasts.
    Execute(db, "INSERT INTO " + stats + " (ItemId, ExportId, ForecastId) SELECT ItemId, " + id +
                    ", ItemId + " + std::to_string(k * idStep) + " FROM " + items + " WHERE ItemType = 0");
  }
  // For 100,000 items this asks for 2,400,000 statistics rows. The forecasts are derived from
  // them, so a gap here would carry over.
  if (db.QueryInt("SELECT COUNT(*) FROM " + stats) < endItems * kOrigins)
    throw std::runtime_error("the archive does not hold every item at every origin");
  // The recursive query yields leads 1 to 12, and the join pairs each with every statistics row
  // and the origin of its export. Lead 3 lands three periods after the origin with 103 adjusted
  // and 98 statistical. 100,000 items give 28,800,000 rows, produced inside the database by one
  // statement. The export rows must exist by now, as they supply the origins.
  Execute(
      db,
      "INSERT INTO " + forecasts +
          " (ForecastId, Abs_Period, FC_Original, FC_Statistical, FC_Baseline, FC_Inherited, FC_Adjusted) "
          "WITH RECURSIVE leads(lead) AS (SELECT 1 UNION ALL SELECT lead + 1 FROM leads WHERE lead < " +
          std::to_string(kLeads) +
          ") SELECT s.ForecastId, e.Abs_Period_Orig + l.lead, 100 + l.lead, 95 + l.lead, 100 + l.lead, "
          "100 + l.lead, 100 + l.lead FROM " +
          stats + " s, " + exports + " e, leads l WHERE s.ExportId = e.ExportId");
}

// Members are destroyed in reverse order, so the document goes before the folder it was made in.
struct ExceptionsProject {
  int items = 0;
  platform::TempDir folder;
  std::unique_ptr<CScriptDoc> doc;
};

int CountGroups(CScriptDoc& doc) {
  int groups = 0;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) groups += doc.GetItem(i)->line.nKind == kLineGroup ? 1 : 0;
  return groups;
}

// One project at a time: the larger one replaces the smaller, so that both never take memory
// together.
ExceptionsProject& ReadExceptionsProject(int items) {
  // Survives between benchmark runs, so a second report of the same size gets the project with its
  // cache already built.
  static std::unique_ptr<ExceptionsProject> project;
  if (project != nullptr && project->items == items) return *project;
  project.reset();
  project = std::make_unique<ExceptionsProject>();
  project->items = items;
  project->doc =
      bench::MakeBenchDocument(project->folder.path(), WriteExceptionsCsv(project->folder.path(), items));
  CScriptDoc& doc = *project->doc;
  doc.Options().Horizon = kLeads;
  bench::ReadBenchDocument(doc);
  // With any other grouping the report would cover a different tree than the one intended.
  if (CountGroups(doc) != kExceptionsRegions)
    throw std::runtime_error("the regions did not become the groups");
  bool changed = false;
  if (!ExportItemsToArchive(doc, true, changed)) throw std::runtime_error("the items were not exported");
  // Needs the export above, whose row and item ids it copies.
  WriteArchive(doc, items);
  RegisterExceptionReportWriters(doc.ReportWriters());
  doc.Options().ReportSettings.TrackingPeriods = kLeads;
  // The cache is built once, for every lead time over the tracking window.
  const int origin = GetForecastOriginPeriod(doc);
  // Drops whatever was cached before the archive tables were refilled.
  InvalidateWaterfallCache(doc);
  // The window is the twelve periods from origin - 11 to origin. Its first period at lead 12 was
  // forecast from origin - 23, which is the oldest of the 24 archived origins.
  WaterfallCache& cache = BuildWaterfallCache(doc, origin - kLeads + 1, origin, true, kLeads);
  if (static_cast<int>(cache.leads.size()) < kLeads) throw std::runtime_error("the cache was not built");
  std::size_t cells = 0;
  // Lead 1 alone must hold a cell for each item in each window period: 120,000 cells for 10,000
  // items.
  for (const auto& [index, itemCells] : cache.leads.at(1)) cells += itemCells.size();
  if (cells < static_cast<std::size_t>(items) * kLeads)
    throw std::runtime_error("the cache misses archived forecasts");
  return *project;
}

// The slot's lists are emptied first, so the size counts this report's rows alone. A report that
// was not written returns -1, which the callers' row check also catches.
int WriteRows(CScriptDoc& doc, int kind) {
  app::CSheetTable table;
  CViewSlot& slot = ReportSlot(doc, kind);
  slot.rowItems.clear();
  slot.rowPeriods.clear();
  if (WriteReport(doc, kind, kScopeAllItems, table, true).outcome != ReportOutcome::Written) return -1;
  return static_cast<int>(slot.rowItems.size());
}

// Lead 3 over the last twelve historical periods, in the cumulative layout.
void BM_AccuracyExceptions(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  CScriptDoc& doc = *ReadExceptionsProject(items).doc;
  ExceptionsReportOptions& o = doc.Options().Exceptions;
  o.ArchVsActualUseDefault = 0;
  o.ArchVsActualLeadTime = 3;
  o.HistVsLeadTimeBeginPeriod = -12;
  o.HistVsLeadTimeEndPeriod = -1;
  o.ArchVsActualCumulative = 1;
  o.ArchVsActualUseStat = 1;
  o.ArchVsActualUseForecast = 1;
  // The count is taken before the loop and compared after it; a difference means the report went
  // back to the archive, and the time would not be that of a cached run.
  const int reads = GetWaterfallCache(doc, false).leadReads;
  int rows = 0;
  for (auto _ : state) rows = WriteRows(doc, 18);
  if (rows < items) state.SkipWithError("not every item was written");
  if (GetWaterfallCache(doc, false).leadReads != reads) state.SkipWithError("the cache was read again");
  state.counters["rows"] = rows;
}

// The series analysis at lead 6 over the tracking window, adjusted and statistical forecasts.
void BM_WaterfallExceptions(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  CScriptDoc& doc = *ReadExceptionsProject(items).doc;
  ExceptionsReportOptions& o = doc.Options().Exceptions;
  o.WaterfallAnalysisType = 0;
  o.WaterfallLeadTime = 6;
  o.WaterfallUseStat = 1;
  o.WaterfallUseForecast = 1;
  o.WaterfallUseAvgForecast = o.WaterfallUseAvgError = o.WaterfallUseMAD = 1;
  o.WaterfallUseAvgPercError = o.WaterfallUseMAPE = o.WaterfallUseCMAPE = 1;
  const int reads = GetWaterfallCache(doc, false).leadReads;
  int rows = 0;
  for (auto _ : state) rows = WriteRows(doc, 20);
  if (rows < items) state.SkipWithError("not every item was written");
  if (GetWaterfallCache(doc, false).leadReads != reads) state.SkipWithError("the cache was read again");
  state.counters["rows"] = rows;
}

// Every size's runs together: the project of a size is read once.
BENCHMARK(BM_AccuracyExceptions)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WaterfallExceptions)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
// Benchmarks run in the order they are registered. Going through both sizes report by report would
// switch projects each time and build four instead of two.
BENCHMARK(BM_AccuracyExceptions)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WaterfallExceptions)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace vantrel
