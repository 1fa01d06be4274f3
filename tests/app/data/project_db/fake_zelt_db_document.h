// A stand-in project document for the project-database tests and benchmarks: every part
// of the document is this object, its answers are the fields the caller sets, and what the
// database hands back to the document is kept in fields the test reads.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "app/core/utilities/date_helpers.h"
#include "app/data/project_db/zelt_db.h"

namespace vantrel::data {

// A document whose answers the test sets.
struct FakeZeltDbDocument : ZeltDbDocument,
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
  // The system clock, as the document's; tests that pin the time answer themselves.
  platform::OleDate CurrentUtcTime() const override { return app::GetCurrentUtcOleDateTime(); }
  platform::OleDate CurrentLocalTime() const override {
    return app::OleDateUtcToLocal(app::GetCurrentUtcOleDateTime());
  }

  int maxAttrLen = 40;
  int itemCount = 0;
  int maxDepth = -1;
  bool ownDatabaseOpen = false;
  int ownDatabaseLevels = 0;
  NumericOutputDesign design;
  std::vector<std::string> levelLabels;
  std::vector<std::string> attributes;
  std::set<std::string> chosenAttributes;
  std::set<std::string> chosenRowTypes;
  std::vector<std::string> rowTypes;
  mutable std::vector<std::string> statusTexts;
  int projectDocId = 0;
  std::string title;
  std::vector<std::string> scriptLines;
  std::vector<int> definition;
  std::vector<std::string> units;
  std::string defaultUnits;
  int unitsIndex = -1;
  mutable std::vector<ZeltItemRecord> items;
  mutable std::vector<std::pair<int, std::string>> itemMessages;
  // The trained machine-learning models by item index.
  std::map<int, MLModelDescription> mlModels;
  std::map<int, ItemStatusRecord> statuses;
  std::vector<ZeltStatusDefinition> statusDefinitions;
  std::map<int, ZeltItemEvents> events;
  // The sigma records by item index; items without one answer none.
  std::map<int, SigmaRecord> sigmaRecords;
  // Row kind -> its rows; (item index, row kind) -> row index -> period -> value.
  std::map<int, std::vector<ZeltRowTypeRecord>> archivedRows;
  std::map<std::pair<int, int>, std::map<int, std::map<int, double>>> archivedRowValues;
  // The calculated rows, and the item-specific entries by item index (set back by a load).
  std::vector<ZeltCalcRowDefinition> calcRows;
  mutable std::map<int, ZeltCalcEntries> calcEntries;

  int MaxAttrLen() const override { return maxAttrLen; }
  int ItemCount() const override { return itemCount; }
  int MaxDepth() const override { return maxDepth; }
  bool IsOwnDatabaseOpen() const override { return ownDatabaseOpen; }
  int OwnDatabaseLevelCount() const override { return ownDatabaseLevels; }
  NumericOutputDesign GetNumericOutputDesign() const override { return design; }
  std::vector<std::string> LevelLabels() const override { return levelLabels; }
  std::vector<std::string> AttributeNames() const override { return attributes; }
  std::set<std::string> ChosenOutputAttributes() const override { return chosenAttributes; }
  std::set<std::string> ChosenOutputRowTypes() const override { return chosenRowTypes; }
  std::vector<std::string> RowTypeNamesOfCategory(int reportKind, int categoryId) const override {
    return reportKind == 8 && categoryId == 33326 ? rowTypes : std::vector<std::string>{};
  }
  int ProjectDocId() const override { return projectDocId; }
  std::string ProjectTitle() const override { return title; }
  std::vector<std::string> ScriptLines() const override { return scriptLines; }
  std::vector<int> HierarchyDefinition() const override { return definition; }
  std::vector<std::string> UnitsNames() const override { return units; }
  std::string DefaultUnitsName() const override { return defaultUnits; }
  int CurrentUnitsIndex() const override { return unitsIndex; }
  ZeltItemRecord ItemRecord(int index) const override { return items.at(static_cast<std::size_t>(index)); }
  void SetArchiveItemId(int index, int itemId) const override {
    items.at(static_cast<std::size_t>(index)).archiveItemId = itemId;
  }
  void AddMessage(int itemIndex, std::string_view text) const override {
    itemMessages.emplace_back(itemIndex, std::string(text));
  }
  void ShowStatusText(std::string_view text) const override { statusTexts.emplace_back(text); }
  void RestoreStatusText() const override { statusTexts.emplace_back("<restored>"); }

  // Answers of a document without these data; a test that needs one derives and answers.
  int ForecastOrigin() const override { return 0; }
  int FirstHistoricYear() const override { return 0; }
  int FirstHistoricPeriod() const override { return 0; }
  int PeriodsPerYear() const override { return 0; }
  int FindItemByPath(const std::vector<std::string>&) const override { return -1; }
  std::vector<int> EndItems() const override { return {}; }
  ZeltItemValues ItemValues(int) const override { return {}; }
  // The doubles that set the flag item by item, to test the changed-only path, give it in
  // their values.
  bool ItemForecastChanged(int index) const override { return ItemValues(index).forecastChanged; }
  double UnitFactor(int, int) const override { return 1.0; }
  int LastHistoricPeriod() const override { return 0; }
  int ForecastHorizon() const override { return 0; }
  int MaxBatchTransItems() const override { return 4000; }
  std::string PeriodLabel(int absPeriod) const override { return std::to_string(absPeriod); }
  const app::PeriodLabelStyle& LabelStyle() const override { return labelStyle; }
  app::PeriodLabelStyle labelStyle;
  ZeltArchiveSettings ArchiveSettings() const override { return {}; }
  std::vector<ZeltRowLabel> OverrideRowLabels() const override { return {}; }
  std::string ModifierText(int) const override { return {}; }
  bool ReportWarnings() const override { return false; }
  ZeltItemAttributes ItemAttributes(int) const override { return {}; }
  std::vector<std::string> ConversionUnitsNames() const override { return {}; }
  std::vector<std::string> FilterDescriptions() const override { return {}; }
  std::vector<ZeltKeyedFilterValues> KeyedFilterValues() const override { return {}; }
  double HelperUnitFactor(int, int) const override { return 1.0; }
  // The helper series as the test sets them; the export gives them their archive ids.
  mutable std::vector<ZeltHelperRecord> helpers;
  int HelperCount() const override { return static_cast<int>(helpers.size()); }
  ZeltHelperRecord HelperRecord(int index) const override {
    return helpers.at(static_cast<std::size_t>(index));
  }
  void SetHelperArchiveId(int index, int helperId) const override {
    helpers.at(static_cast<std::size_t>(index)).archiveId = helperId;
  }
  platform::ProgressSink* Progress() const override { return nullptr; }
  // The exports work out their rows on this thread unless a test gives more.
  unsigned WorkerThreads() const override { return workerThreads; }
  unsigned workerThreads = 1;
  int DocumentState() const override { return 2; }
  int FindExternalRowIndex(std::string_view) const override { return -1; }
  int FindCalcRowIndex(std::string_view) const override { return -1; }
  // The rows of each archived row kind and the items' values of them, as the test sets them.
  std::vector<ZeltRowTypeRecord> RowTypes(int rowKind) const override {
    const auto found = archivedRows.find(rowKind);
    return found == archivedRows.end() ? std::vector<ZeltRowTypeRecord>{} : found->second;
  }
  std::map<int, std::map<int, double>> ItemRowValues(int index, int rowKind) const override {
    const auto found = archivedRowValues.find({index, rowKind});
    return found == archivedRowValues.end() ? std::map<int, std::map<int, double>>{} : found->second;
  }
  std::vector<ZeltCalcRowDefinition> CalculatedRows() const override { return calcRows; }
  ZeltCalcEntries ItemCalcEntries(int index) const override {
    const auto found = calcEntries.find(index);
    return found == calcEntries.end() ? ZeltCalcEntries{} : found->second;
  }
  // An excluded item holds no entries.
  bool SetItemCalcEntries(int index, const ZeltCalcEntries& entries) const override {
    if (index < 0 || static_cast<std::size_t>(index) >= items.size() || items[index].excluded) return false;
    for (const auto& [row, periods] : entries) {
      for (const auto& [period, entry] : periods) calcEntries[index][row][period] = entry;
    }
    return true;
  }
  int ApplyModifiers(int, std::string_view) const override { return 0; }
  bool OverrideMode83() const override { return false; }
  int ItemTimeFence(int) const override { return 0; }
  // What the override reads and deletes hand back: the cells noted as edited (item, period),
  // the items whose overrides in memory went, the archived forecasts by (item, by offset,
  // series, key, period), the items that hold overrides again and the formula errors (item,
  // period, formula, row label).
  mutable std::vector<std::pair<int, int>> editedCells;
  mutable std::vector<int> clearedItems;
  mutable std::map<std::tuple<int, bool, int, int, int>, double> archives;
  mutable std::set<int> changedItems;
  mutable std::vector<std::tuple<int, int, std::string, std::string>> formulaErrors;
  void RecordEditedOverrideCell(int index, int period) const override {
    editedCells.emplace_back(index, period);
  }
  void ClearItemOverrides(int index) const override { clearedItems.push_back(index); }
  int ClearAllItemOverrides() const override { return 0; }
  void SetArchivedForecast(int index, bool byOffset, int series, int key, int period,
                           double value) const override {
    archives[{index, byOffset, series, key, period}] = value;
  }
  int LastSavedExportId() const override { return 0; }
  bool QueryItemOverrides(int, std::vector<OverrideEntry>&, int, int) const override { return false; }
  bool ItemHasOverrides(int) const override { return false; }
  bool ItemOverridesChanged(int) const override { return false; }
  void SetItemOverridesChanged(int index) const override { changedItems.insert(index); }
  bool EvaluateOverrideFormulas(int, int, const std::map<int, std::string>&, double&, double&,
                                std::string&) const override {
    return false;
  }
  void AddFormulaErrorMessage(int index, int period, std::string_view formula,
                              std::string_view rowLabel) const override {
    formulaErrors.emplace_back(index, period, std::string(formula), std::string(rowLabel));
  }
  bool EditedOverrideCellsEmpty() const override { return true; }
  std::vector<std::string> OverrideRowNames(int) const override { return {}; }
  std::string OverrideRowLabel(int row) const override { return std::to_string(row); }
  mutable std::vector<std::string> logLines; // the project log's lines
  void WriteLogLine(std::string_view text) const override { logLines.emplace_back(text); }
  bool DiagnosticMode() const override { return false; }
  bool IsQuiet() const override { return true; }
  std::string NullOutputToken() const override { return {}; }
  std::string ProjectConnectString() const override { return {}; }
  int LastWriterProductCode() const override { return 0; }
  std::string LastWriterVersion() const override { return {}; }
  // The frozen time-fence values read back, by (item, period).
  mutable std::map<std::pair<int, int>, double> fenceValues;
  void SetTimeFenceValue(int index, int period, double value) const override {
    fenceValues[{index, period}] = value;
  }
  bool IsDeadItem(int) const override { return false; }
  std::map<int, std::map<int, double>> mappedHistory;
  std::map<int, double> MappedHistory(int index) const override {
    const auto found = mappedHistory.find(index);
    return found != mappedHistory.end() ? found->second : std::map<int, double>{};
  }
  int CollaborationType() const override { return 0; }
  std::vector<int> InactiveItems() const override { return {}; }
  std::map<double, std::string> EventCodes() const override { return {}; }
  std::optional<MLModelDescription> ItemMLModelDescription(int index) const override {
    const auto found = mlModels.find(index);
    if (found == mlModels.end()) return std::nullopt;
    return found->second;
  }
  ItemStatusRecord ItemStatus(int index) const override {
    const auto found = statuses.find(index);
    return found != statuses.end() ? found->second : ItemStatusRecord{};
  }
  std::vector<ZeltStatusDefinition> StatusDefinitions() const override { return statusDefinitions; }
  std::optional<SigmaRecord> ItemSigmaRecord(int index) const override {
    const auto found = sigmaRecords.find(index);
    if (found == sigmaRecords.end()) return std::nullopt;
    return found->second;
  }
  std::optional<ZeltItemEvents> ItemEvents(int index) const override {
    const auto found = events.find(index);
    if (found == events.end()) return std::nullopt;
    return found->second;
  }
  int DefaultTimeFence() const override { return 0; }
  ZeltInputSettings InputSettings() const override {
    return {ItemCount() > 0 ? MaxDepth() + 1 : 0, false, false, -1, PeriodsPerYear()};
  }
  // Each set of date descriptions the input read handed over.
  mutable std::vector<std::map<int, std::string>> dateDescriptions;
  void SetDateDescriptions(const std::map<int, std::string>& descriptions) const override {
    dateDescriptions.push_back(descriptions);
  }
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
  // The numeric output's rows (row number, item) and the numeric-output sheets finished.
  mutable std::vector<std::pair<int, int>> mappedRows;
  mutable int finished = 0;
  void MapOutputRow(int rowNumber, int itemIndex) const override {
    mappedRows.emplace_back(rowNumber, itemIndex);
  }
  void FinishReportSheet(int reportKind, app::CSheetTable&) const override {
    finished += reportKind == 8 ? 1 : 0;
  }
};

} // namespace vantrel::data
