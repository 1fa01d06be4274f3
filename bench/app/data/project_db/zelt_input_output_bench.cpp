// Input series read from a database table and numeric output written back: 100,000 monthly
// items with 12 periods of history in an input table (layout of the input view), read by
// CZeltDb::ReadInputSeries, then their numeric output (history and a 6-period forecast, 18
// rows an item) written by CZeltDb::WriteNumericOutput into a new table. SQLite (a file)
// and PostgreSQL (the private test server; skipped with a message when none starts).
// Counters: rows read per second and rows written per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/core/utilities/date_helpers.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/output/zelt_numeric_output.h"
#include "app/data/project_db/zelt_db.h"
#include "bench/app/data/project_db/bench_databases.h"

namespace vantrel::data {
namespace {

constexpr int kHistory = 12;
constexpr int kHorizon = 6;
constexpr int kFirst = 2023 * 12 + 1; // 2023/1
constexpr int kLast = kFirst + kHistory - 1;
constexpr int kRowsPerInsert = 100;

// A document that hands the records read back as output items.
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

  int MaxAttrLen() const override { return 40; }
  int ItemCount() const override { return 0; }
  int MaxDepth() const override { return -1; }
  bool IsOwnDatabaseOpen() const override { return false; }
  int OwnDatabaseLevelCount() const override { return 0; }
  NumericOutputDesign GetNumericOutputDesign() const override {
    NumericOutputDesign design;
    design.historyWidth = 10;
    design.forecastWidth = 10;
    return design;
  }
  std::vector<std::string> LevelLabels() const override { return {"Group", "Item"}; }
  std::vector<std::string> AttributeNames() const override { return {}; }
  std::set<std::string> ChosenOutputAttributes() const override { return {}; }
  std::set<std::string> ChosenOutputRowTypes() const override { return {}; }
  std::vector<std::string> RowTypeNamesOfCategory(int, int) const override { return {}; }
  int PeriodsPerYear() const override { return 12; }
  int LastHistoricPeriod() const override { return kLast; }
  int ForecastHorizon() const override { return kHorizon; }
  bool NumericOutputItem(int index, bool, bool, const std::vector<ZeltOutputRowType>&,
                         ZeltOutputItem& item) const override {
    const auto& [key, record] = *records[static_cast<std::size_t>(index)];
    item.levelKeys = key;
    item.history = record.values;
    item.firstHistoryPeriod = record.values.begin()->first;
    item.firstFitPeriod = item.firstHistoryPeriod;
    item.fitLength = kHistory;
    item.firstFittedPeriod = item.firstHistoryPeriod;
    for (int p = kLast + 1; p <= kLast + kHorizon; ++p) item.forecast[p] = 101.5;
    return true;
  }

  std::vector<const ZeltInputReads::InputSeriesMap::value_type*> records;

  // The measured reads and writes ask for none of these.
  int ProjectDocId() const override { return 0; }
  std::string ProjectTitle() const override { return {}; }
  std::vector<std::string> ScriptLines() const override { return {}; }
  std::vector<int> HierarchyDefinition() const override { return {}; }
  std::vector<std::string> UnitsNames() const override { return {}; }
  std::string DefaultUnitsName() const override { return {}; }
  int CurrentUnitsIndex() const override { return -1; }
  int ForecastOrigin() const override { return 0; }
  int FirstHistoricYear() const override { return 0; }
  int FirstHistoricPeriod() const override { return 0; }
  ZeltItemRecord ItemRecord(int) const override { return {}; }
  void SetArchiveItemId(int, int) const override {}
  int FindItemByPath(const std::vector<std::string>&) const override { return -1; }
  void AddMessage(int, std::string_view) const override {}
  std::vector<int> EndItems() const override { return {}; }
  ZeltItemValues ItemValues(int) const override { return {}; }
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
  void MapOutputRow(int, int) const override {}
  void FinishReportSheet(int, app::CSheetTable&) const override {}
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The input table: ItemId0 (100 items a group), ItemId1, the layout's other columns.
bool FillInputTable(platform::OdbcConnection& connection, int items) {
  if (!ExecuteSql(
          connection,
          "CREATE TABLE input_hist (ItemId0 VARCHAR(40), ItemId1 VARCHAR(40), Description VARCHAR(240), "
          "Hist_Year INTEGER, Hist_Period INTEGER, Ppy INTEGER, Ppc INTEGER, Hist_Value DOUBLE PRECISION)",
          true))
    return false;
  std::string sql = "INSERT INTO input_hist VALUES ";
  for (int n = 0; n < kRowsPerInsert; ++n)
    sql += n == 0 ? "(?, ?, ?, ?, ?, ?, ?, ?)" : ", (?, ?, ?, ?, ?, ?, ?, ?)";
  try {
    platform::OdbcTransaction transaction(connection);
    platform::OdbcStatement statement(connection);
    statement.Prepare(sql);
    std::vector<platform::OdbcParam> params;
    const long long rows = static_cast<long long>(items) * kHistory;
    for (long long row = 0; row < rows; ++row) {
      const int item = static_cast<int>(row / kHistory);
      const int period = static_cast<int>(row % kHistory) + 1;
      params.insert(params.end(), {"G" + std::to_string(item / 100), "I" + std::to_string(item),
                                   std::string("Item"), std::int64_t{2023}, std::int64_t{period},
                                   std::int64_t{12}, std::int64_t{12}, 100.0 + period});
      if (params.size() == 8 * kRowsPerInsert) {
        statement.Execute(params);
        params.clear();
      }
    }
    if (!params.empty()) return false; // the item count keeps the rows a multiple of the batch
    transaction.Commit();
  } catch (const platform::OdbcError&) {
    return false;
  }
  return true;
}

bool ReadAndWrite(platform::OdbcConnection& connection, int items, benchmark::State& state) {
  if (!FillInputTable(connection, items)) {
    state.SkipWithError("the input table could not be filled");
    return false;
  }
  BenchDocument document;
  CZeltDb db(&document, &connection);
  db.ReadDbmsInfo();
  ZeltInputReads::InputSeriesMap series;
  ZeltInputReads::HelperSeriesMap helpers;
  auto start = std::chrono::steady_clock::now();
  if (!db.InputReads().ReadInputSeries(1, "input_hist", series, helpers)) {
    state.SkipWithError("the input table could not be read");
    return false;
  }
  const double readSeconds = Seconds(start);
  std::vector<int> indexes;
  for (const auto& entry : series) {
    indexes.push_back(static_cast<int>(document.records.size()));
    document.records.push_back(&entry);
  }
  start = std::chrono::steady_clock::now();
  if (!db.NumericOutput().WriteNumericOutput("numeric_out", indexes, 0, nullptr)) {
    state.SkipWithError("the numeric output failed");
    return false;
  }
  const double writeSeconds = Seconds(start);
  const double rowsRead = static_cast<double>(items) * kHistory;
  const double rowsWritten = static_cast<double>(items) * (kHistory + kHorizon);
  state.counters["read_rows_per_s"] = rowsRead / readSeconds;
  state.counters["write_rows_per_s"] = rowsWritten / writeSeconds;
  state.counters["read_s"] = readSeconds;
  state.counters["write_s"] = writeSeconds;
  return true;
}

void BM_InputAndOutputSqlite(benchmark::State& state) {
  bench::RunOnSqlite(state, [&](platform::OdbcConnection& connection) {
    return ReadAndWrite(connection, static_cast<int>(state.range(0)), state);
  });
}
BENCHMARK(BM_InputAndOutputSqlite)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void BM_InputAndOutputPostgres(benchmark::State& state) {
  bench::RunOnPostgres(state, [&](platform::OdbcConnection& connection) {
    return ReadAndWrite(connection, static_cast<int>(state.range(0)), state);
  });
}
BENCHMARK(BM_InputAndOutputPostgres)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
} // namespace vantrel::data
