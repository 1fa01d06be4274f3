// Filling the engine's series and settings records for one forecast run of the item.

#include "app/core/items/item_engine_records.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/item_new_product.h"
#include "app/core/items/model.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/year_index.h"
#include "platform/strings/string_table.h"
#include "vantrel/statistics_api.h"

namespace vantrel {

namespace {

// A weight of zero inside the fitted history cannot be used.
constexpr int kMsgBadWeight = 33268;
constexpr int kOutlierCorrect = 2;

// The helper's history value at the period in base units, or the fallback where it has none.
double HelperHistoryValue(const CItem& helper, int period, double fallback) {
  if (!helper.HasSeriesValue(kSeriesHistory, period)) return fallback;
  double value = fallback;
  return helper.GetSeriesValueInUnits(value, kSeriesHistory, period, true, 0);
}

int Count(std::size_t size) { return static_cast<int>(size); }

} // namespace

int TSeriesArrayLength(const tseries& series, int holdout) { return series.GetArrayLength(holdout); }

bool IsConstantSeries(const double* values, int count) {
  const auto rounded = [](double v) { return std::round(v * 1e6) / 1e6; };
  for (int i = 1; i < count; ++i) {
    if (rounded(values[i]) != rounded(values[0])) return false;
  }
  return true;
}

void CItem::FillEngineSettings(settingsex& out, const EngineRunRequest& request) const {
  const _inivalex& o = Options();
  const optionsex& lineOptions = line.options;
  out = settingsex{};
  out.iModelFamily = request.requestedFamily;
  out.eModelMode = request.modelMode;
  out.bCrostonUseNormal = o.UseCrostonNormal;
  out.bExSmUseDoubleIndex = o.ExSmUseDoubleIndex;
  out.bExSmNormalizeComps = o.ExSmNormalizeComps;
  out.nZeroDemandThreshold = IsDefinedEndItem() ? o.ZeroDemandThreshold : -1;
  out.bExpTryMachLearn =
      ((lineOptions.bMachLearnExpert != 0 || o.ExpTryMachLearn != 0) && request.itemIndex >= 0) ? 1 : 0;
  out.bEnhancedExpertHoldout = o.EnhancedExpertHoldout;
  out.bExpOOSCroston = o.ExpOOSCroston;
  out.eDefaultXSeas = (lineOptions.bEvents != 0 && request.eventXSeas >= 0) ? request.eventXSeas : 3;

  OutlierOptions outliers;
  GetOutlierSettings(outliers);
  out.eLogic = outliers.Logic;
  out.nMaxIterations = outliers.MaxIterations;
  out.dSigmaThreshold = outliers.SigmaThreshold;
  out.nDisableCorrForInitial = outliers.DisableCorrForInitial;
  out.nDisableCorrForFinal = outliers.DisableCorrForFinal;
  out.nSetHistZeroFiniteThresh = outliers.SetHistZeroFiniteThresh;
  out.nSetHistZeroTotalThresh = outliers.SetHistZeroTotalThresh;
  // Outlier logic is pointless (or harmful) where the history cannot show an outlier or
  // where the indexes come from above.
  const bool constant =
      (out.eLogic == 1 || out.eLogic == 2) && request.nLen >= 2 &&
      IsConstantSeries(Series(kSeriesHistory).GetData() + (request.fitStart - GetOrigin()), request.nLen);
  if ((request.itemIndex >= 0 && request.inheritsIndexes) || request.nLen < 2 || constant ||
      (bDefined && line.nKind == kLineGroup)) {
    out.eLogic = 0;
  }

  out.nSma = lineOptions.nSma;
  if (out.nSma == 0 && request.nLen <= 4) out.nSma = request.nLen;
  out.bNegative = o.NegativeForecasts;
  out.szExsm[0] = lineOptions.szExsm[0];
  out.szExsm[1] = lineOptions.szExsm[1];
  out.szExsm[2] = '\0';
  out.bConst = lineOptions.bConst;
  out.bManualTransform = lineOptions.bManualTransform;
  out.dPow = lineOptions.dPow;
  out.dLowerPercentile = GetLowerPercentile();
  out.dUpperPercentile = GetUpperPercentile();
  out.bQuick = o.QuickMode;
  out.bExpTryConstLevel = o.ExpTryConstLevel;

  if (lineOptions.nFixedAfter == kNoPeriod) {
    out.nFixedAfter = -1;
  } else {
    out.nFixedAfter = std::max(0, lineOptions.nFixedAfter - GetFirstForecastPeriod() + 1);
    out.dFixedValue = lineOptions.dFixedValue;
  }

  if (request.requestedFamily != 0) {
    out.eSeasSimp = lineOptions.eSeasSimp;
    if (out.eSeasSimp != kSeasSimpNone) out.nSeasSimpBucketSize = lineOptions.nSeasSimpBucketSize;
  } else if (!CanUseSeasonalSimplification(request.holdout, true)) {
    out.eSeasSimp = kSeasSimpNone;
  } else {
    out.eSeasSimp = o.UseSeasSimp != 0 ? 0 : kSeasSimpNone;
  }
  if (const auto* simple = dynamic_cast<const CModelVerySimple*>(line.pModel.get()))
    simple->StoreToSettings(out);
}

void CItem::FillEngineSeries(tseries& out, EngineRunBuffers& buffers, const EngineRunRequest& request) {
  out = tseries{};
  const int start = request.fitStart;
  out.nLen = request.nLen;
  out.nHorizon = GetHorizon();
  out.nPpc = nPpc;
  const bool correctedGroupInput =
      bDefined && line.nKind == kLineGroup && pDoc->GetOutlierMode() == kOutlierCorrect;
  out.pfY = GetSeriesAt(correctedGroupInput ? kSeriesCorrected : kSeriesHistory, start);

  const optionsex& lineOptions = line.options;
  const std::size_t span = static_cast<std::size_t>(std::max(0, out.nLen + out.nHorizon));
  buffers.events.clear();
  if (lineOptions.bEvents != 0 && !lineOptions.szEvents.empty()) {
    if (const CItem* schedule = pDoc->FindHelperItem(lineOptions.szEvents)) {
      buffers.events.resize(span);
      for (int j = 0; j < Count(span); ++j)
        buffers.events[static_cast<std::size_t>(j)] = HelperHistoryValue(*schedule, start + j, 0.0);
      out.pfEvents = buffers.events.data();
    }
  }

  buffers.weights.clear();
  if (lineOptions.bWeights != 0 && !lineOptions.szWeights.empty()) {
    if (const CItem* weights = pDoc->FindHelperItem(lineOptions.szWeights)) {
      buffers.weights.resize(span);
      bool zeroInFit = false;
      for (int j = 0; j < Count(span); ++j) {
        const double value = HelperHistoryValue(*weights, start + j, 1.0);
        buffers.weights[static_cast<std::size_t>(j)] = value;
        zeroInFit = zeroInFit || (j < out.nLen && value == 0.0);
      }
      if (zeroInFit) {
        buffers.weights.clear();
        pDoc->AddMessage(request.itemIndex, kMsgBadWeight, platform::GetResourceString(kMsgBadWeight));
      } else {
        out.pfWeight = buffers.weights.data();
      }
    }
  } else if (request.indexesGroup != nullptr) {
    const CItem& group = *request.indexesGroup;
    const bool seasonal = group.HasSeasonalExSmModel();
    buffers.weights.assign(span, 0.0);
    if (seasonal) {
      for (int j = 0; j < Count(span); ++j)
        buffers.weights[static_cast<std::size_t>(j)] =
            group.GetSeasonalIndex(request.indexesAncestorIndex, start + j);
    }
    out.pfWeight = buffers.weights.data();
  }

  FillAnalogValues(out, buffers.analog);

  out.pfPoint = GetSeriesAt(kSeriesOriginal, start);
  out.pfUpper = GetSeriesAt(kSeriesUpperOffset, start);
  out.pfLower = GetSeriesAt(kSeriesLowerOffset, start);
  out.pfStock = Series(kSeriesSafetyStock).GetData();
  out.pfYCorrected = GetSeriesAt(kSeriesCorrected, start);
  const CVariable& indexes = Series(kSeriesSeasonalIndexes);
  const int offset = start - GetOrigin();
  const int room = std::max(indexes.m_nCapacity - offset, 0);
  buffers.indexes.assign(static_cast<std::size_t>(std::max(room, out.nLen)), 0.0);
  if (room > 0) std::copy_n(indexes.Values() + offset, room, buffers.indexes.begin());
  std::fill_n(buffers.indexes.begin(), std::max(0, out.nLen), 0.0);
  out.pfIndex = buffers.indexes.data();

  out.nPpy = nPpy;
  if (nPpy > 0) {
    std::tie(out.nY1, out.nP1) = YearAndPeriod(start, nPpy);
  }

  rollStats.assign(static_cast<std::size_t>(std::max(0, request.holdout)), rollstat{});
  InitRollingEval(rollStats.data(), Count(rollStats.size()));

  if (request.withDistribution) {
    buffers.sigma.Alloc(out.nHorizon);
    out.pSigma = &buffers.sigma;
  }
}

void CItem::StoreEngineIndexes(const EngineRunBuffers& buffers, int fitStart) {
  CVariable& indexes = Series(kSeriesSeasonalIndexes);
  const int offset = fitStart - GetOrigin();
  const int room = std::min(static_cast<int>(buffers.indexes.size()), indexes.m_nCapacity - offset);
  if (offset < 0 || room <= 0) return;
  indexes.StoreRange(offset, buffers.indexes.data(), room);
}

void CItem::FillAnalogValues(tseries& out, std::vector<double>& analog) {
  analog.clear();
  auto* model = dynamic_cast<CModelByAnalogy*>(line.pModel.get());
  if (model == nullptr || model->szAnalog.empty()) return;
  const CItem* helper = FindAnalogItem(*this, *model);
  // Without a total of its own the analog can only be scaled to the item's history.
  if (helper == nullptr || (model->dTotal == kMissingValue && !HasHistorySpan(true))) return;
  const int offset = GetAnalogSeasonOffset(*this, *model);
  int count = helper->GetHistoryCount(false) - offset;
  if (count < 1) {
    model->nAnalogLen = 0;
    return;
  }
  count = std::min(count, std::max(out.nLen + out.nHorizon, model->nPeriods));
  analog.resize(static_cast<std::size_t>(count));
  const int first = helper->GetOrigin() + offset;
  for (int j = 0; j < count; ++j) {
    const int period = first + j;
    analog[static_cast<std::size_t>(j)] = helper->HasSeriesValue(kSeriesHistory, period)
                                              ? helper->GetSeriesValue(kSeriesHistory, period, true)
                                              : 0.0;
  }
  model->nAnalogLen = count;
  out.pfAnalog = analog.data();
}

} // namespace vantrel
