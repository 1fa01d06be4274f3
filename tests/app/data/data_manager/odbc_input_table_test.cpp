// The data manager's table reader: a table in the input layout is read series by series by
// the project database's reader; any other table is left to the sheet path.
#include "app/data/data_manager/odbc_input_table.h"

#include <gtest/gtest.h>

#include "app/core/utilities/date_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_db_document.h"
#include "tests/platform/odbc_test_config.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::app {
namespace {

struct ReaderDocument : data::ZeltDbDocument,
                        public data::ZeltProjectDocument,
                        public data::ZeltItemsDocument,
                        public data::ZeltRunDocument,
                        public data::ZeltSchemaDocument,
                        public data::ZeltExportDocument,
                        public data::ZeltStructureDocument,
                        public data::ZeltModifierDocument,
                        public data::ZeltOverrideDocument,
                        public data::ZeltCommitDocument,
                        public data::ZeltArchiveDocument,
                        public data::ZeltInputDocument,
                        public data::ZeltNumericOutputDocument {
  // Every part of the document is this object.
  const data::ZeltProjectDocument& Project() const override { return *this; }
  const data::ZeltItemsDocument& Items() const override { return *this; }
  const data::ZeltRunDocument& Run() const override { return *this; }
  const data::ZeltSchemaDocument& Schema() const override { return *this; }
  const data::ZeltExportDocument& Exports() const override { return *this; }
  const data::ZeltStructureDocument& Structure() const override { return *this; }
  const data::ZeltModifierDocument& Modifiers() const override { return *this; }
  const data::ZeltOverrideDocument& Overrides() const override { return *this; }
  const data::ZeltCommitDocument& Commits() const override { return *this; }
  const data::ZeltArchiveDocument& Archive() const override { return *this; }
  const data::ZeltInputDocument& Inputs() const override { return *this; }
  const data::ZeltNumericOutputDocument& NumericOutput() const override { return *this; }
  platform::OleDate CurrentUtcTime() const override { return app::GetCurrentUtcOleDateTime(); }
  platform::OleDate CurrentLocalTime() const override {
    return app::OleDateUtcToLocal(app::GetCurrentUtcOleDateTime());
  }

  int MaxAttrLen() const override { return 40; }
  int ItemCount() const override { return 0; }
  int MaxDepth() const override { return -1; }
  bool IsOwnDatabaseOpen() const override { return false; }
  int OwnDatabaseLevelCount() const override { return 0; }
  data::NumericOutputDesign GetNumericOutputDesign() const override { return {}; }
  std::vector<std::string> LevelLabels() const override { return {}; }
  std::vector<std::string> AttributeNames() const override { return {}; }
  std::set<std::string> ChosenOutputAttributes() const override { return {}; }
  std::set<std::string> ChosenOutputRowTypes() const override { return {}; }
  std::vector<std::string> RowTypeNamesOfCategory(int, int) const override { return {}; }

  // The reader asks for none of these.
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
  int PeriodsPerYear() const override { return 0; }
  data::ZeltItemRecord ItemRecord(int) const override { return {}; }
  void SetArchiveItemId(int, int) const override {}
  int FindItemByPath(const std::vector<std::string>&) const override { return -1; }
  void AddMessage(int, std::string_view) const override {}
  std::vector<int> EndItems() const override { return {}; }
  data::ZeltItemValues ItemValues(int) const override { return {}; }
  double UnitFactor(int, int) const override { return 1.0; }
  int LastHistoricPeriod() const override { return 0; }
  int ForecastHorizon() const override { return 0; }
  int MaxBatchTransItems() const override { return 4000; }
  std::string PeriodLabel(int absPeriod) const override { return std::to_string(absPeriod); }
  const app::PeriodLabelStyle& LabelStyle() const override { return labelStyle; }
  app::PeriodLabelStyle labelStyle;
  data::ZeltArchiveSettings ArchiveSettings() const override { return {}; }
  std::vector<data::ZeltRowLabel> OverrideRowLabels() const override { return {}; }
  std::string ModifierText(int) const override { return {}; }
  bool ReportWarnings() const override { return false; }
  data::ZeltItemAttributes ItemAttributes(int) const override { return {}; }
  std::vector<std::string> ConversionUnitsNames() const override { return {}; }
  std::vector<std::string> FilterDescriptions() const override { return {}; }
  std::vector<data::ZeltKeyedFilterValues> KeyedFilterValues() const override { return {}; }
  double HelperUnitFactor(int, int) const override { return 1.0; }
  int HelperCount() const override { return 0; }
  data::ZeltHelperRecord HelperRecord(int) const override { return {}; }
  void SetHelperArchiveId(int, int) const override {}
  void ClearForecastChangedFlags() const override {}
  platform::ProgressSink* Progress() const override { return nullptr; }
  unsigned WorkerThreads() const override { return 1; }
  int DocumentState() const override { return 2; }
  int FindExternalRowIndex(std::string_view) const override { return -1; }
  int FindCalcRowIndex(std::string_view) const override { return -1; }
  std::vector<data::ZeltRowTypeRecord> RowTypes(int) const override { return {}; }
  std::map<int, std::map<int, double>> ItemRowValues(int, int) const override { return {}; }
  std::vector<data::ZeltCalcRowDefinition> CalculatedRows() const override { return {}; }
  data::ZeltCalcEntries ItemCalcEntries(int) const override { return {}; }
  bool SetItemCalcEntries(int, const data::ZeltCalcEntries&) const override { return false; }
  int ApplyModifiers(int, std::string_view) const override { return 0; }
  bool OverrideMode83() const override { return false; }
  int ItemTimeFence(int) const override { return 0; }
  void RecordEditedOverrideCell(int, int) const override {}
  void ClearItemOverrides(int) const override {}
  int ClearAllItemOverrides() const override { return 0; }
  void ClearSingleRowOverrideMaps() const override {}
  void SetArchivedForecast(int, bool, int, int, int, double) const override {}
  int LastSavedExportId() const override { return 0; }
  bool QueryItemOverrides(int, std::vector<data::OverrideEntry>&, int, int) const override { return false; }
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
  std::optional<data::MLModelDescription> ItemMLModelDescription(int) const override { return std::nullopt; }
  ItemStatusRecord ItemStatus(int) const override { return {}; }
  std::optional<data::SigmaRecord> ItemSigmaRecord(int) const override { return std::nullopt; }
  std::optional<data::ZeltItemEvents> ItemEvents(int) const override { return std::nullopt; }
  std::vector<data::ZeltStatusDefinition> StatusDefinitions() const override { return {}; }
  void ShowStatusText(std::string_view) const override {}
  void RestoreStatusText() const override {}
  int DefaultTimeFence() const override { return 0; }
  data::ZeltInputSettings InputSettings() const override {
    return {ItemCount() > 0 ? MaxDepth() + 1 : 0, false, false, -1, PeriodsPerYear()};
  }
  void SetDateDescriptions(const std::map<int, std::string>&) const override {}
  std::string FormatDateText(double oleDate, int) const override { return std::to_string(oleDate); }
  data::ZeltNumericOutputSettings NumericOutputSettings() const override { return {}; }
  data::ZeltOutputRowType OutputRowType(std::string_view name) const override {
    return {std::string(name), 0, false, 0};
  }
  int FindUnits(std::string_view) const override { return -1; }
  bool NumericOutputItem(int, bool, bool, const std::vector<data::ZeltOutputRowType>&,
                         data::ZeltOutputItem&) const override {
    return false;
  }
  void MapOutputRow(int, int) const override {}
  void FinishReportSheet(int, app::CSheetTable&) const override {}
};

TEST(OdbcInputTableReaderTest, InputLayoutTablesAreReadAsSeries) {
  platform::PrivateOdbcConfig::Ensure();
  platform::TempDir folder;
  const std::string connect = data::BuildSqliteConnectString((folder.path() / "in.db").string(), "", 0);
  if (connect.empty()) GTEST_SKIP() << "the SQLite ODBC driver is not registered";
  platform::OdbcConnection connection;
  data::OpenDatabaseConnection(connection, connect);
  ASSERT_TRUE(connection.IsOpen());
  ASSERT_TRUE(
      data::ExecuteSql(connection,
                       "CREATE TABLE hist (ItemId0 TEXT, ItemId1 TEXT, Description TEXT, Hist_Year INTEGER, "
                       "Hist_Period INTEGER, Ppy INTEGER, Ppc INTEGER, Hist_Value REAL)",
                       false));
  ASSERT_TRUE(
      data::ExecuteSql(connection,
                       "INSERT INTO hist VALUES ('East', 'Widget', 'Blue widget', 2020, 11, 12, 12, 10), "
                       "('East', 'Widget', 'Blue widget', 2020, 12, 12, 12, 12.5)",
                       false));
  ASSERT_TRUE(data::ExecuteSql(connection, "CREATE TABLE wide (Product TEXT, M1 REAL)", false));
  ReaderDocument document;
  OdbcInputTableReader reader(connection, &document);
  InputRecordMap records;
  InputRecordMap side;
  const auto read = reader.ReadInputRecords("hist", records, side);
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(*read);
  ASSERT_EQ(records.size(), 1U);
  const InputItemRecord& record = records.at({"East", "Widget"});
  EXPECT_EQ(record.nYear, 2020);
  EXPECT_EQ(record.nPeriod, 11);
  EXPECT_EQ(record.values.size(), 2U);
  EXPECT_FALSE(reader.ReadInputRecords("wide", records, side).has_value());
  EXPECT_FALSE(OdbcInputTableReader(connection).ReadInputRecords("hist", records, side).has_value());
}

} // namespace
} // namespace vantrel::app
