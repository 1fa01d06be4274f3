// Override rows of one recalculation of a large project: 10,000 end items with an override
// at each of 12 periods written as override rows, then the current overrides of every item
// read back, on SQLite (a file) and PostgreSQL (the private test server; skipped with a
// message when none starts). Counters: the seconds of the write and of the read.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/utilities/date_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_dialect.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_project_rows.h"
#include "bench/app/data/project_db/bench_databases.h"

namespace vantrel::data {
namespace {

constexpr int kHistory = 120; // 2014/1 .. 2023/12
constexpr int kHorizon = 24;
constexpr int kItemsPerGroup = 100;
constexpr int kOverridePeriods = 12;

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
      items_.push_back(item);
      endItems_.push_back(n);
    }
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
  // Item n is G<n / 100> > I<n>.
  int FindItemByPath(const std::vector<std::string>& keys) const override {
    if (keys.size() < 2 || keys[1].size() < 2 || keys[1][0] != 'I') return -1;
    const int n = std::stoi(keys[1].substr(1));
    return n < ItemCount() && items_[static_cast<std::size_t>(n)].levelKeys == keys ? n : -1;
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
  std::optional<MLModelDescription> ItemMLModelDescription(int) const override { return std::nullopt; }
  std::optional<SigmaRecord> ItemSigmaRecord(int) const override { return std::nullopt; }
  std::optional<ZeltItemEvents> ItemEvents(int) const override { return std::nullopt; }
  ItemStatusRecord ItemStatus(int) const override { return {}; }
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
  std::vector<int> endItems_;
  ZeltItemValues values_;
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The items exported, then one recalculation's override rows written and read back; false
// when a step fails.
bool WriteAndReadOverrides(platform::OdbcConnection& connection, int items, benchmark::State& state) {
  BenchDocument document(items);
  CZeltDb db(&document, &connection);
  db.ReadDbmsInfo();
  if (!db.Schema().CreateAllTables(2) ||
      !db.ProjectRows().AddExport(document.ForecastOrigin(), "Exporting items", true) ||
      !db.Exports().ExportItems())
    return false;
  if (!db.ProjectRows().AddExport(document.ForecastOrigin(), "Overrides", true)) return false;
  std::map<int, ItemOverrideRows> rows;
  const platform::OleDate created = app::GetCurrentUtcOleDateTime();
  for (int item = 0; item < items; ++item) {
    for (int p = 1; p <= kOverridePeriods; ++p) {
      OverrideEntry row;
      row.nPeriod = document.ForecastOrigin() + p;
      row.nState = kOverrideNotSaved;
      row.dValue = 100.0 + p;
      row.dBase = 101.25;
      row.strText1 = "=" + std::to_string(100 + p);
      row.strComment = "plan";
      row.strUser = "planner";
      row.strUnits = "Units";
      row.created = created;
      rows[item][row.nPeriod] = row;
    }
  }
  auto start = std::chrono::steady_clock::now();
  if (!db.Overrides83().WriteOverrides83(rows)) return false;
  state.counters["write_s"] = Seconds(start);
  start = std::chrono::steady_clock::now();
  std::map<int, std::map<int, OverrideEntry>> current;
  if (!db.Overrides83().LoadAllItemOverrides83(current)) return false;
  state.counters["read_s"] = Seconds(start);
  std::size_t count = 0;
  for (const auto& entry : current) count += entry.second.size();
  state.counters["rows_read"] = static_cast<double>(count);
  return count == static_cast<std::size_t>(items) * kOverridePeriods;
}

void BM_Overrides83Sqlite(benchmark::State& state) {
  bench::RunOnSqlite(state, [&](platform::OdbcConnection& connection) {
    if (WriteAndReadOverrides(connection, static_cast<int>(state.range(0)), state)) return true;
    state.SkipWithError("an override step failed");
    return false;
  });
}
BENCHMARK(BM_Overrides83Sqlite)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_Overrides83Postgres(benchmark::State& state) {
  bench::RunOnPostgres(state, [&](platform::OdbcConnection& connection) {
    if (WriteAndReadOverrides(connection, static_cast<int>(state.range(0)), state)) return true;
    state.SkipWithError("an override step failed");
    return false;
  });
}
BENCHMARK(BM_Overrides83Postgres)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
} // namespace vantrel::data
