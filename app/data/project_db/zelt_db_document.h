// What the project database needs to know of its project document.
//
// The document lives in a layer above the database code, so the database sees it only
// through this narrow interface; the document implements it. Every method reads; none
// changes the document.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/project_db/zelt_override_records.h"
#include "platform/crypto/password_hash.h"
#include "platform/ui_services/progress_sink.h"

namespace vantrel::app {
class CSheetTable;
}

namespace vantrel::data {

// The numeric-output design: one width per optional output column (negative: the column is
// not part of the output), the width of the item and row-type columns, and the date width
// (the period columns take it when it is 0 or more, and minus it minus one when negative).
struct NumericOutputDesign {
  int itemWidth = 0;
  int descriptionWidth = -1;
  int unitsWidth = -1;
  int paretoListWidth = -1;
  int paretoPercentageWidth = -1;
  int paretoRankWidth = -1;
  int paretoPercentileWidth = -1;
  int histPlusForecastWidth = -1;
  int historyWidth = -1;
  int forecastHistoryWidth = -1;
  int fittedWidth = -1;
  int forecastWidth = -1;
  int statForecastWidth = -1;
  int baseForecastWidth = -1;
  int lowerLimitWidth = -1;
  int upperLimitWidth = -1;
  int safetyWidth = -1;
  int seasonalIndicesWidth = -1;
  int rowTypeWidth = 0;
  int dateWidth = 0;
  bool dateLabel = false; // add the date label column
};

// What the project database reads of one item of the main collection.
struct ZeltItemRecord {
  int kind = 1; // 1 end item, 3 group
  bool active = true;
  bool excluded = false;
  std::vector<std::string> levelKeys; // top level first; an empty key is blank
  std::string description;
  int historyLength = 0;
  int startYear = 0;
  int startPeriod = 0;
  int periodsPerYear = 0;
  int periodsPerCycle = 0;
  int rowTypeCode = 0;      // end items only
  int rowTypeArchiveId = 0; // the archive id of that row type
  int rowTypeIndex = -1;    // end items of class 3 or 4: the index of that row type
  int archiveItemId = 0;    // 0 = none yet
};

// An item's trained machine-learning model as the project database stores it: the error
// of its confidence limits (sigma and its growth with the lead time) and the booster dump.
struct MLModelDescription {
  double sigma = 0.0;
  double sigmaBeta = 0.0;
  std::string modelDump;
  bool operator==(const MLModelDescription&) const = default;
};

// The per-period values of one item that the archive exports write.
struct ZeltItemValues {
  std::vector<double> history;           // from the item's first history period
  std::map<int, double> correctedValues; // outlier corrections by absolute period
  int fitOffset = 0;                     // the fit window, as history indexes
  int fitLength = 0;
  std::map<int, double> intStatForecasts; // integer forecasts by absolute period
  std::map<int, double> intForecasts;

  // Forecasts and statistics (series indexed from the first history period).
  bool forecastChanged = false;
  bool forecastDerived = false; // through the hierarchy: archived as "ADJUSTED"
  bool notForecast = false;     // dead end item skipped, or inactive group
  int horizon = 0;              // 0: the project's
  std::string modelDescription;
  int fcN = 0;
  int fcLbdf = 0;
  // FC_Complexity, FC_Mean, FC_StdDev, FC_RSqr, FC_AdjRSqr, FC_DW, FC_LB, FC_Error, FC_BIC,
  // FC_MAPE, FC_SMAPE, FC_RMSE, FC_MAD, FC_MMR, FC_AIC, FC_FStat.
  std::array<double, 16> fitStatistics{};
  std::vector<double> original, statistical, baseline, inherited, adjusted, lower, upper;
  std::vector<double> safetyStock; // by horizon step
};

// What the project database reads of one helper series (the second item collection).
struct ZeltHelperRecord {
  std::string name;
  std::string description;
  int startYear = 0;
  int startPeriod = 0;
  int periodsPerYear = 0;
  int periodsPerCycle = 0;
  int lineKind = 0;
  int archiveId = 0;          // 0 = none yet
  std::vector<double> values; // from the first period
};

// One attribute-filter value of an item; empty when the code and number are -9999 and the
// text is empty.
struct ZeltFilterEntry {
  double code = -9999.0;
  double number = -9999.0;
  std::string text;
};

// The input attributes of an end item that the structure rows keep.
struct ZeltItemAttributes {
  bool hasAttributes = false;
  std::map<int, double> conversionFactors; // units index -> factor; -9999: no row
  std::vector<ZeltFilterEntry> filters;    // entry k: filter k
};

// Filter values of a series known only by its level keys.
struct ZeltKeyedFilterValues {
  std::vector<std::string> keys;
  std::vector<ZeltFilterEntry> filters;
};

// The project settings the archive keeps in ZELT_Settings.
struct ZeltArchiveSettings {
  int forecastHorizon = 0;
  double upperPercentile = 0.0;
  double lowerPercentile = 0.0;
  int includeFileGroups = 0;
  int skipDeadItems = 0;
  int overrideRows = 0;
  int overrideMode = 0;
  std::optional<platform::PasswordHash> password; // the project password's hash; none: no password
};

// One override row's label as the override grid shows it, and whether the planner chose it.
struct ZeltRowLabel {
  bool custom = false;
  std::string label;
};

// ---- input tables and numeric output rows ----
// The project settings the readers of input tables use.
struct ZeltInputSettings {
  int documentLevelCount = 0;  // the document's level count; 0 while it has none
  bool histDupeSum = false;    // two rows for one period are summed, not refused
  bool userDateLabels = false; // a "_DATE" helper row gives the period descriptions
  int queryTimeout = -1;       // seconds; below 0: the driver's default
  int periodsPerCycle = 0;     // the project's periods per cycle
};

// The project and program settings the numeric output reads.
struct ZeltNumericOutputSettings {
  bool headings = true;
  bool outputDefaultUnits = false;
  bool outputDefaultHier = false;
  bool identityAttributeMap = true;
  int decimals = 2;    // attribute numbers
  int exportItems = 0; // 10: the sheet is always finished
  bool dropOutputTable = true;
  int maxViewRows = 0; // sheet rows at most; 0 = no limit
  int seasonalIndexMode = 0;
  bool periodWindow = false;
  int windowFrom = 0;
  int windowTo = 0;
  // Decimals per optional column by column name, and of the row-type columns.
  std::map<std::string, int, std::less<>> columnDecimals;
  int rowTypeDecimals = 2;
};

// One row type chosen for the numeric output: its kind (2 converted, 3 external, 4
// calculated, other kinds 0 or more), whether groups take its values, and the index the
// document knows it by (units index, external or calculated row index; 0 otherwise).
struct ZeltOutputRowType {
  std::string name;
  int kind = 0;
  bool groupFlag = false;
  int index = 0;
};

// What the numeric output needs of one item, the values already in the units and keys of
// the output's modes. A series holds a value at a period when its map has the period.
struct ZeltOutputItem {
  std::vector<std::string> levelKeys;
  std::vector<ZeltFilterEntry> attributes; // in the document's attribute order
  std::string description;
  int periodsPerYear = 12;
  int firstHistoryPeriod = 0; // s0
  int firstFitPeriod = 0;
  int fitLength = 0; // s1 = first fit period + fit length
  int firstFittedPeriod = 0;
  bool discontinued = false;
  int discontinuePeriod = 0;
  bool seasonalExSmModel = false;
  bool forecastFailed = false;
  bool activeGroup = false;
  int paretoClass = -1; // -1: unclassified
  std::string classLetter;
  double paretoPercentage = 0.0;
  int paretoRank = 0;
  double paretoPercentile = 0.0;
  std::map<int, double> history, forecast, statForecast, baseline, lowerLimit, upperLimit, safety,
      seasonalIndex, historyMap, mappedHistory;
  // Per chosen row type, in the order asked: the values, and for calculated rows the periods
  // that have a cell.
  std::vector<std::map<int, double>> rowValues;
  std::vector<std::set<int>> rowCells;
};

class ZeltDbDocument {
 public:
  virtual ~ZeltDbDocument() = default;

  // The project's maximum attribute length: the width of CHAR columns.
  virtual int MaxAttrLen() const = 0;
  // Items of the main collection, and its greatest depth (-1 when no item qualifies).
  virtual int ItemCount() const = 0;
  virtual int MaxDepth() const = 0;
  // Whether the document's own project database connection is open, and the level count
  // that database stores.
  virtual bool IsOwnDatabaseOpen() const = 0;
  virtual int OwnDatabaseLevelCount() const = 0;

  // The numeric output (report kind 8).
  virtual NumericOutputDesign GetNumericOutputDesign() const = 0;
  // The level labels the project option chooses (one per level, top level first).
  virtual std::vector<std::string> LevelLabels() const = 0;
  // The project's attribute names in order, and those chosen for the numeric output.
  virtual std::vector<std::string> AttributeNames() const = 0;
  virtual std::set<std::string> ChosenOutputAttributes() const = 0;
  // The names of the row types chosen for the numeric output.
  virtual std::set<std::string> ChosenOutputRowTypes() const = 0;
  // The names of the row types of a row-tree category, in catalogue order.
  virtual std::vector<std::string> RowTypeNamesOfCategory(int reportKind, int categoryId) const = 0;

  // The project: the number drawn when it was created, its title and script lines.
  virtual int ProjectDocId() const = 0;
  virtual std::string ProjectTitle() const = 0;
  virtual std::vector<std::string> ScriptLines() const = 0;
  // Per level, the number of the input column that defines it (empty: level n is column n).
  virtual std::vector<int> HierarchyDefinition() const = 0;
  // The units list, the default units name and the units in force.
  virtual std::vector<std::string> UnitsNames() const = 0;
  virtual std::string DefaultUnitsName() const = 0;
  virtual int CurrentUnitsIndex() const = 0;
  // The forecast origin as an absolute period, and the first historic year and period and
  // periods per year of the project.
  virtual int ForecastOrigin() const = 0;
  virtual int FirstHistoricYear() const = 0;
  virtual int FirstHistoricPeriod() const = 0;
  virtual int PeriodsPerYear() const = 0;

  // The items of the main collection (index 0 .. ItemCount() - 1).
  virtual ZeltItemRecord ItemRecord(int index) const = 0;
  // The archive item id is the one item field the database gives back to the document,
  // which keeps it beside the item it describes.
  virtual void SetArchiveItemId(int index, int itemId) const = 0;
  // The index of the item with these level keys ("NULL" for a blank key); -1 when none.
  virtual int FindItemByPath(const std::vector<std::string>& levelKeys) const = 0;
  // A message for the document's message list; index -1 names no item.
  virtual void AddMessage(int itemIndex, std::string_view text) const = 0;

  // The end items of the main collection (item scope "End-items"), in hierarchy order.
  virtual std::vector<int> EndItems() const = 0;
  virtual ZeltItemValues ItemValues(int index) const = 0;
  // The factor from base units to the units in force at that absolute period; -9999 when
  // the item has none there.
  virtual double UnitFactor(int index, int absPeriod) const = 0;
  // The last historic period as an absolute period (year x periods per year + period).
  virtual int LastHistoricPeriod() const = 0;
  virtual int ForecastHorizon() const = 0;
  // Items per batch and transaction of the archive exports.
  virtual int MaxBatchTransItems() const = 0;
  virtual std::string PeriodLabel(int absPeriod) const = 0;
  virtual ZeltArchiveSettings ArchiveSettings() const = 0;
  // The labels of override rows 1 .. N.
  virtual std::vector<ZeltRowLabel> OverrideRowLabels() const = 0;
  // The item's modifier text (model and options, the short form in a collaboration
  // project); empty when it has none.
  virtual std::string ModifierText(int index) const = 0;
  // Whether failed inserts of optional rows are reported.
  virtual bool ReportWarnings() const = 0;
  virtual ZeltItemAttributes ItemAttributes(int index) const = 0;
  // The units names read with the conversion factors, the attribute-filter names in order,
  // and the filter values of series known only by their keys.
  virtual std::vector<std::string> ConversionUnitsNames() const = 0;
  virtual std::vector<std::string> FilterDescriptions() const = 0;
  virtual std::vector<ZeltKeyedFilterValues> KeyedFilterValues() const = 0;
  // The factor from base units to the units in force for a helper at that absolute period.
  virtual double HelperUnitFactor(int index, int absPeriod) const = 0;
  // The helper collection; the archive id is the one field given back.
  virtual int HelperCount() const = 0;
  virtual ZeltHelperRecord HelperRecord(int index) const = 0;
  virtual void SetHelperArchiveId(int index, int helperId) const = 0;
  // Clears the forecast-changed flag of every active end item and group.
  virtual void ClearForecastChangedFlags() const = 0;
  // The progress of long exports; null when nobody watches.
  virtual platform::ProgressSink* Progress() const = 0;

  // ---- item rows, modifiers and the first rows of a database ----
  // How far the document is loaded (2 or more: its items are read).
  virtual int DocumentState() const = 0;
  // The index of the external-data row type of that name (compared with case) and of the
  // calculated row type (compared without case); -1 when there is none.
  virtual int FindExternalRowIndex(std::string_view name) const = 0;
  virtual int FindCalcRowIndex(std::string_view name) const = 0;
  // Replaces the modifiers of the item's line with the text after the project's checks;
  // 0 when accepted, else the string id of the problem. The one call here that changes an
  // item beyond its archive id.
  virtual int ApplyModifiers(int index, std::string_view text) const = 0;

  // ---- overrides and archived forecasts ----
  // Whether the project keeps its overrides in the older single-row form.
  virtual bool OverrideMode83() const = 0;
  // The item's time fence in periods after its last history period.
  virtual int ItemTimeFence(int index) const = 0;
  // Notes an override cell written for the item at the period (the hierarchy's list of
  // edited cells).
  virtual void RecordEditedOverrideCell(int index, int period) const = 0;
  // Clears the overrides held in memory: of one item, of every active end item and group
  // (the number cleared), and the single-row mode's per-period maps of every item.
  virtual void ClearItemOverrides(int index) const = 0;
  virtual int ClearAllItemOverrides() const = 0;
  virtual void ClearSingleRowOverrideMaps() const = 0;
  // One archived value into the item's archive of the series (3 statistical forecast, 11
  // baseline, 4 adjusted forecast), keyed by origin or by offset (origin - period).
  virtual void SetArchivedForecast(int index, bool byOffset, int seriesCode, int key, int period,
                                   double value) const = 0;

  // ---- committed and in-process override rows ----
  // The export id recorded when the project was last saved (kept in the project file).
  virtual int LastSavedExportId() const = 0;
  // The item's in-process override entries with their statuses, as the commit writes them.
  virtual bool QueryItemOverrides(int index, std::vector<OverrideEntry>& entries, int projectId,
                                  int hierarchyId) const = 0;
  // The item's has-overrides and overrides-changed flags.
  virtual bool ItemHasOverrides(int index) const = 0;
  virtual bool ItemOverridesChanged(int index) const = 0;
  // Loading in-process rows into an item: its comment and changed flags, and the evaluation
  // of its override formulas (row -> text) at the period: false on a formula error, whose
  // text is left in `error`.
  virtual void SetItemOverrideComment(int index) const = 0;
  virtual void SetItemOverridesChanged(int index) const = 0;
  virtual bool EvaluateOverrideFormulas(int index, int period, const std::map<int, std::string>& formulas,
                                        double& value, double& adjustment, std::string& error) const = 0;
  virtual void AddFormulaErrorMessage(int index, int period, std::string_view formula,
                                      std::string_view rowLabel) const = 0;
  // Whether the hierarchy's list of edited override cells is empty.
  virtual bool EditedOverrideCellsEmpty() const = 0;
  // The override-grid texts that name a row kind (row number + 3): its label and the name
  // of the row type registered for it; the label of an override row for messages.
  virtual std::vector<std::string> OverrideRowNames(int kind) const = 0;
  virtual std::string OverrideRowLabel(int row) const = 0;
  // Session-log lines of the commit (taken under the process-wide lock by the document).
  virtual void WriteLogLine(std::string_view text) const = 0;
  // The diagnostic mode, a quiet document (no progress) and the null token of outputs.
  virtual bool DiagnosticMode() const = 0;
  virtual bool IsQuiet() const = 0;
  virtual std::string NullOutputToken() const = 0;
  // The clock of override times: UTC now, and local now; tests replace them.
  virtual platform::OleDate CurrentUtcTime() const;
  virtual platform::OleDate CurrentLocalTime() const;

  // ---- connection check and schema upgrades ----
  // The connect string of the project database (empty: the connection's own).
  virtual std::string ProjectConnectString() const = 0;
  // The product code and version text ("14.3.5.31") of the program that last wrote the
  // project file; an empty version when the file records none.
  virtual int LastWriterProductCode() const = 0;
  virtual std::string LastWriterVersion() const = 0;
  // The time fence: the frozen value of an end item at a target period, and whether an
  // item is dead (not forecast any more).
  virtual void SetTimeFenceValue(int index, int period, double value) const = 0;
  virtual bool IsDeadItem(int index) const = 0;
  // ---- stored modifiers ----
  // Reports (message 2403 for the item) a helper series the item's modifiers name but the
  // project lacks. The project's collaboration kind (0: none) and its inactive items.
  virtual void ReportMissingHelperSeries(int index) const = 0;
  virtual int CollaborationType() const = 0;
  virtual std::vector<int> InactiveItems() const = 0;
  // The project's event codes (value -> name).
  virtual std::map<double, std::string> EventCodes() const = 0;
  // The trained machine-learning model of the item, for an item that has a machine-learning
  // set and lies at or below the project's level limit; none otherwise.
  virtual std::optional<MLModelDescription> ItemMLModelDescription(int index) const = 0;

  // The status line while a commit runs.
  virtual void ShowStatusText(std::string_view text) const = 0;
  virtual void RestoreStatusText() const = 0;

  // ---- reporting views ----
  // The program's default time fence in periods (0: none); the time-fence view exists only
  // when it is above 0.
  virtual int DefaultTimeFence() const = 0;

  // ---- input tables and numeric output rows ----
  virtual ZeltInputSettings InputSettings() const = 0;
  // The period descriptions read from a "_DATE" helper row replace the document's (mode-1
  // labels rebuilt, date-labels flag set); an empty map clears the flag.
  virtual void SetDateDescriptions(const std::map<int, std::string>& descriptions) const = 0;
  // A date (OLE date) as the document's date text for that many periods per year.
  virtual std::string FormatDateText(double oleDate, int periodsPerYear) const = 0;
  virtual ZeltNumericOutputSettings NumericOutputSettings() const = 0;
  // The row type of that name as the numeric output treats it (kind, group flag); the
  // index is filled by the output.
  virtual ZeltOutputRowType OutputRowType(std::string_view name) const = 0;
  // The units index of a units name; -1 when none.
  virtual int FindUnits(std::string_view name) const = 0;
  // Fills the output record of the item (created when the index is past the collection);
  // false when there is no such item. `defaultUnits`: values in base units through the
  // hierarchy; `rawKeys`: the item's own level keys instead of its path.
  virtual bool NumericOutputItem(int index, bool defaultUnits, bool rawKeys,
                                 const std::vector<ZeltOutputRowType>& rowTypes,
                                 ZeltOutputItem& item) const = 0;
  // Sheet output: the report's row map (row number -> item index), and the report engine's
  // finishing step of the sheet.
  virtual void MapOutputRow(int rowNumber, int itemIndex) const = 0;
  virtual void FinishReportSheet(int reportKind, app::CSheetTable& sheet) const = 0;
};

} // namespace vantrel::data
