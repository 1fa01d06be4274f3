// The project document as its project database sees it: the answers CZeltDb asks of a
// document (items of the main hierarchy with their series and fit statistics, helper series,
// calendar, units, settings and messages), read from CScriptDoc.
//
// The view reads the document at the moment of each call and keeps nothing of its own, so
// it stays right while the document reads, forecasts and saves. The few calls that give
// something back (archive ids, messages) write into the document.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/data/project_db/zelt_db_document.h"

namespace vantrel::data {
class CZeltDb;
}

namespace vantrel {

class CItem;
class CScriptDoc;

class DocumentZeltView final : public data::ZeltDbDocument,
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
 public:
  explicit DocumentZeltView(CScriptDoc& doc) : doc_(doc) {}

  // ---- the parts of the view, one per area of the database: all of them this object ----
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

  // ---- the project and its hierarchy ----
  int MaxAttrLen() const override;
  int ItemCount() const override;
  int MaxDepth() const override;
  bool IsOwnDatabaseOpen() const override;
  int OwnDatabaseLevelCount() const override;
  int ProjectDocId() const override;
  std::string ProjectTitle() const override;
  std::vector<std::string> ScriptLines() const override;
  std::vector<int> HierarchyDefinition() const override;
  std::vector<std::string> LevelLabels() const override;
  std::vector<std::string> AttributeNames() const override;
  int DocumentState() const override;
  int CollaborationType() const override;
  std::string ProjectConnectString() const override;
  int LastWriterProductCode() const override;
  std::string LastWriterVersion() const override;
  int LastSavedExportId() const override;

  // ---- units and calendar ----
  std::vector<std::string> UnitsNames() const override;
  std::string DefaultUnitsName() const override;
  int CurrentUnitsIndex() const override;
  int FindUnits(std::string_view name) const override;
  int ForecastOrigin() const override;
  int FirstHistoricYear() const override;
  int FirstHistoricPeriod() const override;
  int PeriodsPerYear() const override;
  int LastHistoricPeriod() const override;
  int ForecastHorizon() const override;
  std::string PeriodLabel(int absPeriod) const override;
  const app::PeriodLabelStyle& LabelStyle() const override;
  int DefaultTimeFence() const override;

  // ---- items, their values and the archive ids given back ----
  data::ZeltItemRecord ItemRecord(int index) const override;
  void SetArchiveItemId(int index, int itemId) const override;
  int FindItemByPath(const std::vector<std::string>& levelKeys) const override;
  std::vector<int> EndItems() const override;
  data::ZeltItemValues ItemValues(int index) const override;
  double UnitFactor(int index, int absPeriod) const override;
  std::string ModifierText(int index) const override;
  bool IsDeadItem(int index) const override;
  std::map<int, double> MappedHistory(int index) const override;
  std::vector<int> InactiveItems() const override;
  bool ItemHasOverrides(int index) const override;
  int ItemTimeFence(int index) const override;

  // ---- helper series ----
  int HelperCount() const override;
  data::ZeltHelperRecord HelperRecord(int index) const override;
  void SetHelperArchiveId(int index, int helperId) const override;
  double HelperUnitFactor(int index, int absPeriod) const override;

  // ---- settings, messages and progress ----
  int MaxBatchTransItems() const override;
  data::ZeltArchiveSettings ArchiveSettings() const override;
  std::vector<data::ZeltRowLabel> OverrideRowLabels() const override;
  bool ReportWarnings() const override;
  bool OverrideMode83() const override;
  std::map<double, std::string> EventCodes() const override;
  std::optional<data::MLModelDescription> ItemMLModelDescription(int index) const override;
  std::optional<data::SigmaRecord> ItemSigmaRecord(int index) const override;
  ItemStatusRecord ItemStatus(int index) const override;
  std::optional<data::ZeltItemEvents> ItemEvents(int index) const override;
  std::vector<data::ZeltStatusDefinition> StatusDefinitions() const override;
  void AddMessage(int itemIndex, std::string_view text) const override;
  platform::ProgressSink* Progress() const override;
  bool DiagnosticMode() const override;
  bool IsQuiet() const override;
  std::string NullOutputToken() const override;

  // ---- the numeric output (report kind 8), from its output options and view (document_zelt_view_output.cpp)
  // ---- The column widths and switches of the numeric-output options; the date width is that of the
  // first-history-date column.
  data::NumericOutputDesign GetNumericOutputDesign() const override;
  std::set<std::string> ChosenOutputAttributes() const override;
  std::set<std::string> ChosenOutputRowTypes() const override;
  // Every row type of the project in catalogue order: the numeric output asks for the
  // category of all rows only.
  std::vector<std::string> RowTypeNamesOfCategory(int reportKind, int categoryId) const override;

  // ---- external data rows: the row types item rows name as baseline sources ----
  int FindExternalRowIndex(std::string_view name) const override;
  int FindCalcRowIndex(std::string_view name) const override;
  std::vector<data::ZeltRowTypeRecord> RowTypes(int rowKind) const override;
  std::map<int, std::map<int, double>> ItemRowValues(int index, int rowKind) const override;
  std::vector<data::ZeltCalcRowDefinition> CalculatedRows() const override;
  data::ZeltCalcEntries ItemCalcEntries(int index) const override;
  bool SetItemCalcEntries(int index, const data::ZeltCalcEntries& entries) const override;

  // The database's log lines go to the document's log; its commit status to the main
  // frame's status bar, which then shows the navigator selection again.
  void WriteLogLine(std::string_view text) const override;
  void ShowStatusText(std::string_view text) const override;
  // The item's modifiers replaced by the stored text through the item's own checks; a
  // refused text leaves the item's line as it was.
  int ApplyModifiers(int index, std::string_view text) const override;
  void RestoreStatusText() const override;
  // Override times: the system clock, in UTC and in local time.
  platform::OleDate CurrentUtcTime() const override;
  platform::OleDate CurrentLocalTime() const override;
  // The document does not offer these to its database yet: no item attributes, conversion
  // units, filters, override grid edits, time-fence values, date descriptions or
  // numeric-output rows are given or taken through the view.
  data::ZeltItemAttributes ItemAttributes(int) const override { return {}; }
  std::vector<std::string> ConversionUnitsNames() const override { return {}; }
  std::vector<std::string> FilterDescriptions() const override { return {}; }
  std::vector<data::ZeltKeyedFilterValues> KeyedFilterValues() const override { return {}; }
  void ClearForecastChangedFlags() const override {}
  void ClearSingleRowOverrideMaps() const override {}
  bool ItemOverridesChanged(int) const override { return false; }

  // The upper-cased labels and custom names of the override grid row, as stored override
  // rows may name it.
  std::vector<std::string> OverrideRowNames(int row) const override;

  // ---- in-place override rows brought into the main items ----
  // The database the view answers, whose in-place rows the commit and export of an item read.
  void AttachDatabase(data::CZeltDb& db) { db_ = &db; }
  // The item's in-place override rows with their statuses, row filter applied: true without
  // reading in the single-row mode; false for an item that keeps no rows of its own (not an
  // active, included end item or group) or without a database.
  bool QueryItemOverrides(int index, std::vector<data::OverrideEntry>& entries, int projectId,
                          int hierarchyId) const override;
  // Edited cells go to the list set with SetEditedCells, else to the main hierarchy's own.
  void RecordEditedOverrideCell(int index, int period) const override;
  bool EditedOverrideCellsEmpty() const override;
  // Clears the overrides of every forecastable main item; the number cleared.
  int ClearAllItemOverrides() const override;
  // The main item's overrides in memory, after the database deleted its stored ones: its
  // override values, per-period rows, adjusted-value cells and inherited overrides.
  void ClearItemOverrides(int index) const override;
  // The item's comments are read with the item comments, not with its override rows.
  void SetItemOverrideComment(int) const override {}
  // The item holds overrides again.
  void SetItemOverridesChanged(int index) const override;
  // Evaluates the item's override rows at the period into its override and adjusted series:
  // a period without formulas takes `value` as it is. `value` becomes the total override,
  // `adjustment` (adjustment mode) the change from the base.
  bool EvaluateOverrideFormulas(int index, int period, const std::map<int, std::string>& formulas,
                                double& value, double& adjustment, std::string& error) const override;
  void AddFormulaErrorMessage(int index, int period, std::string_view formula,
                              std::string_view rowLabel) const override;
  // The name of the override row type registered for the row, else its button label, else
  // its number.
  std::string OverrideRowLabel(int row) const override;
  // Archived values read go to the list set with SetArchiveSink; without one nobody asked
  // for them and they are dropped.
  void SetArchivedForecast(int index, bool byOffset, int seriesCode, int key, int period,
                           double value) const override;

  // Where the calls above report while the hierarchy's override database runs a read or a
  // refresh; null afterwards. The lists must outlive the call they are set for.
  void SetEditedCells(std::vector<std::pair<int, int>>* cells) { editedCells_ = cells; }
  void SetArchiveSink(std::vector<ArchivedForecastValue>* sink) { archiveSink_ = sink; }

  void SetTimeFenceValue(int index, int period, double value) const override;
  void ReportMissingHelperSeries(int) const override {}
  // A "_DATE" row of a helper table gives the period descriptions when the project takes
  // its own date labels.
  data::ZeltInputSettings InputSettings() const override;
  // The "_DATE" row's descriptions become the project's date labels (none clears them).
  void SetDateDescriptions(const std::map<int, std::string>& descriptions) const override;
  // The date as the project's period labels write it ("%Y-%b" or "%Y-%m" for monthly
  // projects, the locale's date otherwise).
  std::string FormatDateText(double oleDate, int periodsPerYear) const override;
  data::ZeltNumericOutputSettings NumericOutputSettings() const override;
  // The row type's kind and whether groups take its values (its aggregable switch); kind 0
  // for a name the project does not know.
  data::ZeltOutputRowType OutputRowType(std::string_view name) const override;
  // The item's keys (its path, or its own level keys with `rawKeys`), attributes, series in
  // the current or (with `defaultUnits`) the base units, history map and the values of the
  // row types; false for an index without an item (no item is created for it).
  bool NumericOutputItem(int index, bool defaultUnits, bool rawKeys,
                         const std::vector<data::ZeltOutputRowType>& rowTypes,
                         data::ZeltOutputItem& out) const override;
  // Into the map set with SetOutputRowMap; without one nobody asked for the rows' items.
  void MapOutputRow(int rowNumber, int itemIndex) const override;
  // Finishes the sheet by the view record's settings; only a window's output (a row map set)
  // changes the record.
  void FinishReportSheet(int reportKind, app::CSheetTable& sheet) const override;
  // Where MapOutputRow writes while a numeric output runs; null afterwards.
  void SetOutputRowMap(std::map<int, int>* rows) { outputRows_ = rows; }

 private:
  const CItem* Item(int index) const;
  CItem* MutableItem(int index) const;
  const CItem* Helper(int index) const;

  CScriptDoc& doc_;
  data::CZeltDb* db_ = nullptr;
  std::vector<std::pair<int, int>>* editedCells_ = nullptr;
  std::vector<ArchivedForecastValue>* archiveSink_ = nullptr;
  std::map<int, int>* outputRows_ = nullptr;
};

} // namespace vantrel
