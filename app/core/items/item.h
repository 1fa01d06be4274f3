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
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/items/formula_value.h"
#include "app/core/items/item_context.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/item_records.h"
#include "app/core/items/parsed_line.h"
#include "app/core/series/variable.h"
#include "vantrel/expert_record.h"
#include "vantrel/ml_records.h"
#include "vantrel/series_records.h"

namespace vantrel {

class CAppSettings;
class CModelComponent;
class CModelDynRegr;
class CModelMachLearn;
struct CompModelDef;
struct DynRegrModelDef;
struct MachLearnModelDef;

inline constexpr int kSeriesCount = 12;
inline constexpr int kSeriesHistory = 0;
inline constexpr int kSeriesCorrected = 1;
inline constexpr int kSeriesOriginal = 2;
inline constexpr int kSeriesStatistical = 3;
inline constexpr int kSeriesAdjusted = 4;
inline constexpr int kSeriesUpperOffset = 5;
inline constexpr int kSeriesLowerOffset = 6;
inline constexpr int kSeriesSafetyStock = 7;
inline constexpr int kSeriesOverrides = 8;
inline constexpr int kSeriesSeasonalIndexes = 9;
// kSeriesInheritedOverrides (10) and kSeriesBaseline (11) come with item_queries.h.

// Exclusion codes (nExclusion).
inline constexpr int kExclusionPeriodsPerYearTooLarge = 27;
inline constexpr int kExclusionPeriodsPerCycleTooLarge = 28;
inline constexpr int kExclusionYearTooLarge = 29;
inline constexpr int kExclusionPeriodBeyondYear = 30;
inline constexpr int kExclusionIncompleteCalendar = 53;
inline constexpr int kExclusionNoHistory = 54;
inline constexpr int kExclusionNoName = 55;
inline constexpr int kExclusionYearNotPositive = 64;
inline constexpr int kExclusionEmpty = 65;

using PeriodMap = std::map<int, double>;
using RowValueMap = std::map<int, PeriodMap>; // row id -> period -> value

// The per-item formula text of one calculated-row cell.
struct ItemRowCell {
  std::string strFormula;
  CellValue cell;
};

// Prepared by the hierarchy for the item's calculated rows.
struct CalcSlots {
  int nCount = 0;
  std::vector<int> boundRows;
  std::vector<int> evaluatedRows;
};

// One machine-learning feature of the last fit.
struct MlFeatureEntry {
  std::string narrowName; // at most 63 characters
  std::string wideName;
  int nA = 0;
  int nB = 0;
  std::array<float, 4> values{};
};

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
  // The last ZeroDemandThreshold history values up to the project's end are all zero.
  bool HasTrailingZeroHistory() const;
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
  bool HasCalculatedRow(int row) const { return calculatedRows.contains(row); }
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
  bool DiffersFromBase(int period) const;
  bool HasAdjustedChangeInHorizon() const;
  bool HasOverrideTexts() const;
  void RecomputeAdjustedForecast(int period);
  void ClearOverrides();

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
  bool HasForecastValueAt(int period) const;
  double GetForecastValueAt(int period) const;
  // The filter value of the slot; -9999, -9999.0 and no text for a slot the item lacks.
  AttributeValue GetFilterValue(int slot) const;
  std::string GetFirstCommentText() const;
  // The navigator label: the name (with the slot's filter text when the program shows item
  // descriptions) and, when the document shows script details, the modifiers.
  std::string GetNavigatorText(int slot);
  const std::vector<std::string>& GetLevelKeys() const { return levelKeys; }
  // Called when the item is navigated to; true when it moved from status 1 to 2.
  bool TouchStatus();
  std::string GetStatusName() const;
  int GetStatusExtraValue() const;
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
  std::uint64_t hNavigatorItem = 0; // opaque node of the navigator tree; 0: not shown
  bool bExpanded = false;
  int nLineIndex = -1;
  int nEndItemNumber = -1;
  int nDbItemId = 0;
  settingsex settings;
  stdstat stat;
  smstate smState;
  _expert expert;
  std::vector<rollstat> rollStats; // one per horizon period of the last fit
  int nExclusion = 0;
  int nSourceCode = 0;
  std::string strExtra;
  std::array<std::unique_ptr<CVariable>, kSeriesCount> series;
  bool bHasOverrides = false;
  bool bHadOverrides = false;
  bool bForecastVisited = false;
  int nFitLength = 0;
  int nFitOffset = 0;
  CAppSettings* pAppSettings = nullptr;
  const _inivalex* pOptions = nullptr;
  std::array<ItemGraphScale, 5> graphScales{};
  std::vector<int> childIndexes;
  std::vector<std::string> levelKeys;
  std::vector<std::string> dataPath;
  std::vector<outlierentry> outlierRecords;
  PeriodMap outlierValues;
  RowValueMap externalRows;
  RowValueMap calculatedRows;
  RowValueMap explanatoryRows;
  std::map<int, UnitConversion> conversionRows;
  PeriodMap mappedHistory;
  PeriodMap mappedHistoryWork;
  PeriodMap storedPeriodValues;
  RowValueMap levelCalcRows;
  std::map<int, std::map<int, ItemRowCell>> calcRowCells;
  int nSerial = 0;
  ItemDocumentContext* pDoc = nullptr;
  std::string strModelDescription;
  std::vector<double> definitionValues;
  std::vector<AttributeValue> attributeValues;
  std::map<int, OverrideRecord> overrideRecords;
  std::map<int, OverrideCell> overrideCells;
  int nParetoClass = -1;
  int nParetoRank = -1;
  double dParetoPercentile = 0.0;
  double dParetoPercentage = 0.0;
  double dParetoBasis = 0.0;
  std::map<int, std::string> formulaOverrides;
  std::map<std::pair<int, int>, FormulaValue> overrideRowValues; // (row kind, period)
  bool bOwnHorizon = false;
  int nHorizon = 0;
  int nTimeFenceStart = 0;
  PeriodMap timeFenceValues;
  int nBaselineRowKind = 0;
  int nBaselineRowIndex = 0;
  std::array<PeriodMap, 2> rowTotals;
  std::array<std::array<RowValueMap, 3>, 2> archiveRows;
  int nWeightSource = -1;
  int nWeightAux = -1;
  double dWeight = kMissingValue;
  bool bWeightFlagA = false;
  bool bWeightFlagB = true;
  std::string strWeightText;
  CalcSlots calcSlots;
  int nCalcLevelLimit = 0;
  std::map<std::string, std::unique_ptr<CItem>> workItems;
  MACHLEARNSPACE mlSpace;
  std::unique_ptr<MACHLEARNSET> mlSet; // the set mlSpace points to, owned here
  std::map<int, MlFeatureEntry> mlFeatures;
  std::map<std::string, PeriodMap> comparisonRows;
  std::array<PeriodMap, 4> compareMaps;
  bool bComparisonCopy = false;
  std::vector<ItemComment> comments;
  ItemStatusRecord status;
  PeriodOutputRecord distributionA;
  PeriodOutputRecord distributionB;
  OutlierSettings outlierOverride;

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
  void CopySeriesFrom(const CVariable& from, CVariable& to);
  // End of the indexes with a forecast value (item_lookups.cpp), and the index of the period
  // inside [nFitOffset, that end), else -1.
  int ForecastValueEnd() const;
  int ForecastValueIndex(int period) const;
  // Normalises and parses the line after an option change; re-forecast when the text changed.
  int ReparseAfterOptionChange();

  std::unique_ptr<ItemSeriesAccess> seriesAccess_;
};

// Small helpers beside the item (item_helpers.cpp).

// (1 - b^n) / (1 - b), or n x b when b is 1.
double GeometricSum(double b, int n);
// The quarter (1 to 4) of the absolute period; 0 for fewer than 4 periods per year. The
// 53rd week of a 53-week calendar is in quarter 4.
int GetQuarterOfPeriod(int periodsPerYear, int period);
// Last key - first key + 1; 0 for an empty map.
int GetPeriodMapSpan(const PeriodMap& values);
// ANALOG with a name, or BASS.
bool HasNewProductModel(const optionsex& lineOptions);
// Zero-fills the five work values the engine computes at the end of a BYANLG record.
void ClearByAnalogyWork(BYANLG& record);
// Whether two outlier blocks differ in any bit.
bool OutlierSettingsDiffer(const OutlierOptions& a, const OutlierOptions& b);
void ClearOutlierLogic(OutlierOptions& block);

// Formula table of the calculated-row ordering: key ("{NAME}" upper-cased) -> (row name,
// formula text).
using FormulaTable = std::map<std::string, std::pair<std::string, std::string>>;
// The dependency depth of the key's formula (0 without references); sets `cycle` when a
// reference leads back onto the path.
int FormulaDepth(const FormulaTable& table, const std::string& key, std::set<std::string>& path, bool& cycle);

} // namespace vantrel
