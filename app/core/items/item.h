#pragma once

// CItem: one series node of a project - an end item, a group, a helper series or a
// structural line of the script - with its script line, calendar, twelve value series, the
// engine records of its last fit, per-period side data, hierarchy links, Pareto class,
// comments and status.
//
// Periods are absolute: year x nPpy + period (period from 1). Index i of every series but
// the safety stock (7) is the period origin + i with origin = nY1 x nPpy + nP1; the safety
// stock starts at the first forecast period. The calendar is complete only when nY1, nP1,
// nPpy and nPpc are all non-zero; without it no series has a value anywhere. -9999 marks a
// missing number. Items store base units; a value in units is the stored value times
// GetUnitFactor (a missing factor gives -9999).
//
// Fit window: nFitOffset periods are skipped, the next nFitLength are fitted, the horizon
// follows (nHorizon when bOwnHorizon, else the project's Horizon). nFitLength 0: not
// forecast.
//
// Series: 0 history, 1 corrected history, 2 original forecast, 3 statistical forecast,
// 4 adjusted forecast, 5 upper offset, 6 lower offset, 7 safety stock, 8 overrides,
// 9 seasonal indexes, 10 inherited overrides, 11 baseline.
//
// Ownership: the item owns its series, its line's model, its machine-learning set, the arrays
// of its engine records, the working items it caches and every map and vector. pDoc,
// pOptions and pAppSettings are borrowed and outlive the item.
//
// Threads: one thread works on an item at a time. The serial-number and end-item counters
// are atomic, so items may be created on worker threads.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/items/item_analysis.h"
#include "app/core/items/item_calc_cells.h"
#include "app/core/items/item_exchange.h"
#include "app/core/items/item_formula_types.h"
#include "app/core/items/item_machine_learning.h"
#include "app/core/items/item_records.h"
#include "app/core/items/item_series_slots.h"
#include "app/core/items/on_first_use.h"
#include "app/core/items/packed_record.h"
#include "app/core/items/parsed_line.h"
#include "app/core/items/period_map.h"
#include "app/core/items/row_definition.h"
#include "app/core/items/series_numbers.h"
#include "app/core/items/shared_key_path.h"
#include "app/core/values/formula_value.h"
#include "vantrel/expert_record.h"
#include "vantrel/ml_records.h"
#include "vantrel/series_records.h"

namespace vantrel {

namespace platform {
class ArchiveReader;
class ArchiveWriter;
} // namespace platform
class CAppSettings;
class CVariable;
class ItemDocumentContext;
class ItemFormulaContext;
class ItemHierarchyQueries;
class ItemSeriesAccess;
struct EngineRunBuffers;
struct EngineRunRequest;
struct ItemFormulaScope;
struct RowDef;
class CModelByAnalogy;
class CModelComponent;
class CModelDynRegr;
class CModelMachLearn;
class DynRegrEngine;
class DynRegrSources;
struct CompModelDef;
struct DynRegrRun;
struct MachLearnInputs;
struct MachLearnRunRequest;
struct DynRegrModelDef;
struct MachLearnModelDef;

class CItem {
 public:
  // An item for the document: defaults, a fresh serial number and the project's default
  // status. `doc` must outlive the item.
  explicit CItem(ItemDocumentContext* doc);
  // Every member as for the other's document, without the default status (and without
  // marking statuses as changed), then CopyFrom(other, reparse).
  CItem(const CItem& other, bool reparse);
  CItem(const CItem&) = delete;
  CItem& operator=(const CItem&) = delete;
  ~CItem();

  // Copies the item's data from another item of the same document; see the .cpp for what
  // travels and what stays.
  CItem& CopyFrom(const CItem& other, bool reparse);

  // --- Line -----------------------------------------------------------------------------
  // Gives the item a line text (the item becomes defined) and parses it when asked.
  void SetLineText(const std::string& text, bool reparse);
  bool GetTopDown() const { return line.bTopDown != 0; }
  bool GetIndexes() const { return line.bIndexes != 0; }
  void DeleteModel() { line.pModel.reset(); }
  // The line's modifier text, with whether the project has a collaboration type.
  std::string GetModifierText(bool flag);

  // --- State flags ----------------------------------------------------------------------
  // pending and clear together also empty the forecast side and ask for a reconcile.
  void SetNeedsForecast(bool pending, bool clear);
  void SetInactive(bool inactive) { bInactive = inactive; }
  // Setting it while the project keeps dead items (SkipDeadSKUs 0) empties the forecast side.
  void SetHasInactiveDescendant(bool has);

  // --- Calendar, history and forecast window (item_windows.cpp) -------------------------
  int GetOrigin() const { return nY1 * nPpy + nP1; }
  bool HasCompleteCalendar() const { return nY1 != 0 && nP1 != 0 && nPpy != 0 && nPpc != 0; }
  int GetHorizon() const;
  int GetLastPeriod(bool forecast) const;
  int GetFirstForecastPeriod() const { return GetOrigin() + nFitOffset + nFitLength; }
  int GetLastForecastPeriod(bool capped) const;
  void ResizeForecastSeries(int holdout, bool clip);
  void ClearForecast();
  void ClearSeries(bool keepHistory);
  bool UpdateExclusion();
  bool IsActiveAt(int period) const;
  int GetCollectionIndex() const;
  void SetFixedForecast(int itemIndex, double start, double step);
  void ApplyFixedAfter(int itemIndex, int period, double value);
  void GetSeriesData(InputItemRecord& record, bool withHistory, bool withSideData) const;
  void SetFromSeriesData(const InputItemRecord& record);
  // A defined end item (kind 1) or group (kind 3) that is window-limited: see the .cpp.
  bool IsWindowBound() const;
  bool IsDefinedEndItem() const { return bDefined && line.nKind == kLineItem; }
  // A defined end item with a data path: the only items that store base units.
  bool IsConverted() const { return IsDefinedEndItem() && !dataPath.empty(); }

  // --- Units (item_units.cpp) -----------------------------------------------------------
  double GetUnitFactor(int unitsIndex, int period) const;
  double GetUnitConstant(int unitsIndex) const;
  double GetCurrentUnitFactor(int period) const;
  bool HasUnitFactor(int unitsIndex) const;
  bool HasAllUnitFactors() const;
  void SetUnitConversion(int unitsIndex, const ConversionRow& row, double constant, bool merge);
  void SetUnitConstant(int unitsIndex, double constant);
  void SetUnitEntry(int unitsIndex, const UnitConversion& entry);

  // --- Series values (item_series.cpp) --------------------------------------------------
  bool HasSeriesValue(int n, int period) const;
  double& GetSeriesValueInUnits(double& out, int n, int period, bool convert, int unitsIndex) const;
  double GetSeriesValue(int n, int period, bool inCurrentUnits) const;
  bool SetSeriesValue(int n, int period, double value, bool inCurrentUnits);
  // The element of series n at the period's index; no range check (engine hand-over).
  double* GetSeriesAt(int n, int period);
  // Series `to` takes the values of series `from`; the two share one array until either
  // changes a value.
  void CopySeries(int from, int to);
  double& GetValueInUnits(double& out, int n, int period, int unitsIndex) const;
  double SumHistory(int start, int count, bool convert) const;
  double GetHistoryTotal(int first, int last) const;
  bool HasForecast() const;
  double GetLowerLimit(int period, bool inCurrentUnits) const;
  double GetUpperLimit(int period, bool inCurrentUnits) const;
  int GetFitLength() const { return nFitLength; }
  void SetFitLength(int length) { nFitLength = length; }
  double GetPower() const;
  bool HasCalculatedRow(int row) const { return calculatedRows.Read().contains(row); }
  // The date of the item's k-th period (k from 1); invalid when it cannot be formed.
  platform::OleDate GetPeriodDate(int k) const;
  // Every value of series n (the horizon for the safety stock) becomes the value.
  void FillSeries(int n, double value);
  std::string GetClassLetter() const;
  std::string GetModelDescription() const;
  // The series as the free item queries see them (stored values, no conversion).
  ItemSeriesAccess& SeriesAccess();

  // --- Overrides (item_overrides.cpp) ---------------------------------------------------
  bool HasOverride(int period) const;
  bool HasOverrideFlag(int period) const;
  double GetOverrideCellValue(int period) const;
  double GetOverrideValue(int period) const;
  bool HasInheritedOverride(int period) const;
  bool HasInheritedOverrideInHorizon() const;
  void GetInheritedOverrides(PeriodMap& out) const;
  int SetInheritedOverrides(const PeriodMap& values);
  bool HasAnyOverride() const;
  bool UpdateHasOverrides();
  void SetOverrideRecord(int period, const OverrideRecord& record);
  bool ResetOverrideAt(int period);
  // Whether the item holds an override at the period: with per-period rows a live row holding
  // a value (neither reset nor a restored baseline; the one ResetOverrideAt counts), else a
  // value in series 8.
  bool HoldsOverrideAt(int period) const;
  bool DiffersFromBase(int period) const;
  bool HasAdjustedChangeInHorizon() const;
  bool HasOverrideTexts() const;
  void RecomputeAdjustedForecast(int period);
  void ClearOverrides();

  // --- Definition values and row data (item_definitions.cpp) ----------------------------
  // The item's value of the project definition; -9999 when the project has no such
  // definition or the item no value.
  double GetDefinitionValueRaw(const std::string& name) const;
  // As Raw, but 0 and -9999 fall back to the option of IRQ, LOWER, UPPER or LEADTIME.
  double GetDefinitionValue(const std::string& name) const;
  DefinitionValueRecord& GetCallDefinition(DefinitionValueRecord& out) const;
  bool HasRowData(const RowReference& row) const;
  // The period map of the row; an absent row gives an empty map.
  const PeriodMap& GetRowDataMap(const RowReference& row) const;
  void SetExternalRowData(int index, const PeriodMap& source, bool merge);
  void SetExplanatoryRowData(int index, const PeriodMap& source, bool merge);
  bool SetExternalRowByCode(const std::string& code, const PeriodMap& values);
  bool GetExternalRowByCode(const std::string& code, PeriodMap& out) const;
  // Removes the row and renumbers the rest 0, 1, 2, ... in their order.
  void RemoveExternalRow(int index);
  int AddExternalRowsFrom(const CItem& other);
  void AddCalculatedValuesFrom(const CItem& other, int period);
  void RemoveCalculatedValuesAt(const std::set<int>& periods);
  // set 0 or 1; row type 3, 11 or any other picks the map.
  bool HasArchiveRowValue(int set, int rowIndex, int rowType, int period) const;
  double GetArchiveRowValue(int set, int rowIndex, int rowType, int period) const;

  // The row type the item takes its baseline from: its own choice, else the document's.
  BaselineRowType& GetBaselineRowType(BaselineRowType& out) const;
  // Writes the baseline (and inherited overrides) of the horizon from the source row; the
  // number of periods taken from the source. Without `inheritedToo` the inherited overrides
  // are left to a caller that replaces them next; the adjusted values at their overridden
  // periods are set all the same.
  int ApplyBaselineSource(bool inheritedToo = true);

  // --- Time fence, integer forecasts, series maps (item_time_fence.cpp) -----------------
  int GetTimeFenceEndPeriod() const;
  void SaveForecastSnapshot();
  void SaveTimeFenceValue(int period);
  bool ApplyTimeFenceValue(int period);
  double GetTimeFenceValue(int period) const;
  // Without a carry map fills rowTotals; with one, only the carried remainders.
  void ComputeIntegerForecast(bool statistical, PeriodMap* carry);
  double GetIntegerForecast(int period, bool statistical, bool inUnits) const;
  void CopySeriesToMap(int n, int last, PeriodMap& out, bool inUnits) const;
  void CopyHorizonToMap(int n, PeriodMap& out, bool inUnits) const;
  void CopyAdjustedForecastToMap(PeriodMap& out) const;
  void CopyHistoryAndForecastToMap(PeriodMap& out) const;

  // --- Item records and level keys (item_records_keys.cpp) ------------------------------
  ItemRecord& GetItemRecord(ItemRecord& out, bool keepZeros) const;
  void SetFromItemRecord(const ItemRecord& record);
  void SetFromRecordPrepared(const ItemRecord& record);
  // The item's level keys padded with "NULL" to the project's number of levels.
  std::vector<std::string> GetLevelKeys() const;

  // --- Lead-time demand and period totals (item_lead_time.cpp) --------------------------
  // Sums are -9999 (missing) as soon as one term's units factor is missing.
  double GetLeadTime() const;
  double SumAdjustedForecast(int last) const;
  double GetLeadTimeDemand() const;
  double GetSafetyStockAtLeadTime() const;
  double GetSafetyStockInUnits(int period) const;
  double GetForecastPlusSafetyStock(int last) const;
  int GetHistoryCount(bool clip) const;
  bool HasHistoryOrSeriesValue(int n, int period) const;
  double GetHistoryOrSeriesValue(int n, int period, bool inUnits) const;
  double SumYearOfPeriod(int n, int period) const;
  double SumQuarterToPeriod(int n, int period) const;
  double SumHistoryYearBeforePeriod(int period) const;
  double SumHistoryQuarterBeforePeriod(int period) const;

  // --- Modifier changes and checks (item_modifier_checks.cpp) ---------------------------
  // Replaces all modifiers by the text, checks and corrects them; 0 or a message id.
  int ValidateModifiers(int itemIndex, const std::string& modifierText, bool announce);
  int SetModelModifier(const std::string& modelText, bool pending);
  int ChangeModel(const std::string& modelText);
  double GetLowerPercentile() const;
  double GetUpperPercentile() const;

  // --- Model, event and transform queries (item_model_queries.cpp) ----------------------
  const CItem* GetEventScheduleItem() const;
  double GetEventValue(int period) const;
  double GetEventFactor(int period) const;
  std::string GetMissingHelperName() const;
  bool HasSeasonalExSmModel() const;
  double GetSeasonalIndex(int itemIndex, int period) const;
  bool CanUseSeasonalSimplification(int holdout, bool clip) const;
  bool IsHistoryPositive() const;
  bool IsPowerTransformValid(double power) const;
  bool CanUseIndexes() const;
  bool AreValuesPositive() const;
  bool AreValuesNonNegative() const;
  bool AreValuesNonZero() const;
  bool RemoveExpiredModifiers(int itemIndex);
  // The line's OUTLIER mode when it sets one, else the project's.
  int GetOutlierMode() const;

  // --- Mapped history (item_mapped_history.cpp) -----------------------------------------
  void SetMappedHistory(const PeriodMap& values);
  bool HasMappedHistory() const;
  // A mapped-away item gives its own history negated (empty when bare); others their
  // mapped history. Returned by value.
  PeriodMap GetMappedHistory(bool bare) const;
  void CopyMappedHistory(PeriodMap& out, bool bare) const;
  const PeriodMap& AddMappedHistoryFrom(const CItem& other);
  int GetFirstHistoryPeriod(bool clip) const;
  // The first period of the item counting its mapped history.
  int GetBasePeriod() const;
  int GetLastHistoryPeriod(bool clip) const;
  int GetHistorySpan(bool clip) const;
  bool HasHistorySpan(bool clip) const { return GetHistorySpan(clip) > 0; }
  double GetHistoryValueWithMapped(int period) const;
  void BuildHistoryMap(PeriodMap& out, bool zeroMappedAway, int from, int to) const;
  double SumHistoryWithMapped() const;
  void CopyHistoryToMap(PeriodMap& out, double scale) const;
  bool RemoveSetFhToZero(int itemIndex);
  // The last ZeroDemandThreshold history values (with mapped history) up to the project's
  // end are all exactly zero.
  bool HasTrailingZeroHistory() const;
  bool IsZeroDemandDiscontinued() const;
  bool IsMappedAway() const { return line.options.bSetFhToZero != 0; }

  // --- Outlier table (item_outliers.cpp) ------------------------------------------------
  int CollectOutliers();
  bool IsOutlierPeriod(int period) const;
  double GetOutlierValue(int period) const;
  int CountOutliers() const;
  OutlierOptions& GetOutlierSettings(OutlierOptions& out) const;
  std::vector<OutlierReportRow> GetOutlierReportRows(int itemIndex) const;
  std::vector<OutlierReportRow> GetOutlierBarRows(int itemIndexColumn) const;
  // --- Model definitions and small queries (item_lookups.cpp) ---------------------------
  // The line's model when it is of that family, else null.
  CModelComponent* GetComponentModel() const;
  CModelDynRegr* GetDynRegrModel() const;
  CModelMachLearn* GetMachLearnModel() const;
  // The project's definition the model names (any case); null without such a model or
  // definition.
  const CompModelDef* GetComponentModelDef() const;
  const DynRegrModelDef* GetDynRegrModelDef() const;
  const MachLearnModelDef* GetMachLearnDefinition() const;
  const ItemRowCell* FindRowCell(int row, int period) const;
  std::string GetRowCellText(int row, int period) const;
  // Whether the item has a formula cell of the row type (kind, index) at the period; a row
  // type that keeps one cell map for all items answers from that map.
  bool HasRowCell(int rowKind, int rowIndex, int period) const;
  bool HasForecastValueAt(int period) const;
  double GetForecastValueAt(int period) const;
  // The filter value of the slot; -9999, -9999.0 and no text for a slot the item lacks.
  AttributeValue GetFilterValue(int slot) const;
  std::string GetFirstCommentText() const;
  // The navigator label: the name (with the slot's filter text when the program shows item
  // descriptions) and, when the document shows script details, the modifiers.
  std::string GetNavigatorText(int slot);
  // Called when the item is navigated to; true when it moved from status 1 to 2.
  bool TouchStatus();
  std::string GetStatusName() const;
  int GetStatusExtraValue() const;
  // Mean and sample deviation of the history: for an active group whose members correct
  // outliers, of its history with the corrections applied; otherwise the fit statistics'.
  double GetHistoryMean(int itemIndex) const;
  double GetHistoryStdDev(int itemIndex) const;
  bool IsForecastInPlay() const;
  // Clears LOWER, UPPER and LEADTIME from the options with a warning for each; the count.
  int RemoveBoundModifiers(int itemIndex);
  // Trend and seasonality of the model in words (empty without a model).
  std::string GetTrendDescription() const;
  std::string GetSeasonalityDescription() const;
  // Set the line's EVENT= / WGT= name and parse the line again; the parse result (33268
  // for a weight series that cannot be used).
  int SetEventSchedule(const std::string& name);
  int SetWeightVariable(const std::string& name);

  // --- Engine records of a run (item_engine_records.cpp) --------------------------------
  // The run settings from the line, the project options and the driver's request.
  void FillEngineSettings(settingsex& out, const EngineRunRequest& request) const;
  // The series record: points into the item's series (sized for the run) and into the
  // buffers; a zero weight in the fit window drops the weights and reports 33268.
  void FillEngineSeries(tseries& out, EngineRunBuffers& buffers, const EngineRunRequest& request);
  // The seasonal indexes the engine wrote into the buffers, into series 9 from the run's fit
  // start; values it left as they were give the series no array of its own.
  void StoreEngineIndexes(const EngineRunBuffers& buffers, int fitStart);
  // The analog series of a by-analogy model into `analog` (pfAnalog points at it); sets the
  // model's analog count. Nothing without the model, its helper or a history to scale to.
  void FillAnalogValues(tseries& out, std::vector<double>& analog);

  // --- Dynamic regression (item_dynamic_regression.cpp) ---------------------------------
  // Runs the line's dynamic-regression model on the run's records; false when it fell back
  // to expert selection (family 0, nLen and the series pointers back at the fit start).
  bool RunDynamicRegression(DynRegrRun& run, DynRegrSources& sources, DynRegrEngine& engine);

  // --- Item formulas: variables, range aggregates, calculated rows, override formulas ----
  // (item_variables.cpp, item_row_variables.cpp, item_range_aggregates.cpp,
  // item_calculated_rows.cpp, item_override_formulas.cpp). Binders bind only referenced
  // names and return how many they bound.
  ItemFormulaContext& FormulaContext() const;
  // The number of level keys minus 1.
  int GetItemLevel() const { return static_cast<int>(levelKeys.size()) - 1; }
  int BindSeriesVariable(const ItemFormulaScope& scope, const std::string& keyword, int n, int mode) const;
  int BindItemVariables(const ItemFormulaScope& scope, bool withForecast, bool withLimits) const;
  int BindHistoryVariables(const ItemFormulaScope& scope, bool withForecastHistory) const;
  int BindRowDefinitionVariable(const ItemFormulaScope& scope, const std::string& key,
                                const RowDefinition& row) const;
  int BindRowDefinitionList(const ItemFormulaScope& scope, const RowDefinitionTable& rows) const;
  int BindRowTypeVariables(const ItemFormulaScope& scope) const;
  int BindUnitsVariables(const ItemFormulaScope& scope, const UnitsDefinitions& units) const;
  int BindArchiveVariables(const ItemFormulaScope& scope, bool withIntegerForecast) const;
  int BindOverrideRowVariables(const ItemFormulaScope& scope) const;
  // The item's values of the row by period (own data, computed rows or the hierarchy's).
  std::map<int, double> GetFormulaRowValues(int itemIndex, const RowDefinition& row) const;
  // Replaces every range aggregate call of the texts by a generated name whose value goes
  // into the map; messages for calls that cannot be computed. Always 1.
  int ParseFormula(int itemIndex, std::vector<std::string>& texts, int period,
                   RangeAggregateMap& aggregates) const;
  int ParseFormulaText(int itemIndex, const std::string& text, int period,
                       RangeAggregateMap& aggregates) const;
  // The calculated rows of the level (or -1) with their formulas for the period, by
  // dependency depth; the names of rows in a circular reference go into `cycles`.
  bool CollectCalculatedRowFormulas(const RowDefinitionTable& rows, int level, int period,
                                    std::multimap<int, std::pair<std::string, std::string>>& out,
                                    std::set<std::string>& cycles) const;
  int ComputeCalculatedRows(const ItemFormulaScope& scope, const UnitsDefinitions& units, bool withLimits);
  void EvaluateCalculatedRows(std::map<int, double>& result, const ItemFormulaScope& scope,
                              const RowDefinitionTable& rows,
                              const std::map<std::string, std::string>& replacements,
                              const RangeAggregateMap& aggregates, bool skipRowBinding) const;
  // The item's override formulas at the period; the total override (-9999 without a base).
  double EvaluateItemFormula(int itemIndex, int period, FormulaValue& value, bool& error);
  // Formulas of the override editor's cells at the period, with the item's data bound and
  // the override rows' names declared. `extra` holds values the editor gives on top (its
  // override rows in other columns, its catalogue rows; lagged ones as "NAME[k]"); they
  // replace what the item would bind under the same name.
  // One formula of a cell; overrideCount is the number of override rows declared.
  FormulaValue EvaluateEditorFormula(int itemIndex, const std::string& text, int period, int overrideCount,
                                     const std::map<std::string, FormulaValue>& extra) const;
  // The override rows' formulas (override index -> text) in dependency order, a row on a
  // cycle of references giving ERR; the value each row's name holds afterwards.
  std::map<int, FormulaValue> EvaluateEditorOverrideRows(
      int itemIndex, const std::map<int, std::string>& formulas, int period,
      const std::map<std::string, FormulaValue>& extra) const;
  // The record's formula (strText1) for the item at its period; true, with the record's value
  // set, when it gives a number.
  bool EvaluateFormula(OverrideRecord& record) const;
  // --- Display rows, safety stock and machine-learning checks (item_row_values.cpp,
  // item_safety_stock.cpp; the records in item_analysis.h). The component model, the
  // decomposition and correlograms and the dynamic-regression data and diagnostics are free
  // functions in item_component_model.h, item_decomposition.h and item_regression.h.
  // Fills the row's values and texts; false when the caller must fill the row itself.
  bool FillRowValues(int itemIndex, const ItemHierarchyQueries& hierarchy, RowDef& row) const;

  // The cached working items of dynamic-regression variables (GetRegressorItem in
  // item_regression.h) are dropped.
  void ClearRegressorItems() { workItems.Reset(); }

  // The hierarchy's start period of the item (index 0 or more), else GetFitStartPeriod.
  int GetAnalysisStartPeriod(int itemIndex) const;
  bool UsesChildBaseline() const;
  // The safety-stock data record in use: distributionA with a collaboration type, else B. Reading
  // an unset record gives the empty one; the writer makes it.
  const PeriodOutputRecord& SafetyStockData() const;
  PeriodOutputRecord& WriteSafetyStockData();
  bool MachLearnNeedsReset(const double* values, int n, int family);
  bool HasMachLearnInputs() const;
  // --- Forecast driver, status handling, mapped-history runs (item_forecast_*.cpp) -------
  // Forecasts the item in place: its mapped history is applied before Forecast and its own
  // history and calendar restored after it (storedPeriodValues keeps the original forecast
  // of the combined run). fitStart is where the mapped history starts. The component arrays
  // (pfLevel, pfTrend, pfSeasonal, pfXIndex of the engine) take nLen + horizon values each,
  // or are null. The result of Forecast.
  int RunForecast(int itemIndex, int fitStart, int holdout, bool clipToProject, CItem* indexesGroup,
                  double* level = nullptr, double* trend = nullptr, double* seasonal = nullptr,
                  double* extendedSeasonal = nullptr);
  // Fits and forecasts the item through the engine (the document's forecast services):
  // 1 when the run did not succeed, 0 when it succeeded or was skipped before any engine
  // call. itemIndex is the collection index, -1 for a working copy (S2 also goes into S3, S4
  // and S11), -2 for the document's summary item. reportMessages false keeps the by-analogy
  // failure quiet.
  int Forecast(int itemIndex, int holdout, bool clipToProject, CItem* indexesGroup, double* level,
               double* trend, double* seasonal, double* extendedSeasonal, bool reportMessages);
  // Reports a failed or replaced model for the run's status, adjusts the used sub-type and
  // answers whether the line's model gives way to what the engine fitted.
  bool HandleForecastStatus(int itemIndex, int engineStatus, int requestedFamily, int requestedSubType,
                            int engineFamily, int& usedSubType);
  // Gives the line a model object of the family unless it has one; null for a family
  // without a model class.
  void SetModelType(int family, int subType);
  // The item's own first fitted period: its first history period (mapped history included)
  // or the project's first, moved to START when that lies within both.
  int GetFitStartPeriod() const;
  // The three steps of a run on mapped history.
  void ApplyMappedHistory(int start);
  void CopyOriginalSeriesToMap(int start, PeriodMap& out) const;
  void RestoreHistoryAfterMapping(int firstYear, int firstPeriod, int periodsPerYear, int periodsPerCycle);

  // --- Group flags and fit periods (item_group_flags.cpp) -------------------------------
  // Set TOPDOWN / CALL (setting one clears the other) or INDEXES (the line may refuse it),
  // rewrite the line and mark the item for a new forecast and reconcile whatever the outcome.
  void SetTopDown(bool on);
  void SetCall(bool on);
  void SetIndexes(bool on);
  // Start period + fit offset + fit length - 1.
  int GetLastFitPeriod() const;
  // GetLastFitPeriod for an inactive item, else the last period of its horizon.
  int GetSeriesEndPeriod() const;

  // --- Process-wide counters ------------------------------------------------------------
  static int PeekNextSerial();
  // The next end-item number; ResetEndItemCounter starts the numbering at 0 again.
  static int TakeEndItemNumber();
  static void ResetEndItemCounter();

  // --- Members --------------------------------------------------------------------------
  std::string strDescription;
  CParsedLine line;
  int nY1 = 0;
  int nP1 = 0;
  int nPpy = 0;
  int nPpc = 0;
  bool bDefined = false;
  bool bForecastPending = true;
  bool bNeedsReconcile = false;
  bool bExportPending = true;
  int nParent = -1;
  bool bInactive = false;
  bool bHasInactiveDescendant = false;
  // Flags that belong with members further down, kept here beside the others so that no
  // padding follows each of them: whether the item's node is expanded in the navigator,
  // whether it is a comparison's copy, whether nHorizon is its own horizon, and the two
  // flags of the weight source.
  bool bExpanded = false;
  bool bComparisonCopy = false;
  bool bOwnHorizon = false;
  bool bWeightFlagA = false;
  bool bWeightFlagB = true;
  std::uint64_t hNavigatorItem = 0; // opaque node of the navigator tree; 0: not shown
  int nLineIndex = -1;
  int nEndItemNumber = -1;
  int nDbItemId = 0;
  stdstat stat;
  smstate smState;
  // The last expert analysis, packed: the forecast run reads and writes a working copy, and
  // the outputs, reports and snapshot read it back (Read) where they need it.
  PackedRecord<_expert> expert;
  std::vector<rollstat> rollStats; // one per horizon period of the last fit
  int nExclusion = 0;
  int nSourceCode = 0;
  std::string strExtra;
  ItemSeriesSlots series;
  bool bHasOverrides = false;
  bool bOverridesEdited = false; // overrides changed since the last reconciliation (the navigator marks it)
  bool bOverridePending = false; // an override entered but not yet applied
  bool bHadOverrides = false;
  bool bForecastVisited = false;
  int nFitLength = 0;
  int nFitOffset = 0;
  CAppSettings* pAppSettings = nullptr;
  const _inivalex* pOptions = nullptr;
  // The Y-axis scales of the item's graphs, set once a graph of the item is scaled.
  OnFirstUse<std::array<ItemGraphScale, 5>> graphScales;
  std::vector<int> childIndexes;
  // The item's path (its ancestors' names and its own) and its canonical path; the two, and
  // the input keys below, share one list of keys when they hold the same keys.
  SharedKeyPath levelKeys;
  SharedKeyPath dataPath;
  // The end item's key at each level of the input, in input level order, and its place among
  // the input rows: the item tree is rebuilt from them when the level order changes.
  SharedKeyPath rawLevelKeys;
  int inputPosition = -1;
  std::vector<outlierentry> outlierRecords;
  // The corrected values of the outliers the last run found, by period (runs with outlier
  // detection or correction only), on first use.
  OnFirstUse<PeriodMap> outlierValues;
  // The external rows' values by row and period (read with the project or imported;
  // projects with external data only), on first use.
  OnFirstUse<RowValueMap> externalRows;
  // The calculated rows' values the item computed, by row and period (projects with
  // calculated rows only), on first use.
  OnFirstUse<RowValueMap> calculatedRows;
  // The explanatory rows' values by row and period, on first use as the external rows.
  OnFirstUse<RowValueMap> explanatoryRows;
  // The units conversions by units index (projects with units other than the base units
  // only), on first use.
  OnFirstUse<std::map<int, UnitConversion>> conversionRows;
  // The history mapped onto the item from other items, by period (product mappings only), on
  // first use.
  OnFirstUse<PeriodMap> mappedHistory;
  // The history a run on mapped history set aside, and the original forecast it keeps
  // (mapped-history runs only).
  OnFirstUse<PeriodMap> mappedHistoryWork;
  OnFirstUse<PeriodMap> storedPeriodValues;
  // The level's calculated rows, set by the hierarchy's calculated-row pass.
  OnFirstUse<RowValueMap> levelCalcRows;
  // The per-item cells of the calculated rows (formula, comment, value) by row and period,
  // on first use: most items have none.
  OnFirstUse<std::map<int, std::map<int, ItemRowCell>>> calcRowCells;
  int nSerial = 0;
  ItemDocumentContext* pDoc = nullptr;
  std::string strModelDescription;
  std::vector<double> definitionValues;
  std::vector<AttributeValue> attributeValues;
  std::map<int, OverrideRecord> overrideRecords;
  // The inherited overrides the project database holds for the item, per period (the
  // per-period override mode's end items; filled by the override entry cache's refresh), on
  // first use.
  OnFirstUse<std::map<int, OverrideSnapshot>> inheritedOverrides;
  // The per-period override mode's cells by period, on first use: other modes and items
  // without overrides hold none.
  OnFirstUse<std::map<int, OverrideCell>> overrideCells;
  int nParetoClass = -1;
  int nParetoRank = -1;
  double dParetoPercentile = 0.0;
  double dParetoPercentage = 0.0;
  double dParetoBasis = 0.0;
  // The override rows' formulas and their values by (row kind, period): only items with
  // formula overrides.
  OnFirstUse<std::map<int, std::string>> formulaOverrides;
  OnFirstUse<std::map<std::pair<int, int>, FormulaValue>> overrideRowValues;
  int nHorizon = 0;
  int nTimeFenceStart = 0;
  // The frozen values of the time fence by period (projects with a time fence only), on
  // first use.
  OnFirstUse<PeriodMap> timeFenceValues;
  int nBaselineRowKind = 0;
  int nBaselineRowIndex = 0;
  // The integer forecasts (adjusted, statistical), made when they are shown.
  OnFirstUse<std::array<PeriodMap, 2>> rowTotals;
  // The archived statistical and adjusted rows by origin (read with the project, on use).
  OnFirstUse<std::array<std::array<RowValueMap, 3>, 2>> archiveRows;
  int nWeightSource = -1;
  int nWeightAux = -1;
  double dWeight = kMissingValue;
  std::string strWeightText;
  OnFirstUse<CalcSlots> calcSlots;
  int nCalcLevelLimit = 0;
  // The working items of dynamic-regression variables, cached by name.
  OnFirstUse<std::map<std::string, std::unique_ptr<CItem>>> workItems;
  MACHLEARNSPACE mlSpace;
  std::unique_ptr<MACHLEARNSET> mlSet; // the set mlSpace points to, owned here
  // The input arrays mlSet borrows for a run of a requested machine-learning model (expert
  // selection runs without them).
  OnFirstUse<MachLearnInputs> mlInputs;
  // The feature entries a machine-learning model's record keeps (read with the project).
  OnFirstUse<std::map<int, MlFeatureEntry>> mlFeatures;
  // The compared forecast by row name and its fitted values, outliers and events
  // (compare_maps.h), set only while forecasts are compared.
  OnFirstUse<std::map<std::string, PeriodMap>> comparisonRows;
  OnFirstUse<std::array<PeriodMap, 4>> compareMaps;
  std::vector<ItemComment> comments;
  ItemStatusRecord status;
  // The safety-stock distributions: A with a collaboration type, B with collaboration sets
  // (or as read from a project or child projects); most projects write neither.
  OnFirstUse<PeriodOutputRecord> distributionA;
  OnFirstUse<PeriodOutputRecord> distributionB;
  // An event schedule's working copy's outlier settings, and the Box-Jenkins dialog's
  // diagnostics preview.
  OnFirstUse<OutlierSettings> outlierOverride;
  OnFirstUse<DiagnosticsPreview> diagnosticsPreview;

 private:
  // Constructs every member for the document; the public constructors add the status.
  struct NoStatus {};
  CItem(ItemDocumentContext* doc, NoStatus);

  const _inivalex& Options() const { return *pOptions; }
  CVariable& Series(int n) { return *series[static_cast<std::size_t>(n)]; }
  const CVariable& Series(int n) const { return *series[static_cast<std::size_t>(n)]; }
  // Index of the period in the forecast-side series n when it has a value there, else -1.
  int ValidIndex(int n, int period) const;
  // The stored value of series n at a valid index (no check).
  double StoredAt(int n, int index) const;
  // Stored value times the current units factor (-9999 when missing); 0 outside the
  // series' valid indexes.
  double CurrentUnitsValue(int n, int period) const;
  // Writes a value given in current units into series n at a valid index.
  void StoreCurrentUnitsValue(int n, int period, double value);
  bool OverrideMapMode() const;
  // Writes a value into the forecast area (series 2, 5, 6) unless the item is
  // window-limited.
  void WriteForecastArea(int n, int period, double value);
  void SetSafetyStockAt(int period, double value);
  void SetSeriesCount(int n, int count);
  static void CopySeriesFrom(const CVariable& from, CVariable& to);
  int ReparseAfterLineChange(const std::string& before);
  // The adjusted forecast at the period in current units: -9999 for a missing factor, 0
  // outside its range.
  double AdjustedInUnits(int period) const;
  // The safety stock at the period in current units (0 outside the horizon).
  double SafetyStockAt(int period) const;
  // The ValidateModifiers steps after the parse.
  int CheckLimitsFromDefinitions(int itemIndex, int result);
  int CheckDefinitionReferences(int itemIndex, const std::string& modifierText, int result);
  bool AllHistoryValues(bool (*test)(double), bool skipMissingFactor) const;
  bool AllWindowValues(bool (*test)(double)) const;
  // End of the indexes with a forecast value (item_lookups.cpp), and the index of the period
  // inside [nFitOffset, that end), else -1.
  int ForecastValueEnd() const;
  int ForecastValueIndex(int period) const;
  // The history values, in period order, that the history mean and deviation are taken of
  // for an active group whose members correct outliers; nullopt for any other item.
  std::optional<std::vector<double>> CorrectedGroupHistory(int itemIndex) const;
  // Normalises and parses the line after an option change; re-forecast when the text changed.
  int ReparseAfterOptionChange();

  std::unique_ptr<ItemSeriesAccess> seriesAccess_;

  // The per-call state of Forecast (item_forecast_run.h) works on the series directly.
  friend class ItemForecastRun;
};

} // namespace vantrel
