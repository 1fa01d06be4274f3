#include "app/document/database/document_zelt_view.h"

#include <algorithm>
#include <array>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_machine_learning.h"
#include "app/core/items/model_exsm.h"
#include "app/core/items/safety_stock.h"
#include "app/core/series/variable.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/database/archive_export.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/document_row_services.h"
#include "app/document/document/helper_index.h"
#include "app/document/document/override_entry_cache.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/period_label_service.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/sigma_records.h"

namespace vantrel {
namespace {

// The values of a series from its first index, as the item stores them (base units).
std::vector<double> SeriesValues(const CItem& item, int n) {
  const CVariable* series = item.series[static_cast<std::size_t>(n)].get();
  if (series == nullptr || series->m_nCount <= 0 || series->GetData() == nullptr) return {};
  return std::vector<double>(series->GetData(), series->GetData() + series->m_nCount);
}

// The fit statistics in the order of the statistics table's columns after FC_N, less FC_LBDF.
std::array<double, 16> FitStatistics(const stdstat& stat) {
  return {stat.complexity, stat.ymean,      stat.ysdev, stat.rsq,  stat.adjrsq, stat.dw,
          stat.lbox,       stat.sigma,      stat.bic,   stat.mape, stat.smape,  stat.rmserr,
          stat.mad,        stat.madmeanrat, stat.aic,   stat.fstat};
}

// The limits over the forecast window (history indexes fitOffset + fitLength on); zero
// elsewhere, as the archive reads only the horizon.
void FillLimits(const CItem& item, std::size_t length, data::ZeltItemValues& values) {
  values.lower.assign(length, 0.0);
  values.upper.assign(length, 0.0);
  const int origin = item.GetOrigin();
  for (std::size_t k = static_cast<std::size_t>(std::max(0, item.nFitOffset + item.nFitLength)); k < length;
       ++k) {
    const int period = origin + static_cast<int>(k);
    values.lower[k] = item.GetLowerLimit(period, false);
    values.upper[k] = item.GetUpperLimit(period, false);
  }
}

} // namespace

const CItem* DocumentZeltView::Item(int index) const { return doc_.MainItems().GetItemAt(index); }
CItem* DocumentZeltView::MutableItem(int index) const { return doc_.MainItems().GetItemAt(index); }
const CItem* DocumentZeltView::Helper(int index) const { return doc_.HelperItems().GetItemAt(index); }

// ---- the project and its hierarchy ----

int DocumentZeltView::MaxAttrLen() const {
  return doc_.options.MaxAttrLen > 0 ? doc_.options.MaxAttrLen : 40;
}
int DocumentZeltView::ItemCount() const { return doc_.MainItems().GetItemCount(); }
int DocumentZeltView::MaxDepth() const { return doc_.MainItems().GetMaxDepth(); }
bool DocumentZeltView::IsOwnDatabaseOpen() const { return doc_.Database().Connection().IsConnected(); }
int DocumentZeltView::OwnDatabaseLevelCount() const { return doc_.Database().Connection().GetLevelCount(); }
int DocumentZeltView::ProjectDocId() const { return doc_.options.ProjectId; }
std::string DocumentZeltView::ProjectTitle() const { return doc_.projectName; }

std::vector<std::string> DocumentZeltView::ScriptLines() const {
  // Only the stored texts are known; a store of other line objects gives none.
  if (const auto* lines = dynamic_cast<const StoredScriptLines*>(&doc_.ScriptLines())) return lines->lines;
  return {};
}

std::vector<int> DocumentZeltView::HierarchyDefinition() const { return doc_.projectSettings.AttributeMaps; }

std::vector<std::string> DocumentZeltView::LevelLabels() const {
  const std::vector<std::string>& labels = doc_.projectSettings.attributeLabels;
  const std::vector<int>& map = doc_.projectSettings.AttributeMaps;
  const int levels = std::max(0, MaxDepth() + 1);
  std::vector<std::string> result;
  for (int level = 0; level < levels; ++level) {
    const auto at = static_cast<std::size_t>(level);
    const int column = at < map.size() ? map[at] : level;
    result.push_back(column >= 0 && static_cast<std::size_t>(column) < labels.size()
                         ? labels[static_cast<std::size_t>(column)]
                         : std::string());
  }
  return result;
}

std::vector<std::string> DocumentZeltView::AttributeNames() const {
  return doc_.projectSettings.attributeLabels;
}
int DocumentZeltView::DocumentState() const { return doc_.GetProjectState(); }
int DocumentZeltView::CollaborationType() const { return doc_.projectSettings.ProjCollabType; }
std::string DocumentZeltView::ProjectConnectString() const { return doc_.projectSettings.ZELTODBCConnect; }
int DocumentZeltView::LastWriterProductCode() const { return doc_.projectSettings.information.ProductCode; }
std::string DocumentZeltView::LastWriterVersion() const { return doc_.projectSettings.information.Version; }
int DocumentZeltView::LastSavedExportId() const { return doc_.LastSavedExportId; }

// ---- units and calendar ----

std::vector<std::string> DocumentZeltView::UnitsNames() const {
  std::vector<std::string> names;
  for (const ExtType& units : doc_.projectSettings.Rows(kRowUnits).rows) names.push_back(units.name);
  return names;
}

std::string DocumentZeltView::DefaultUnitsName() const {
  return doc_.projectSettings.information.ProjectTermDefault;
}
int DocumentZeltView::CurrentUnitsIndex() const { return doc_.projectSettings.UnitsIndex; }
int DocumentZeltView::FindUnits(std::string_view name) const {
  return doc_.projectSettings.FindUnits(std::string(name));
}

int DocumentZeltView::ForecastOrigin() const {
  const ProjectCalendar& c = doc_.calendar;
  return c.periodsPerYear * c.lastYear + c.lastPeriod - c.Holdout;
}

int DocumentZeltView::FirstHistoricYear() const { return doc_.calendar.firstYear; }
int DocumentZeltView::FirstHistoricPeriod() const { return doc_.calendar.firstPeriod; }
int DocumentZeltView::PeriodsPerYear() const { return doc_.calendar.periodsPerYear; }

int DocumentZeltView::LastHistoricPeriod() const {
  const ProjectCalendar& c = doc_.calendar;
  return c.periodsPerYear * c.lastYear + c.lastPeriod;
}

int DocumentZeltView::ForecastHorizon() const { return doc_.options.Horizon; }
std::string DocumentZeltView::PeriodLabel(int absPeriod) const { return GetPeriodLabel(doc_, absPeriod); }
int DocumentZeltView::DefaultTimeFence() const { return doc_.options.DefaultTimeFence; }

// ---- items ----

data::ZeltItemRecord DocumentZeltView::ItemRecord(int index) const {
  data::ZeltItemRecord record;
  const CItem* item = Item(index);
  if (item == nullptr) return record;
  record.kind = item->line.nKind;
  record.active = !item->bInactive;
  record.excluded = item->nExclusion != 0;
  record.levelKeys = item->levelKeys;
  record.description = item->strDescription;
  const CVariable* history = item->series[kSeriesHistory].get();
  record.historyLength = history != nullptr ? history->m_nCount : 0;
  record.startYear = item->nY1;
  record.startPeriod = item->nP1;
  record.periodsPerYear = item->nPpy;
  record.periodsPerCycle = item->nPpc;
  record.archiveItemId = item->nDbItemId;
  // The row an end item takes its baseline from (external data 3, calculated row 4).
  record.rowTypeCode = item->nBaselineRowKind;
  record.rowTypeIndex = item->nBaselineRowIndex;
  return record;
}

int DocumentZeltView::FindExternalRowIndex(std::string_view name) const {
  const std::vector<ExtType>& rows = doc_.projectSettings.Rows(kRowExternal).rows;
  const auto found =
      std::find_if(rows.begin(), rows.end(), [&](const ExtType& row) { return row.name == name; });
  return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

int DocumentZeltView::FindCalcRowIndex(std::string_view name) const {
  const std::vector<ExtType>& rows = doc_.projectSettings.Rows(kRowCalculated).rows;
  const auto found = std::find_if(rows.begin(), rows.end(),
                                  [&](const ExtType& row) { return EqualsNoCase(row.name, name); });
  return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

std::vector<data::ZeltRowTypeRecord> DocumentZeltView::RowTypes(int rowKind) const {
  std::vector<data::ZeltRowTypeRecord> types;
  for (const ExtType& row : doc_.projectSettings.Rows(rowKind).rows)
    types.push_back({row.name, row.Export != 0});
  return types;
}

std::map<int, std::map<int, double>> DocumentZeltView::ItemRowValues(int index, int rowKind) const {
  const CItem* item = Item(index);
  if (item == nullptr) return {};
  if (rowKind == kRowExternal) return item->externalRows;
  if (rowKind == kRowExplanatory) return item->explanatoryRows;
  if (rowKind == kRowCalculated) return item->calculatedRows;
  std::map<int, std::map<int, double>> values;
  if (rowKind == kRowUnits) {
    for (const auto& [units, conversion] : item->conversionRows) {
      if (!conversion.factors.empty()) values[units] = conversion.factors;
    }
  }
  return values;
}

std::vector<data::ZeltCalcRowDefinition> DocumentZeltView::CalculatedRows() const {
  std::vector<data::ZeltCalcRowDefinition> rows;
  for (const ExtType& row : doc_.projectSettings.Rows(kRowCalculated).rows) {
    data::ZeltCalcRowDefinition definition{row.name, row.Export != 0, row.CalcRowScope, {}};
    for (const auto& [period, cell] : row.formulas) definition.formulas.emplace(period, cell.text);
    rows.push_back(std::move(definition));
  }
  return rows;
}

namespace {

bool HoldsCalcEntries(const CItem* item) {
  return item != nullptr && item->bDefined &&
         (item->line.nKind == kLineItem || item->line.nKind == kLineGroup) && item->nExclusion == 0;
}

} // namespace

data::ZeltCalcEntries DocumentZeltView::ItemCalcEntries(int index) const {
  const CItem* item = Item(index);
  data::ZeltCalcEntries entries;
  if (!HoldsCalcEntries(item)) return entries;
  for (const auto& [row, cells] : item->calcRowCells) {
    // The value is the one the row computed for the item; a cell that was not computed
    // keeps its own.
    const auto computed = item->calculatedRows.find(row);
    for (const auto& [period, cell] : cells) {
      double value = cell.cell.value;
      if (computed != item->calculatedRows.end()) {
        if (const auto at = computed->second.find(period); at != computed->second.end()) value = at->second;
      }
      entries[row][period] = {cell.strFormula, value, cell.comment, cell.lastUpdated, cell.lastUser};
    }
  }
  return entries;
}

bool DocumentZeltView::SetItemCalcEntries(int index, const data::ZeltCalcEntries& entries) const {
  CItem* item = MutableItem(index);
  if (!HoldsCalcEntries(item)) return false;
  for (const auto& [row, periods] : entries) {
    for (const auto& [period, entry] : periods) {
      ItemRowCell& cell = item->calcRowCells[row][period];
      cell.strFormula = entry.formula;
      cell.cell.value = entry.value;
      cell.comment = entry.comment;
      cell.lastUpdated = entry.lastUpdated;
      cell.lastUser = entry.lastUser;
    }
  }
  return true;
}

void DocumentZeltView::SetArchiveItemId(int index, int itemId) const {
  if (CItem* item = MutableItem(index)) item->nDbItemId = itemId;
}

int DocumentZeltView::FindItemByPath(const std::vector<std::string>& levelKeys) const {
  // A group's levels below it are "NULL" in the item paths, as in the database.
  if (const int found = doc_.MainItems().FindItemByPath(levelKeys); found >= 0) return found;
  // The database writes a blank key as "NULL"; the items keep it blank.
  KeyPath path = levelKeys;
  for (std::string& key : path) {
    if (key == "NULL") key.clear();
  }
  return doc_.MainItems().FindItemByPath(path);
}

std::vector<int> DocumentZeltView::EndItems() const {
  std::vector<int> items;
  if (CItemHierarchy* hierarchy = doc_.MainItems().GetHierarchy())
    hierarchy->CollectItemsInScope(items, kScopeEndItems, true, -1);
  return items;
}

data::ZeltItemValues DocumentZeltView::ItemValues(int index) const {
  data::ZeltItemValues values;
  const CItem* item = Item(index);
  if (item == nullptr) return values;
  values.history = SeriesValues(*item, kSeriesHistory);
  values.correctedValues = item->outlierValues;
  values.fitOffset = item->nFitOffset;
  values.fitLength = item->nFitLength;
  // Items keep no mark of which forecasts changed since the last export: every forecast
  // is written again, so the archive never keeps a forecast the item no longer has.
  values.forecastChanged = true;
  CItemHierarchy* hierarchy = doc_.MainItems().GetHierarchy();
  values.forecastDerived = hierarchy != nullptr && hierarchy->IsForecastDerived(index);
  values.notForecast = !item->HasForecast();
  values.horizon = item->bOwnHorizon ? item->nHorizon : 0;
  values.modelDescription = item->strModelDescription;
  values.fcN = item->stat.n;
  values.fcLbdf = item->stat.lbdf;
  values.fitStatistics = FitStatistics(item->stat);
  values.original = SeriesValues(*item, kSeriesOriginal);
  values.statistical = SeriesValues(*item, kSeriesStatistical);
  values.adjusted = SeriesValues(*item, kSeriesAdjusted);
  values.inherited = SeriesValues(*item, kSeriesInheritedOverrides);
  values.baseline = SeriesValues(*item, kSeriesBaseline);
  FillLimits(*item, values.adjusted.size(), values);
  values.safetyStock = SeriesValues(*item, kSeriesSafetyStock);
  if (doc_.options.ArchiveIntForecasts != 0 && !values.notForecast) {
    const int first = item->GetFirstForecastPeriod();
    for (int period = first; period < first + item->GetHorizon(); ++period) {
      values.intStatForecasts[period] = item->GetIntegerForecast(period, true, false);
      values.intForecasts[period] = item->GetIntegerForecast(period, false, false);
    }
  }
  return values;
}

double DocumentZeltView::UnitFactor(int index, int absPeriod) const {
  const CItem* item = Item(index);
  return item != nullptr ? item->GetCurrentUnitFactor(absPeriod) : 1.0;
}

int DocumentZeltView::ApplyModifiers(int index, std::string_view text) const {
  // The check may clear limits that definitions give and still take the text.
  constexpr int kLimitsThroughDefinitions = 37261;
  CItem* item = MutableItem(index);
  if (item == nullptr) return 0;
  const std::string kept = item->line.szText;
  const int result = item->ValidateModifiers(index, std::string(text), true);
  if (result != 0 && result != kLimitsThroughDefinitions && item->line.szText != kept)
    item->SetLineText(kept, true);
  return result;
}

std::string DocumentZeltView::ModifierText(int index) const {
  return doc_.MainItems().GetModifierText(index, doc_.projectSettings.ProjCollabType == 1);
}

// A mapped-away item's own negated history is not mapped history: only targets have some.
std::map<int, double> DocumentZeltView::MappedHistory(int index) const {
  const CItem* item = Item(index);
  return item != nullptr ? item->GetMappedHistory(true) : std::map<int, double>{};
}

bool DocumentZeltView::IsDeadItem(int index) const {
  const CItem* item = Item(index);
  return item != nullptr && item->line.nKind == kLineItem && item->nFitLength == 0;
}

std::vector<int> DocumentZeltView::InactiveItems() const {
  std::vector<int> inactive;
  for (int index = 0; index < ItemCount(); ++index) {
    if (const CItem* item = Item(index); item != nullptr && item->bInactive) inactive.push_back(index);
  }
  return inactive;
}

bool DocumentZeltView::ItemHasOverrides(int index) const {
  const CItem* item = Item(index);
  return item != nullptr && item->bHasOverrides;
}

// The periods the item's fence covers from its first forecast period: its own, its nearest
// ancestor's or the project's length (one more with the next period frozen); 0 while the
// fence is off.
int DocumentZeltView::ItemTimeFence(int index) const {
  const CItemHierarchy* hierarchy = doc_.MainItems().GetHierarchy();
  return hierarchy != nullptr ? hierarchy->GetTimeFence(index) : 0;
}

// ---- helper series ----

int DocumentZeltView::HelperCount() const { return doc_.HelperItems().GetItemCount(); }

data::ZeltHelperRecord DocumentZeltView::HelperRecord(int index) const {
  data::ZeltHelperRecord record;
  const CItem* helper = Helper(index);
  if (helper == nullptr) return record;
  record.name = helper->line.szName;
  record.description = helper->strDescription;
  record.startYear = helper->nY1;
  record.startPeriod = helper->nP1;
  record.periodsPerYear = helper->nPpy;
  record.periodsPerCycle = helper->nPpc;
  record.lineKind = helper->line.nKind;
  record.archiveId = helper->nDbItemId;
  record.values = SeriesValues(*helper, kSeriesHistory);
  return record;
}

void DocumentZeltView::SetHelperArchiveId(int index, int helperId) const {
  if (CItem* helper = doc_.HelperItems().GetItemAt(index)) helper->nDbItemId = helperId;
}

double DocumentZeltView::HelperUnitFactor(int index, int absPeriod) const {
  const CItem* helper = Helper(index);
  return helper != nullptr ? helper->GetCurrentUnitFactor(absPeriod) : 1.0;
}

// ---- settings, messages and progress ----

int DocumentZeltView::MaxBatchTransItems() const {
  return doc_.options.MaxBatchTransItems > 0 ? doc_.options.MaxBatchTransItems : 4000;
}

data::ZeltArchiveSettings DocumentZeltView::ArchiveSettings() const {
  data::ZeltArchiveSettings settings;
  settings.forecastHorizon = doc_.options.Horizon;
  settings.upperPercentile = doc_.options.Upper;
  settings.lowerPercentile = doc_.options.Lower;
  settings.skipDeadItems = doc_.options.SkipDeadSKUs;
  settings.overrideRows = doc_.options.OverrideRows;
  settings.overrideMode = doc_.options.OverrideMode;
  settings.password = doc_.projectSettings.passwordHash.Hash();
  return settings;
}

std::vector<data::ZeltRowLabel> DocumentZeltView::OverrideRowLabels() const {
  std::vector<data::ZeltRowLabel> labels;
  for (int row = 1; row <= doc_.options.OverrideRows; ++row) {
    const auto found = doc_.options.ButtonLabels.find(row);
    labels.push_back(found != doc_.options.ButtonLabels.end()
                         ? data::ZeltRowLabel{true, found->second}
                         : data::ZeltRowLabel{false, std::to_string(row)});
  }
  return labels;
}

bool DocumentZeltView::ReportWarnings() const { return doc_.options.ReportWarnings != 0; }
bool DocumentZeltView::OverrideMode83() const { return doc_.options.OverrideMode83 != 0; }
std::map<double, std::string> DocumentZeltView::EventCodes() const {
  // With the whole-number option only whole codes are event codes (to 6 decimals).
  if (doc_.options.EventCodeIntOnly == 0) return doc_.projectSettings.eventCodes;
  std::map<double, std::string> codes;
  for (const auto& [code, description] : doc_.projectSettings.eventCodes)
    if (IsWholeNumber(RoundToDecimals(code, 6))) codes.emplace(code, description);
  return codes;
}

bool DocumentZeltView::QueryItemOverrides(int index, std::vector<data::OverrideEntry>& entries, int projectId,
                                          int hierarchyId) const {
  if (doc_.options.OverrideMode83 != 0) return true;
  const CItem* item = Item(index);
  if (item == nullptr || item->bInactive ||
      (item->line.nKind != kLineItem && item->line.nKind != kLineGroup) || item->nExclusion != 0 ||
      db_ == nullptr)
    return false;
  return db_->InPlaceOverrides().ReadItemIPOverrideRows(index, entries, projectId, hierarchyId);
}

std::optional<data::MLModelDescription> DocumentZeltView::ItemMLModelDescription(int index) const {
  const CItem* item = Item(index);
  if (item == nullptr || !CarriesMLModelDescription(doc_, index) || !IsAtOrBelowLevelLimit(doc_, index))
    return std::nullopt;
  return data::MLModelDescription{item->mlSet->dSigma, item->mlSet->dSigmaBeta, ModelDumpText(*item->mlSet)};
}

std::optional<data::SigmaRecord> DocumentZeltView::ItemSigmaRecord(int index) const {
  const CItem* item = Item(index);
  if (item == nullptr || !IsAtOrBelowLevelLimit(doc_, index)) return std::nullopt;
  return ToSigmaRecord(item->SafetyStockData());
}

void DocumentZeltView::SetTimeFenceValue(int index, int period, double value) const {
  // The archived value becomes the period's frozen value, applied with the time fence.
  if (CItem* item = doc_.MainItems().GetItemAt(index)) item->timeFenceValues[period] = value;
}

std::optional<data::ZeltItemEvents> DocumentZeltView::ItemEvents(int index) const {
  const CItem* item = Item(index);
  if (item == nullptr || item->bInactive || ItemRecord(index).historyLength < 1) return std::nullopt;
  const CItem* schedule = item->GetEventScheduleItem();
  if (schedule == nullptr) return std::nullopt;
  data::ZeltItemEvents events;
  events.helperIndex = FindHelperIndex(doc_, schedule->line.szName);
  events.indices = GetEventIndexMap(item->smState);
  // The letter of the index type comes from an exponential-smoothing model's event kind.
  if (const auto* smoothing = dynamic_cast<const CModelExSm*>(item->line.pModel.get()))
    events.eventType = smoothing->xseasonal;
  return events;
}

ItemStatusRecord DocumentZeltView::ItemStatus(int index) const {
  const CItem* item = Item(index);
  return item != nullptr ? item->status : ItemStatusRecord{};
}

std::vector<data::ZeltStatusDefinition> DocumentZeltView::StatusDefinitions() const {
  std::vector<data::ZeltStatusDefinition> definitions;
  for (const StatusType& type : doc_.projectSettings.StatusTypes.types)
    definitions.push_back(
        {type.id, (type.flags & kStatusDefaultType) != 0, (type.flags & kStatusPermanent) != 0});
  return definitions;
}

void DocumentZeltView::AddMessage(int itemIndex, std::string_view text) const {
  doc_.AddMessage(std::string(text), itemIndex);
}

platform::ProgressSink* DocumentZeltView::Progress() const { return &doc_.Progress(); }
bool DocumentZeltView::DiagnosticMode() const { return doc_.IsDebugMode(); }
bool DocumentZeltView::IsQuiet() const { return doc_.quiet || !doc_.RunSession().MayAskUser(); }
std::string DocumentZeltView::NullOutputToken() const { return doc_.options.NullOutputToken; }

void DocumentZeltView::WriteLogLine(std::string_view text) const { doc_.WriteLogLine(std::string(text)); }

void DocumentZeltView::ShowStatusText(std::string_view text) const {
  doc_.Services().frame->SetStatusText(std::string(text));
}

void DocumentZeltView::RestoreStatusText() const { doc_.Services().frame->ShowNavigatorSelectionStatus(); }

platform::OleDate DocumentZeltView::CurrentUtcTime() const { return app::GetCurrentUtcOleDateTime(); }
platform::OleDate DocumentZeltView::CurrentLocalTime() const {
  return app::OleDateUtcToLocal(app::GetCurrentUtcOleDateTime());
}

// ---- in-place override rows brought into the main items ----

void DocumentZeltView::RecordEditedOverrideCell(int index, int period) const {
  std::vector<std::pair<int, int>>& cells =
      editedCells_ != nullptr ? *editedCells_ : doc_.MainHierarchy().EditedCells();
  cells.emplace_back(index, period);
}

bool DocumentZeltView::EditedOverrideCellsEmpty() const {
  return editedCells_ != nullptr ? editedCells_->empty() : doc_.MainHierarchy().EditedCells().empty();
}

int DocumentZeltView::ClearAllItemOverrides() const { return doc_.MainHierarchy().ClearAllOverrides(); }

void DocumentZeltView::ClearItemOverrides(int index) const { ClearItemOverridesInMemory(doc_, index); }

void DocumentZeltView::SetItemOverridesChanged(int index) const {
  if (CItem* item = MutableItem(index)) item->bHasOverrides = true;
}

bool DocumentZeltView::EvaluateOverrideFormulas(int index, int period,
                                                const std::map<int, std::string>& formulas, double& value,
                                                double& adjustment, std::string& error) const {
  CItem* item = MutableItem(index);
  if (item == nullptr) {
    error = "no item " + std::to_string(index);
    return false;
  }
  if (formulas.empty()) {
    // A row stored as a number: it is the override as it stands.
    if (value == kMissingValue) {
      error = "no override value";
      return false;
    }
    if (!item->SetSeriesValue(kSeriesOverrides, period, value, true)) {
      error = "the period is outside the item's forecast";
      return false;
    }
    item->RecomputeAdjustedForecast(period);
    return true;
  }
  // The base the rows adjust, as the item's own evaluation takes it.
  double base = item->HasSeriesValue(kSeriesBaseline, period)
                    ? item->GetSeriesValue(kSeriesBaseline, period, true)
                    : kMissingValue;
  const bool adjustments = doc_.options.OverrideMode != 0;
  if (adjustments && item->HasInheritedOverride(period))
    base = item->GetSeriesValue(kSeriesInheritedOverrides, period, true);
  item->formulaOverrides = formulas;
  FormulaValue last;
  bool failed = false;
  const double total = item->EvaluateItemFormula(index, period, last, failed);
  if (failed || total == kMissingValue) {
    error = "the override formulas give no value";
    return false;
  }
  value = total;
  if (adjustments) adjustment = base == kMissingValue ? kMissingValue : total - base;
  // The evaluation sets the override only inside the item's computed forecast.
  if (item->HasOverride(period)) item->RecomputeAdjustedForecast(period);
  return true;
}

void DocumentZeltView::AddFormulaErrorMessage(int index, int period, std::string_view formula,
                                              std::string_view rowLabel) const {
  doc_.AddFormulaErrorMessages(index, period, std::string(rowLabel), std::string(formula), true);
}

std::string DocumentZeltView::OverrideRowLabel(int row) const { return OverrideRowDisplayLabel(doc_, row); }

std::vector<std::string> DocumentZeltView::OverrideRowNames(int row) const {
  std::vector<std::string> names;
  for (const auto& [label, labelRow] : BuildOverrideRowLabelMap(doc_)) {
    if (labelRow == row) names.push_back(label);
  }
  return names;
}

void DocumentZeltView::SetArchivedForecast(int index, bool /*byOffset*/, int seriesCode, int key, int period,
                                           double value) const {
  if (archiveSink_ == nullptr) return;
  const CItem* item = Item(index);
  if (item == nullptr) return;
  archiveSink_->push_back({item->nDbItemId, key, period, seriesCode, value});
}

data::ZeltInputSettings DocumentZeltView::InputSettings() const {
  return {ItemCount() > 0 ? MaxDepth() + 1 : 0, false, doc_.options.UserDateLabels != 0, -1,
          PeriodsPerYear()};
}

void DocumentZeltView::SetDateDescriptions(const std::map<int, std::string>& descriptions) const {
  doc_.projectSettings.UseHelperDateLabels = descriptions.empty() ? 0 : 1;
  if (descriptions.empty()) return;
  doc_.dateLabels = descriptions;
  RebuildPeriodLabels(doc_, 1);
}

std::string DocumentZeltView::FormatDateText(double oleDate, int periodsPerYear) const {
  return vantrel::FormatDateText(doc_, oleDate, periodsPerYear);
}

} // namespace vantrel
