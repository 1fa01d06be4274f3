// The forecast driver of an item: the fit window, the skips, the engine records, the general
// engine call and the storing of its results. The family paths are in
// item_forecast_paths.cpp, the status handling and model update in item_forecast_status.cpp.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "app/core/items/compare_maps.h"
#include "app/core/items/item.h"
#include "app/core/items/item_forecast_run.h"
#include "app/core/items/item_helpers.h"
#include "app/core/items/item_machine_learning.h"
#include "app/core/items/item_queries.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "platform/strings/string_table.h"
#include "vantrel/statistics_api.h"

namespace vantrel {

namespace {

constexpr int kOutlierCorrect = 2;
constexpr const char* kIndexesName = "_INDEXES";

// A set whose trained model or dump is kept from an earlier run.
bool HasTrainedSet(const CItem& item) {
  return item.mlSet != nullptr && (item.mlSet->bModelValid != 0 || !item.mlSet->sModelDump.empty());
}

// A copy of the engine's distribution block for the horizon from `first`, with the weight
// of each horizon step from `weights` (null: none given).
void CopyDistribution(PeriodOutputRecord& out, const sigmavalues& sigma, int first, const std::string& name,
                      const double* weights) {
  out.Clear();
  out.nCount = sigma.nHorizon;
  out.nAux = sigma.bDeclined;
  out.nKind = sigma.eModelType;
  out.dFactor = sigma.dPow;
  out.nValueA = std::bit_cast<std::int64_t>(sigma.dParam1);
  out.nValueB = std::bit_cast<std::int64_t>(sigma.dParam2);
  out.nValueC = std::bit_cast<std::int64_t>(sigma.dParam3);
  out.strName = name;
  if (sigma.pfValue == nullptr || sigma.pfCum == nullptr || sigma.pfOriginal == nullptr) return;
  for (int k = 0; k < sigma.nHorizon; ++k) {
    const auto i = static_cast<std::size_t>(k);
    out.values[first + k] = {sigma.pfValue[i], sigma.pfCum[i], sigma.pfOriginal[i],
                             weights != nullptr ? weights[i] : kMissingValue};
  }
}

} // namespace

std::string ForecastMessage(int id, const std::vector<std::string>& arguments) {
  std::string text = platform::GetResourceString(id);
  std::size_t from = 0;
  for (const std::string& argument : arguments) {
    const auto at = text.find("%s", from);
    if (at == std::string::npos) break;
    text.replace(at, 2, argument);
    from = at + argument.size();
  }
  return text;
}

// --- CItem entry points ---------------------------------------------------------------------

int CItem::Forecast(int itemIndex, int holdout, bool clipToProject, CItem* indexesGroup, double* level,
                    double* trend, double* seasonal, double* extendedSeasonal, bool reportMessages) {
  ItemForecastRun::Arguments arguments;
  arguments.itemIndex = itemIndex;
  arguments.holdout = std::max(holdout, 0);
  arguments.clipToProject = clipToProject;
  arguments.indexesGroup = indexesGroup;
  arguments.level = level;
  arguments.trend = trend;
  arguments.seasonal = seasonal;
  arguments.extendedSeasonal = extendedSeasonal;
  arguments.reportMessages = reportMessages;
  ItemForecastRun run(*this, arguments);
  return run.Run();
}

int CItem::RunForecast(int itemIndex, int fitStart, int holdout, bool clipToProject, CItem* indexesGroup,
                       double* level, double* trend, double* seasonal, double* extendedSeasonal) {
  const int year = nY1;
  const int period = nP1;
  const int perYear = nPpy;
  const int perCycle = nPpc;
  storedPeriodValues.Reset();
  const bool mapped = HasMappedHistory();
  if (mapped) ApplyMappedHistory(fitStart);

  // A comparison copy of a group fits its history with the outlier corrections of its last
  // run in place.
  if (bComparisonCopy && !outlierValues.Read().empty() && bDefined && line.nKind == kLineGroup &&
      HasCompleteCalendar()) {
    CVariable& corrected = Series(kSeriesCorrected);
    for (const auto& [p, value] : outlierValues.Read()) {
      const int index = p - GetOrigin();
      if (index >= nFitOffset && index < nFitOffset + nFitLength && index < corrected.m_nCount)
        corrected.GetData()[index] = value;
    }
  }

  const int result = Forecast(itemIndex, holdout, clipToProject, indexesGroup, level, trend, seasonal,
                              extendedSeasonal, true);
  if (bComparisonCopy) {
    CopyOriginalSeriesToMap(fitStart, compareMaps.Write()[kCompareFitted]);
  } else if (compareMaps.IsSet()) {
    compareMaps.Write()[kCompareFitted].clear();
  }
  if (mapped) {
    CopyOriginalSeriesToMap(fitStart, storedPeriodValues.Write());
    RestoreHistoryAfterMapping(year, period, perYear, perCycle);
  }
  return result;
}

int CItem::GetFitStartPeriod() const {
  EffectiveStartInputs inputs;
  inputs.projectFirstHistoric = pDoc->GetFirstHistoricPeriod();
  inputs.projectLastHistoric = pDoc->GetLastHistoricPeriod();
  inputs.itemStart = GetOrigin();
  inputs.firstMappedHistory = mappedHistory.Read().empty() ? kNoPeriod : mappedHistory.Read().begin()->first;
  inputs.startOption = line.options.nStart > 0 ? line.options.nStart : kNoPeriod;
  inputs.itemLastHistoryClipped = std::min(GetLastPeriod(false), inputs.projectLastHistoric);
  return GetEffectiveStartPeriod(inputs);
}

// --- The run ----------------------------------------------------------------------------------

ItemForecastRun::ItemForecastRun(CItem& item, const Arguments& arguments)
    : item_(item),
      args_(arguments),
      services_(item.pDoc->GetForecastServices()),
      engine_(services_.engine != nullptr ? *services_.engine : LibraryForecastEngine()) {}

const ItemHierarchyQueries* ItemForecastRun::Hierarchy() const { return item_.pDoc->GetHierarchy(); }

int ItemForecastRun::Run() {
  ItemDocumentContext& doc = *item_.pDoc;
  collaborationType_ = doc.GetCollaborationType() != 0;
  collaborationSets_ = !collaborationType_ && doc.GetCollaborationSetCount() > 0;
  item_.RemoveExpiredModifiers(args_.itemIndex);
  item_.ClearOverrides();
  item_.outlierRecords.clear();

  ComputeWindow();
  if (SkipWithoutEngine()) return 0;
  PrepareModelObject();
  BuildRecords();
  Dispatch();
  item_.StoreEngineIndexes(buffers_, fitStart_);
  // A family without its routine has said so; no other method stands in for it.
  if (path_ == Path::Unavailable) return 1;
  StoreDistributionAndSafetyStock();

  int usedSubType = settings_.eModelMode;
  if (requestedSubType_ == 0 && settings_.eModelMode == kExSmConstLevel) usedSubType = 0;
  // After a by-analogy fallback the failure has been reported (or kept quiet) already; what
  // ran is expert selection.
  const int handlerFamily = analogyFellBack_ ? 0 : requestedFamily_;
  const bool answer = item_.HandleForecastStatus(args_.itemIndex, status_, handlerFamily, requestedSubType_,
                                                 settings_.iModelFamily, usedSubType);
  UpdateModel(answer, usedSubType);
  StoreResults();
  Finish();
  return success_ ? 0 : 1;
}

// The fit starts where the hierarchy says (START of the item or an ancestor), never before
// the item's own first stored value, since the engine reads the history from there. With
// clipToProject the holdout counts from the project's end; an item whose history stops
// earlier keeps all of it in the fit.
void ItemForecastRun::ComputeWindow() {
  const ItemHierarchyQueries* hierarchy = Hierarchy();
  int start = -1;
  if (args_.itemIndex >= 0 && hierarchy != nullptr) start = hierarchy->GetFitStartPeriod(args_.itemIndex);
  if (start < 0) start = item_.GetFitStartPeriod();
  fitStart_ = std::max(start, item_.GetOrigin());
  const int itemLast = item_.GetLastPeriod(false);
  fitEnd_ = args_.clipToProject ? std::min(item_.pDoc->GetLastHistoricPeriod() - args_.holdout, itemLast)
                                : itemLast - args_.holdout;
  nLen_ = fitEnd_ - fitStart_ + 1;
  // The engine reads one held-back value per rolling entry after the fit; only values the
  // history really has are handed over.
  rollCount_ = std::clamp(itemLast - fitEnd_, 0, args_.holdout);
}

bool ItemForecastRun::SkipWithoutEngine() {
  if (nLen_ < 0 || (item_.bInactive && args_.holdout > 0)) {
    item_.SetInactive(true);
    return true;
  }
  const optionsex& lineOptions = item_.line.options;
  if (HasNewProductModel(lineOptions) || lineOptions.bComponent != 0) return false;
  if (item_.Options().NewProductsForecasting != 0 && item_.GetHistoryCount(true) == 0) {
    item_.SetFixedForecast(args_.itemIndex, 0.0, 0.0);
    return true;
  }
  if (item_.nFitLength <= 0) {
    item_.SetInactive(true);
    item_.SetNeedsForecast(false, true);
    return true;
  }
  return false;
}

void ItemForecastRun::PrepareModelObject() {
  requestedFamily_ = item_.line.options.GetModelType();
  trainedMachLearnSet_ = HasTrainedSet(item_);
  if (item_.line.pModel != nullptr && item_.line.pModel->GetType() != requestedFamily_) item_.DeleteModel();
  requestedSubType_ =
      (item_.line.pModel != nullptr && requestedFamily_ != 0) ? item_.line.pModel->GetSubType() : 0;
}

void ItemForecastRun::BuildRecords() {
  const ItemHierarchyQueries* hierarchy = Hierarchy();
  const int index = args_.itemIndex;
  const bool inHierarchy = index >= 0 && hierarchy != nullptr;
  request_.itemIndex = index;
  request_.fitStart = fitStart_;
  request_.nLen = nLen_;
  request_.holdout = args_.holdout;
  request_.requestedFamily = requestedFamily_;
  request_.modelMode = requestedSubType_;
  request_.inheritsIndexes = inHierarchy && hierarchy->InheritsIndexes(index);
  request_.indexesGroup = args_.indexesGroup;
  request_.indexesAncestorIndex = inHierarchy ? hierarchy->FindIndexesAncestor(index) : -1;
  if (const auto* smoothing = dynamic_cast<const CModelExSm*>(item_.line.pModel.get()))
    request_.eventXSeas = smoothing->xseasonal;
  request_.withDistribution = collaborationType_ || collaborationSets_;
  item_.FillEngineSettings(settings_, request_);

  const bool group = item_.bDefined && item_.line.nKind == kLineGroup;
  if (settings_.eLogic == 0 || group) {
    item_.stat.FreeOutliers();
    if (item_.IsDefinedEndItem() && item_.mappedHistory.Read().empty())
      item_.CopySeries(kSeriesHistory, kSeriesCorrected);
  } else {
    item_.stat.AllocOutliers(settings_.nMaxIterations);
  }
  EnsureSeriesRoom();
  item_.FillEngineSeries(series_, buffers_, request_);
  series_.pfLevel = args_.level;
  series_.pfTrend = args_.trend;
  series_.pfSeasonal = args_.seasonal;
  series_.pfXIndex = args_.extendedSeasonal;
  _expert expert = item_.expert.Read();
  expert.Reset();
  item_.expert.Write(expert);

  if (trainedMachLearnSet_ && (requestedFamily_ == kModelBase || requestedFamily_ == kModelMachLearn)) {
    item_.mlSet->Reset();
    if (item_.pDoc->DebugKeys()) {
      item_.pDoc->AddMessage(index, 0, "Advisory - resetting ML model for " + item_.line.szName);
      item_.pDoc->AddMessage(index, 0, "   Modifier is: " + item_.GetModifierText(false));
    }
  }
  CopyModelIntoRecords();
  if (request_.withDistribution) item_.pDoc->MarkForecastDistributionsChanged();
  seriesBeforeDispatch_ = series_;
}

// The engine writes up to max(nLen + 2 x holdout, nLen + horizon) values from the fit start
// into every output series and the horizon into the safety stock; the series get at least
// that room, so a window the caller sized differently never lets the engine write outside.
void ItemForecastRun::EnsureSeriesRoom() {
  const int offset = fitStart_ - item_.GetOrigin();
  const int length = std::max(nLen_ + 2 * rollCount_, nLen_ + item_.GetHorizon());
  for (int n = kSeriesCorrected; n < kSeriesCount; ++n) {
    const int needed = n == kSeriesSafetyStock ? item_.GetHorizon() : offset + length;
    CVariable& s = item_.Series(n);
    if (needed > 0 && s.m_nCapacity < needed) s.EnsureSize(needed);
  }
}

void ItemForecastRun::CopyModelIntoRecords() {
  CModel* model = item_.line.pModel.get();
  if (model == nullptr) return;
  if (auto* smoothing = dynamic_cast<CModelExSm*>(model); smoothing && requestedFamily_ == kModelExSm) {
    if (smoothing->GetSubType() != kExSmConstLevel) smoothing->bConstLevel = 0;
    smoothing->StoreToRecord(smoothing_);
  } else if (auto* arima = dynamic_cast<CModelBoxJ*>(model); arima && requestedFamily_ == kModelBoxJ) {
    arima->StoreToRecord(arima_);
    requestedOrders_ = arima_;
    requestedSpecText_ = arima->GetSpecText();
  } else if (auto* average = dynamic_cast<CModelSimple*>(model);
             average && requestedFamily_ == kModelSimple) {
    average->StoreToRecord(average_);
  } else if (auto* curve = dynamic_cast<CModelCurveFit*>(model);
             curve && requestedFamily_ == kModelCurveFit) {
    curve->StoreToRecord(curve_);
  } else if (auto* simple = dynamic_cast<CModelVerySimple*>(model);
             simple && requestedFamily_ == kModelVerySimple) {
    simple->StoreToSettings(settings_);
  }
}

void ItemForecastRun::RunGeneral() {
  path_ = Path::General;
  _expert expert = item_.expert.Read();
  expert.nMLOOSTests = 0;
  if (settings_.iModelFamily == kModelBase) PrepareExpertMachLearn();
  // A kept model's dump is packed between runs; the engine loads the booster from its text.
  if (item_.mlSet != nullptr) UnpackModelDump(*item_.mlSet);
  item_.mlSpace.pSet = item_.mlSet.get();
  item_.rollStats.assign(static_cast<std::size_t>(args_.holdout), rollstat{});
  int rollCount = rollCount_;
  status_ = engine_.Forecast(&series_, &item_.stat, &settings_, &smoothing_, &arima_, &item_.mlSpace,
                             &average_, &discrete_, &croston_, &curve_,
                             item_.rollStats.empty() ? nullptr : item_.rollStats.data(), &rollCount,
                             &item_.smState, &expert);
  item_.expert.Write(expert);
  // The fit sized the event arrays for every trial; the item keeps only what the fit holds.
  item_.smState.ReleaseUnusedEventSlots();
  if (item_.mlSet != nullptr && item_.mlSet->nLenAtFit > 0 && item_.mlSet->dMeanAtFit > 0.0)
    item_.mlSet->sModelItem = item_.line.szName;
  RecomputeUntransformedMoments();
  success_ = status_ == kStatusOk;
}

// With a power transform the engine's mean and deviation describe the transformed data;
// the item shows those of the data itself, over the same fitted values.
void ItemForecastRun::RecomputeUntransformedMoments() {
  if (settings_.dPow == 1.0 || nLen_ <= 0) return;
  const double* values = settings_.eLogic == kOutlierCorrect ? series_.pfYCorrected : series_.pfY;
  if (values == nullptr) return;
  item_.stat.ymean = mean(values, nLen_);
  item_.stat.ysdev = stdev(values, nLen_);
}

void ItemForecastRun::StoreDistributionAndSafetyStock() {
  ItemDocumentContext& doc = *item_.pDoc;
  const int first = doc.GetLastHistoricPeriod() - args_.holdout + 1;
  const optionsex& lineOptions = item_.line.options;
  const bool hasArray = !buffers_.weights.empty();
  const bool weightsGiven = hasArray && lineOptions.bWeights != 0 && !lineOptions.szWeights.empty();
  const bool indexesGiven = hasArray && !weightsGiven && args_.indexesGroup != nullptr;
  const auto nameAndValues = [&](std::size_t from) -> std::pair<std::string, const double*> {
    if (weightsGiven) return {lineOptions.szWeights, buffers_.weights.data() + from};
    if (indexesGiven) return {kIndexesName, buffers_.weights.data() + from};
    return {std::string(), nullptr};
  };
  // An item whose safety stock comes from the child projects keeps the child's record: the
  // parent's own distribution would replace what the child's planner forecast.
  const bool fromChildren =
      item_.UsesChildBaseline() || doc.AllEndDescendantsUseChildBaseline(args_.itemIndex);
  if (collaborationSets_ && !fromChildren) {
    const auto [name, values] = nameAndValues(0);
    CopyDistribution(item_.distributionB.Write(), buffers_.sigma, first, name, values);
  }
  if (collaborationType_) {
    const std::size_t horizonPart = static_cast<std::size_t>(std::max(nLen_, 0));
    auto [name, values] = nameAndValues(horizonPart);
    if (path_ != Path::General) name = hasArray ? lineOptions.szWeights.str() : std::string();
    CopyDistribution(item_.distributionA.Write(), buffers_.sigma, first, name, values);
  }
  if (!collaborationType_ && path_ != Path::Component && services_.computeSafetyStock) {
    const bool own = services_.needsDistributionSafetyStock && services_.needsDistributionSafetyStock(item_);
    if (own || doc.AllNeedDistributionSafetyStock(args_.itemIndex)) {
      services_.computeSafetyStock(item_, args_.itemIndex, args_.holdout, true);
      safetyStockComputed_ = true;
    }
  }
  if (path_ == Path::NewProduct) {
    item_.CopySeries(kSeriesOriginal, kSeriesStatistical);
    item_.CopySeries(kSeriesOriginal, kSeriesBaseline);
    item_.CopySeries(kSeriesOriginal, kSeriesAdjusted);
    item_.bForecastPending = false;
  }
}

void ItemForecastRun::StoreResults() {
  item_.strModelDescription = item_.GetModelDescription();
  buffers_.events = {};
  buffers_.weights = {};
  buffers_.indexes = {};
  const ItemHierarchyQueries* hierarchy = Hierarchy();
  const int index = args_.itemIndex;
  if (index >= 0 && hierarchy != nullptr && hierarchy->IsDiscontinued(index))
    item_.SetFixedForecast(index, 0.0, 0.0);

  int launch = index >= 0 && hierarchy != nullptr ? hierarchy->GetLaunchPeriod(index) : -1;
  if (launch < 0) launch = item_.line.options.nLaunch;
  for (int p = item_.pDoc->GetLastHistoricPeriod() - args_.holdout + 1; p < launch; ++p) {
    if (item_.HasSeriesValue(kSeriesOriginal, p)) item_.SetSeriesValue(kSeriesOriginal, p, 0.0, false);
  }

  if (index == -1) {
    item_.CopySeries(kSeriesOriginal, kSeriesStatistical);
    item_.CopySeries(kSeriesOriginal, kSeriesBaseline);
    item_.CopySeries(kSeriesOriginal, kSeriesAdjusted);
  } else if (safetyStockComputed_ && path_ == Path::General) {
    item_.CopySeries(kSeriesOriginal, kSeriesStatistical);
    item_.CopySeries(kSeriesOriginal, kSeriesAdjusted);
  }
  // The engine leaves absolute limits; the item keeps offsets from the point forecast. The
  // safety-stock routine writes offsets itself, so they are never taken off twice.
  if (safetyStockComputed_) return;
  const CVariable& point = item_.Series(kSeriesOriginal);
  for (const int n : {kSeriesUpperOffset, kSeriesLowerOffset}) {
    CVariable& limit = item_.Series(n);
    const int count = std::min(point.m_nCount, limit.m_nCount);
    for (int i = 0; i < count; ++i) limit.GetData()[i] -= point.GetData()[i];
  }
}

void ItemForecastRun::Finish() {
  if (item_.IsDefinedEndItem()) item_.CollectOutliers();
  // The safety stock holds the horizon's values in a series as long as the forecast; the
  // zeros after them are given up until something writes there (the engine's records no
  // longer point into the series here).
  item_.Series(kSeriesSafetyStock).ReleaseZeroTail();
  // Unless outliers were corrected, the corrected history holds the history's values (then
  // the horizon's): the history reads them from its array instead of keeping a copy.
  item_.Series(kSeriesHistory).ShareFromLonger(item_.Series(kSeriesCorrected));
  item_.SetNeedsForecast(false, true);
  item_.bExportPending = true;
  item_.bHasOverrides = false;
}

} // namespace vantrel
