// Exporting a large project into a fresh project database: 100,000 monthly end items with
// ten years of history and a 24-period forecast with its statistics, into SQLite (a file)
// and into PostgreSQL (the private test server; skipped with a message when none starts).
// Counters: the seconds of each step and the rows written per second overall. Beside it, 50
// layouts whose hot lists and graph windows hold 10,000 items in all, saved and loaded
// back (counters save_s and load_s).
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/core/utilities/date_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_dialect.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/exports/zelt_forecast_export.h"
#include "app/data/project_db/exports/zelt_history_export.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_project_rows.h"
#include "bench/app/data/peak_memory.h"
#include "bench/app/data/project_db/bench_databases.h"

namespace vantrel::data {
namespace {

constexpr int kHistory = 120; // 2014/1 .. 2023/12
constexpr int kHorizon = 24;
constexpr int kItemsPerGroup = 100;

// A project of monthly end items below groups of 100, with every value the exports read.
class BenchDocument : public ZeltDbDocument,
                      public ZeltProjectDocument,
                      public ZeltItemsDocument,
                      public ZeltRunDocument,
                      public ZeltSchemaDocument,
                      public ZeltExportDocument,
                      public ZeltStructureDocument,
                      public ZeltModifierDocument,
                      public ZeltOverrideDocument,
                      public ZeltCommitDocument,
                      public ZeltArchiveDocument,
                      public ZeltInputDocument,
                      public ZeltNumericOutputDocument {
 public:
  // Every part of the document is this object.
  const ZeltProjectDocument& Project() const override { return *this; }
  const ZeltItemsDocument& Items() const override { return *this; }
  const ZeltRunDocument& Run() const override { return *this; }
  const ZeltSchemaDocument& Schema() const override { return *this; }
  const ZeltExportDocument& Exports() const override { return *this; }
  const ZeltStructureDocument& Structure() const override { return *this; }
  const ZeltModifierDocument& Modifiers() const override { return *this; }
  const ZeltOverrideDocument& Overrides() const override { return *this; }
  const ZeltCommitDocument& Commits() const override { return *this; }
  const ZeltArchiveDocument& Archive() const override { return *this; }
  const ZeltInputDocument& Inputs() const override { return *this; }
  const ZeltNumericOutputDocument& NumericOutput() const override { return *this; }
  platform::OleDate CurrentUtcTime() const override { return app::GetCurrentUtcOleDateTime(); }
  platform::OleDate CurrentLocalTime() const override {
    return app::OleDateUtcToLocal(app::GetCurrentUtcOleDateTime());
  }

  explicit BenchDocument(int items) {
    for (int n = 0; n < items; ++n) {
      ZeltItemRecord item;
      item.levelKeys = {"G" + std::to_string(n / kItemsPerGroup), "I" + std::to_string(n)};
      item.description = "Item " + std::to_string(n);
      item.historyLength = kHistory;
      item.startYear = 2014;
      item.startPeriod = 1;
      item.periodsPerYear = 12;
      item.periodsPerCycle = 12;
      indexByKeys_[item.levelKeys] = n;
      items_.push_back(item);
      endItems_.push_back(n);
    }
    for (int k = 0; k < kHorizon / 2; ++k)
      sigma_.series[12 * 2023 + 13 + k] = {1.5 + k, 2.5 + k, 100.0,
                                           k % 2 == 0 ? 1.0 : SigmaSeriesPoint::kNoWeight};
    sigma_.horizon = kHorizon / 2;
    sigma_.modelType = 1;
    sigma_.name = "Normal";
    values_.fitLength = kHistory;
    values_.forecastChanged = true;
    values_.modelDescription = "Winters";
    values_.fcN = kHistory;
    for (int p = 0; p < kHistory; ++p) values_.history.push_back(100.0 + p % 12);
    for (auto* series : {&values_.original, &values_.statistical, &values_.baseline, &values_.inherited,
                         &values_.adjusted, &values_.lower, &values_.upper}) {
      series->assign(kHistory + kHorizon, 101.25);
    }
    values_.safetyStock.assign(kHorizon, 12.5);
  }

  int MaxAttrLen() const override { return 40; }
  int ItemCount() const override { return static_cast<int>(items_.size()); }
  int MaxDepth() const override { return 1; }
  bool IsOwnDatabaseOpen() const override { return false; }
  int OwnDatabaseLevelCount() const override { return 0; }
  NumericOutputDesign GetNumericOutputDesign() const override { return {}; }
  std::vector<std::string> LevelLabels() const override { return {"Group", "Item"}; }
  std::vector<std::string> AttributeNames() const override { return {}; }
  std::set<std::string> ChosenOutputAttributes() const override { return {}; }
  std::set<std::string> ChosenOutputRowTypes() const override { return {}; }
  std::vector<std::string> RowTypeNamesOfCategory(int, int) const override { return {}; }
  int ProjectDocId() const override { return 1; }
  std::string ProjectTitle() const override { return "Benchmark"; }
  std::vector<std::string> UnitsNames() const override { return {"Units"}; }
  int CurrentUnitsIndex() const override { return 0; }
  int ForecastOrigin() const override { return 12 * 2023 + 12; }
  int FirstHistoricYear() const override { return 2014; }
  int FirstHistoricPeriod() const override { return 1; }
  int PeriodsPerYear() const override { return 12; }
  ZeltItemRecord ItemRecord(int index) const override { return items_.at(static_cast<std::size_t>(index)); }
  void SetArchiveItemId(int index, int itemId) const override {
    items_.at(static_cast<std::size_t>(index)).archiveItemId = itemId;
  }
  std::vector<int> EndItems() const override { return endItems_; }
  ZeltItemValues ItemValues(int) const override { return values_; }
  int LastHistoricPeriod() const override { return 12 * 2023 + 12; }
  int ForecastHorizon() const override { return kHorizon; }

  // The measured exports ask for none of these.
  std::vector<std::string> ScriptLines() const override { return {}; }
  std::vector<int> HierarchyDefinition() const override { return {}; }
  std::string DefaultUnitsName() const override { return {}; }
  int FindItemByPath(const std::vector<std::string>& keys) const override {
    const auto found = indexByKeys_.find(keys);
    return found != indexByKeys_.end() ? found->second : -1;
  }
  void AddMessage(int, std::string_view) const override {}
  double UnitFactor(int, int) const override { return 1.0; }
  int MaxBatchTransItems() const override { return 4000; }
  std::string PeriodLabel(int absPeriod) const override { return std::to_string(absPeriod); }
  ZeltArchiveSettings ArchiveSettings() const override { return {}; }
  std::vector<ZeltRowLabel> OverrideRowLabels() const override { return {}; }
  std::string ModifierText(int) const override { return {}; }
  bool ReportWarnings() const override { return false; }
  ZeltItemAttributes ItemAttributes(int) const override { return {}; }
  std::vector<std::string> ConversionUnitsNames() const override { return {}; }
  std::vector<std::string> FilterDescriptions() const override { return {}; }
  std::vector<ZeltKeyedFilterValues> KeyedFilterValues() const override { return {}; }
  double HelperUnitFactor(int, int) const override { return 1.0; }
  int HelperCount() const override { return 0; }
  ZeltHelperRecord HelperRecord(int) const override { return {}; }
  void SetHelperArchiveId(int, int) const override {}
  void ClearForecastChangedFlags() const override {}
  platform::ProgressSink* Progress() const override { return nullptr; }
  int DocumentState() const override { return 2; }
  int FindExternalRowIndex(std::string_view) const override { return -1; }
  int FindCalcRowIndex(std::string_view) const override { return -1; }
  std::vector<ZeltRowTypeRecord> RowTypes(int) const override { return {}; }
  std::map<int, std::map<int, double>> ItemRowValues(int, int) const override { return {}; }
  std::vector<ZeltCalcRowDefinition> CalculatedRows() const override { return {}; }
  ZeltCalcEntries ItemCalcEntries(int) const override { return {}; }
  bool SetItemCalcEntries(int, const ZeltCalcEntries&) const override { return false; }
  int ApplyModifiers(int, std::string_view) const override { return 0; }
  bool OverrideMode83() const override { return false; }
  int ItemTimeFence(int) const override { return 0; }
  void RecordEditedOverrideCell(int, int) const override {}
  void ClearItemOverrides(int) const override {}
  int ClearAllItemOverrides() const override { return 0; }
  void ClearSingleRowOverrideMaps() const override {}
  void SetArchivedForecast(int, bool, int, int, int, double) const override {}
  int LastSavedExportId() const override { return 0; }
  bool QueryItemOverrides(int, std::vector<OverrideEntry>&, int, int) const override { return false; }
  bool ItemHasOverrides(int) const override { return false; }
  bool ItemOverridesChanged(int) const override { return false; }
  void SetItemOverrideComment(int) const override {}
  void SetItemOverridesChanged(int) const override {}
  bool EvaluateOverrideFormulas(int, int, const std::map<int, std::string>&, double&, double&,
                                std::string&) const override {
    return false;
  }
  void AddFormulaErrorMessage(int, int, std::string_view, std::string_view) const override {}
  bool EditedOverrideCellsEmpty() const override { return true; }
  std::vector<std::string> OverrideRowNames(int) const override { return {}; }
  std::string OverrideRowLabel(int row) const override { return std::to_string(row); }
  void WriteLogLine(std::string_view) const override {}
  bool DiagnosticMode() const override { return false; }
  bool IsQuiet() const override { return true; }
  std::string NullOutputToken() const override { return {}; }
  std::string ProjectConnectString() const override { return {}; }
  int LastWriterProductCode() const override { return 0; }
  std::string LastWriterVersion() const override { return {}; }
  void SetTimeFenceValue(int, int, double) const override {}
  bool IsDeadItem(int) const override { return false; }
  std::map<int, double> MappedHistory(int) const override { return {}; }
  void ReportMissingHelperSeries(int) const override {}
  int CollaborationType() const override { return 0; }
  std::vector<int> InactiveItems() const override { return {}; }
  std::map<double, std::string> EventCodes() const override { return {}; }
  // The benchmark project trains no machine-learning models.
  std::optional<MLModelDescription> ItemMLModelDescription(int index) const override {
    if (index >= mlModels_) return std::nullopt;
    return MLModelDescription{1.5, 0.25, modelDump_};
  }
  std::optional<SigmaRecord> ItemSigmaRecord(int) const override { return sigma_; }
  std::optional<ZeltItemEvents> ItemEvents(int) const override { return std::nullopt; }
  // Every item has status 3; after ChangeStatuses one item in a hundred has another viewer.
  ItemStatusRecord ItemStatus(int index) const override {
    ItemStatusRecord status;
    status.nStatus = 3;
    status.confirmedAt = platform::OleDate(2024, 1, 2, 10, 0);
    status.confirmedBy = CZeltDb::UserName();
    status.changedBy = statusesChanged_ && index % 100 == 0 ? "changed" : "viewer";
    return status;
  }
  void ChangeStatuses() { statusesChanged_ = true; }
  // The first `count` items carry a trained model with a dump of `bytes` characters.
  void GiveModels(int count, std::size_t bytes) {
    mlModels_ = count;
    modelDump_.assign(bytes, 'd');
  }
  std::vector<ZeltStatusDefinition> StatusDefinitions() const override { return {}; }
  void ShowStatusText(std::string_view) const override {}
  void RestoreStatusText() const override {}
  int DefaultTimeFence() const override { return 0; }
  ZeltInputSettings InputSettings() const override {
    return {ItemCount() > 0 ? MaxDepth() + 1 : 0, false, false, -1, PeriodsPerYear()};
  }
  void SetDateDescriptions(const std::map<int, std::string>&) const override {}
  std::string FormatDateText(double oleDate, int) const override { return std::to_string(oleDate); }
  ZeltNumericOutputSettings NumericOutputSettings() const override { return {}; }
  ZeltOutputRowType OutputRowType(std::string_view name) const override {
    return {std::string(name), 0, false, 0};
  }
  int FindUnits(std::string_view) const override { return -1; }
  bool NumericOutputItem(int, bool, bool, const std::vector<ZeltOutputRowType>&,
                         ZeltOutputItem&) const override {
    return false;
  }
  void MapOutputRow(int, int) const override {}
  void FinishReportSheet(int, app::CSheetTable&) const override {}

 private:
  mutable std::vector<ZeltItemRecord> items_;
  std::map<std::vector<std::string>, int> indexByKeys_;
  SigmaRecord sigma_;
  bool statusesChanged_ = false;
  int mlModels_ = 0;
  std::string modelDump_;
  std::vector<int> endItems_;
  ZeltItemValues values_;
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// One export of the whole project; false when a step fails.
bool ExportProject(platform::OdbcConnection& connection, int items, benchmark::State& state) {
  BenchDocument document(items);
  CZeltDb db(&document, &connection);
  db.ReadDbmsInfo();
  if (!db.Schema().CreateAllTables(2) ||
      !db.ProjectRows().AddExport(document.ForecastOrigin(), "Exporting items", true))
    return false;
  auto start = std::chrono::steady_clock::now();
  const auto total = start;
  if (!db.Exports().ExportItems()) return false;
  state.counters["items_s"] = Seconds(start);
  start = std::chrono::steady_clock::now();
  if (!db.ProjectRows().AddExport(document.ForecastOrigin(), "Exporting history", true) ||
      !db.HistoryExport().ExportHistory())
    return false;
  state.counters["history_s"] = Seconds(start);
  start = std::chrono::steady_clock::now();
  if (!db.ProjectRows().AddExport(document.ForecastOrigin(), "Exporting forecasts", true) ||
      !db.ForecastExport().ExportForecasts(2023, 12))
    return false;
  state.counters["forecasts_s"] = Seconds(start);
  const double rows = static_cast<double>(items) * (1 + kHistory + 1 + kHorizon);
  state.counters["total_s"] = Seconds(total);
  state.counters["rows_per_s"] = rows / Seconds(total);
  return true;
}

void BM_ExportProjectSqlite(benchmark::State& state) {
  bench::RunOnSqlite(state, [&](platform::OdbcConnection& connection) {
    if (ExportProject(connection, static_cast<int>(state.range(0)), state)) return true;
    state.SkipWithError("an export step failed");
    return false;
  });
}
BENCHMARK(BM_ExportProjectSqlite)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void BM_ExportProjectPostgres(benchmark::State& state) {
  bench::RunOnPostgres(state, [&](platform::OdbcConnection& connection) {
    if (ExportProject(connection, static_cast<int>(state.range(0)), state)) return true;
    state.SkipWithError("an export step failed");
    return false;
  });
}
BENCHMARK(BM_ExportProjectPostgres)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// 50 layouts over the exported items: a hot list of 100 items and a graph window of 100
// more each, saved in one go and each loaded back; false when a step fails or a list comes
// back short.
bool SaveAndLoadLayouts(platform::OdbcConnection& connection, benchmark::State& state) {
  constexpr int kLayouts = 50;
  constexpr int kListItems = 100;
  BenchDocument document(kLayouts * 2 * kListItems);
  CZeltDb db(&document, &connection);
  db.ReadDbmsInfo();
  if (!db.Schema().CreateAllTables(2) ||
      !db.ProjectRows().AddExport(document.ForecastOrigin(), "Exporting items", true) ||
      !db.Exports().ExportItems())
    return false;
  std::vector<ZeltBookmark> layouts(kLayouts);
  for (int n = 0; n < kLayouts; ++n) {
    ZeltBookmark& layout = layouts[static_cast<std::size_t>(n)];
    layout.name = "Layout " + std::to_string(n);
    layout.useHotList = true;
    layout.graphs[0] = std::vector<int>{};
    for (int k = 0; k < kListItems; ++k) {
      layout.hotList.push_back(2 * kListItems * n + k);
      layout.graphs[0]->push_back(2 * kListItems * n + kListItems + k);
    }
  }
  auto start = std::chrono::steady_clock::now();
  if (!db.Maintenance().SaveBookmarks(layouts)) return false;
  state.counters["save_s"] = Seconds(start);
  start = std::chrono::steady_clock::now();
  std::size_t loaded = 0;
  for (const ZeltBookmark& saved : layouts) {
    ZeltBookmark layout;
    layout.name = saved.name;
    layout.useHotList = true;
    layout.graphs[0] = std::vector<int>{};
    if (!db.Maintenance().LoadBookmark(layout)) return false;
    loaded += layout.hotList.size() + layout.graphs[0]->size();
  }
  state.counters["load_s"] = Seconds(start);
  return loaded == static_cast<std::size_t>(kLayouts) * 2 * kListItems;
}

void BM_LayoutsSqlite(benchmark::State& state) {
  bench::RunOnSqlite(state, [&](platform::OdbcConnection& connection) {
    if (SaveAndLoadLayouts(connection, state)) return true;
    state.SkipWithError("a layout step failed");
    return false;
  });
}
BENCHMARK(BM_LayoutsSqlite)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_LayoutsPostgres(benchmark::State& state) {
  bench::RunOnPostgres(state, [&](platform::OdbcConnection& connection) {
    if (SaveAndLoadLayouts(connection, state)) return true;
    state.SkipWithError("a layout step failed");
    return false;
  });
}
BENCHMARK(BM_LayoutsPostgres)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The auxiliary areas of a project whose items are stored: the statuses written once and
// then again with 1 % of them changed, every item's sigma record (12 periods) replacing the
// stored ones, and the models of 10,000 items with 200 KB dumps (peak memory in
// peak_rss_mib, the process's high-water mark after the step).
bool ExportAuxiliaryAreas(platform::OdbcConnection& connection, int items, benchmark::State& state) {
  BenchDocument document(items);
  CZeltDb db(&document, &connection);
  db.ReadDbmsInfo();
  if (!db.Schema().CreateAllTables(2) ||
      !db.ProjectRows().AddExport(document.ForecastOrigin(), "Exporting items", true) ||
      !db.Exports().ExportItems())
    return false;
  if (!db.ProjectRows().AddExport(document.ForecastOrigin(), "Exporting item statuses", true) ||
      !db.Maintenance().WriteItemStatuses())
    return false;
  document.ChangeStatuses();
  auto start = std::chrono::steady_clock::now();
  if (!db.Maintenance().WriteItemStatuses()) return false;
  state.counters["statuses_1pct_s"] = Seconds(start);

  ZeltMaintenance::SigmaRecordsByPath keys;
  for (int index = 0; index < items; ++index) keys[document.ItemRecord(index).levelKeys] = {};
  start = std::chrono::steady_clock::now();
  if (!db.ProjectRows().AddExport(document.ForecastOrigin(), "Exporting sigma values", true) ||
      !db.Maintenance().WriteSigmaValues(keys, true))
    return false;
  state.counters["sigma_replace_all_s"] = Seconds(start);

  const int models = std::min(items, 10000);
  document.GiveModels(models, 200 * 1024);
  std::vector<int> indexes(static_cast<std::size_t>(models));
  for (int index = 0; index < models; ++index) indexes[static_cast<std::size_t>(index)] = index;
  start = std::chrono::steady_clock::now();
  if (!db.ProjectRows().AddExport(document.ForecastOrigin(), "Exporting ML Model Descriptions", true) ||
      !db.Maintenance().WriteMLModelDescriptions(indexes))
    return false;
  state.counters["ml_10k_200kb_s"] = Seconds(start);
  state.counters["peak_rss_mib"] = vantrel::bench::PeakResidentMiB();
  return true;
}

void BM_ExportAuxiliaryAreasSqlite(benchmark::State& state) {
  bench::RunOnSqlite(state, [&](platform::OdbcConnection& connection) {
    if (ExportAuxiliaryAreas(connection, static_cast<int>(state.range(0)), state)) return true;
    state.SkipWithError("an auxiliary area's write failed");
    return false;
  });
}
BENCHMARK(BM_ExportAuxiliaryAreasSqlite)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void BM_ExportAuxiliaryAreasPostgres(benchmark::State& state) {
  bench::RunOnPostgres(state, [&](platform::OdbcConnection& connection) {
    if (ExportAuxiliaryAreas(connection, static_cast<int>(state.range(0)), state)) return true;
    state.SkipWithError("an auxiliary area's write failed");
    return false;
  });
}
BENCHMARK(BM_ExportAuxiliaryAreasPostgres)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
} // namespace vantrel::data
