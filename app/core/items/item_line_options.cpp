// Line options the item sets for the planner (event schedule, weight series) and the trend
// and seasonality of its model in words.

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/model.h"
#include "app/core/items/model_definitions.h"
#include "app/core/items/model_exsm.h"
#include "app/core/series/variable.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr int kIdsWordNone = 33642;
constexpr int kIdsTrendDamped = 33411;
constexpr int kIdsTrendCurved = 34208;
constexpr int kIdsSeasonalMultiplicative = 33631;
constexpr int kIdsSeasonalAdditive = 33313;
// The weight series does not exist or has a zero in the item's history.
constexpr int kMsgBadWeight = 33268;

std::string Text(int id) { return platform::GetResourceString(id); }

std::string ComponentTrendText(const CompModelDef* definition, double stateTrend) {
  if (definition == nullptr) return {};
  const int kind = definition->TrendType;
  if (kind == 0 || stateTrend == 0.0) return Text(kIdsWordNone);
  if (kind == 1 || kind == 2) return Text(platform::kIdsCurveLinear);
  if (kind == 3 || kind == 4) return Text(kIdsTrendCurved);
  return {};
}

std::string SmoothingTrendText(int trendCode) {
  switch (trendCode) {
    case 1:
      return Text(platform::kIdsCurveLinear);
    case 2:
      return Text(kIdsTrendDamped);
    case 3:
      return Text(platform::kIdsCurveExponential);
    default:
      return Text(platform::kIdsWordYes);
  }
}

} // namespace

std::string CItem::GetTrendDescription() const {
  const CModel* model = line.pModel.get();
  if (model == nullptr) return {};
  switch (model->GetType()) {
    case kModelComponent:
      return ComponentTrendText(GetComponentModelDef(), smState.trend);
    case kModelMachLearn:
      return "NA";
    default:
      break;
  }
  if (!model->HasTrend()) return Text(kIdsWordNone);
  if (model->GetType() != kModelExSm) return Text(platform::kIdsWordYes);
  return SmoothingTrendText(static_cast<const CModelExSm*>(model)->trend);
}

std::string CItem::GetSeasonalityDescription() const {
  const CModel* model = line.pModel.get();
  if (model == nullptr) return {};
  switch (model->GetType()) {
    case kModelComponent: {
      const CompModelDef* definition = GetComponentModelDef();
      return Text(definition != nullptr && definition->SeasIndices != 0 ? platform::kIdsWordYes
                                                                        : kIdsWordNone);
    }
    case kModelMachLearn:
      return "NA";
    default:
      break;
  }
  if (!model->HasSeasonality()) return Text(kIdsWordNone);
  if (model->GetType() != kModelExSm) return Text(platform::kIdsWordYes);
  return Text(model->IsMultiplicative() ? kIdsSeasonalMultiplicative : kIdsSeasonalAdditive);
}

int CItem::ReparseAfterOptionChange() {
  const bool changed = line.Normalize();
  const int result = line.Parse();
  if (changed) SetNeedsForecast(true, true);
  return result;
}

// Events go with expert selection, exponential smoothing and machine learning only, so any
// other model choice is dropped first.
int CItem::SetEventSchedule(const std::string& name) {
  const auto takesEvents = [](int type) {
    return type == kModelBase || type == kModelExSm || type == kModelMachLearn;
  };
  if (!takesEvents(line.options.GetModelType())) line.options.ResetModelOptions();
  if (line.pModel != nullptr && line.pModel->GetType() != kModelExSm &&
      line.pModel->GetType() != kModelMachLearn) {
    line.ClearModel();
  }
  line.options.szEvents = name;
  line.options.bEvents = name.empty() ? 0 : 1;
  return ReparseAfterOptionChange();
}

// A weight of 0 would remove a period from the fit, so a series with a zero anywhere in the
// item's history is refused.
int CItem::SetWeightVariable(const std::string& name) {
  const CItem* weights = pDoc->FindHelperItem(name);
  if (weights == nullptr) return kMsgBadWeight;
  const int first = GetOrigin();
  for (int p = first; p < first + Series(kSeriesHistory).m_nCount; ++p) {
    if (weights->HasSeriesValue(kSeriesHistory, p) &&
        weights->GetSeriesValue(kSeriesHistory, p, true) == 0.0) {
      return kMsgBadWeight;
    }
  }
  line.options.szWeights = name;
  line.options.bWeights = 1;
  return ReparseAfterOptionChange();
}

} // namespace vantrel
