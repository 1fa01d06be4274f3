// The family paths of an item's forecast run: dynamic regression, the new-product models,
// the component model and the preparation of machine learning. Every path that cannot fit
// its model falls back to expert selection within the same call.

#include <algorithm>
#include <memory>

#include "app/core/items/item.h"
#include "app/core/items/item_forecast_run.h"
#include "app/core/items/item_helpers.h"
#include "app/core/settings/inival.h"

namespace vantrel {

namespace {

double ValueOr(const std::map<int, double>& values, int period, double fallback) {
  const auto found = values.find(period);
  return found == values.end() ? fallback : found->second;
}

} // namespace

void ItemForecastRun::Dispatch() {
  switch (requestedFamily_) {
    case kModelDynRegr:
      RunDynamicRegression();
      break;
    case kModelByAnalogy:
      RunByAnalogy();
      break;
    case kModelBass:
      RunBass();
      break;
    case kModelComponent:
      RunComponent();
      return;
    case kModelMachLearn:
      PrepareMachLearnPath();
      break;
    default:
      break;
  }
  if (path_ == Path::General) RunGeneral();
}

void ItemForecastRun::RunDynamicRegression() {
  if (!services_.runDynamicRegression) {
    RefuseUnavailable("dynamic regression");
    return;
  }
  status_ = services_.runDynamicRegression(item_, Window(), series_, settings_);
  if (status_ == kStatusOk) {
    success_ = true;
    path_ = Path::DynRegr;
    return;
  }
  requestedFamily_ = kModelBase;
  settings_.iModelFamily = kModelBase;
  series_ = seriesBeforeDispatch_;
}

void ItemForecastRun::RunByAnalogy() {
  auto* model = dynamic_cast<CModelByAnalogy*>(item_.line.pModel.get());
  status_ = kStatusNoAnalogData;
  if (model != nullptr) {
    model->bFitted = 0;
    ClearByAnalogyWork(*model);
    analog_.clear();
    if (services_.prepareAnalogValues) services_.prepareAnalogValues(item_, *model, series_, analog_);
    if (!analog_.empty()) {
      const int history = item_.GetHistoryCount(true);
      if (model->bValueGiven == 0) model->dTotal = kMissingValue;
      if (model->bHorizonGiven == 0) model->nPeriods = history + item_.GetHorizon();
      model->nOffset = -nLen_;
      const int launch = model->GetStartPeriodIndex();
      if (model->bStartGiven != 0 && launch > 0 && history == 0)
        model->nOffset = launch - item_.GetFirstForecastPeriod();
      model->nAnalogLen = static_cast<int>(analog_.size());
      series_.pfAnalog = analog_.data();
      status_ =
          engine_.ForecastNewProduct(&series_, &item_.stat, &settings_, model, nullptr, nullptr, nullptr);
    }
    if (status_ == kStatusOk && settings_.iModelFamily == kModelByAnalogy && model->bFitted != 0) {
      success_ = true;
      path_ = Path::NewProduct;
      return;
    }
  }
  if (args_.reportMessages) {
    AddMessage(kMsgModelCannotBeFitted,
               {model != nullptr ? model->GetModifierText() : std::string("\\ANALOG"), item_.line.szName});
  }
  item_.line.ClearModel();
  settings_.iModelFamily = kModelBase;
  analogyFellBack_ = true;
}

void ItemForecastRun::RunBass() {
  auto* model = dynamic_cast<CModelBassDiffusion*>(item_.line.pModel.get());
  status_ = model != nullptr ? engine_.ForecastNewProduct(&series_, &item_.stat, &settings_, nullptr, model,
                                                          nullptr, nullptr)
                             : kStatusNoAnalogData;
  if (status_ == kStatusOk) {
    success_ = true;
    path_ = Path::NewProduct;
    return;
  }
  settings_.iModelFamily = kModelBase;
}

// The component model runs outside the engine; it always counts as a success, with a zero
// or fixed horizon when it cannot forecast.
void ItemForecastRun::RunComponent() {
  path_ = Path::Component;
  const CModelComponent* model = item_.GetComponentModel();
  const CompModelDef* definition = item_.GetComponentModelDef();
  if (model == nullptr || definition == nullptr || !services_.computeComponent) {
    item_.SetFixedForecast(args_.itemIndex, 0.0, 0.0);
  } else {
    RollingEvalRecord rolling;
    rolling.Init(args_.holdout);
    if (args_.holdout > 0) RollComponent(*definition, rolling);
    ComponentRunResult result;
    services_.computeComponent(item_, args_.itemIndex, *definition, {args_.holdout, false}, result);
    WriteComponentResults(result);
  }
  status_ = kStatusOk;
  success_ = true;
  if (item_.line.pModel != nullptr) item_.line.pModel->SetPower(settings_.dPow);
}

// Rolling evaluation of the component model: for j = 1 .. holdout the last j history
// periods are held back and every lead time k < j with an actual value is scored against
// the naive forecast (the last value before the held-back ones).
void ItemForecastRun::RollComponent(const CompModelDef& definition, RollingEvalRecord& rolling) {
  ComponentRunResult first;
  services_.computeComponent(item_, args_.itemIndex, definition, {args_.holdout, false}, first);
  rolling.Reset();
  const int last = std::min(item_.GetLastPeriod(false), item_.pDoc->GetLastHistoricPeriod());
  for (int j = 1; j <= args_.holdout; ++j) {
    ComponentRunResult run;
    services_.computeComponent(item_, args_.itemIndex, definition, {j, true}, run);
    const int naivePeriod = last - j;
    if (!item_.HasSeriesValue(kSeriesHistory, naivePeriod)) continue;
    const double naive = item_.GetSeriesValue(kSeriesHistory, naivePeriod, true);
    for (int k = 0; k < j; ++k) {
      const int p = last - j + 1 + k;
      if (!item_.HasSeriesValue(kSeriesHistory, p)) continue;
      const double actual = item_.GetSeriesValue(kSeriesHistory, p, true);
      const double forecast = ValueOr(run.forecast, p, 0.0);
      const double lower = run.lowerOffset.contains(p) ? forecast + run.lowerOffset.at(p) : 0.0;
      const double upper = run.upperOffset.contains(p) ? forecast + run.upperOffset.at(p) : 0.0;
      UpdateRollingEvalThunk(rolling, actual, forecast, naive, lower, upper, k);
    }
  }
  item_.rollStats.assign(rolling.Entries(), rolling.Entries() + rolling.Count());
}

// Fitted values and absolute limits (the driver turns them into offsets when it stores the
// run), then the horizon up to FIXEDAFT and the fixed value after it.
void ItemForecastRun::WriteComponentResults(const ComponentRunResult& result) {
  const int firstForecast = item_.GetFirstForecastPeriod();
  for (int p = fitStart_; p < firstForecast; ++p) {
    const bool fitted = result.fitted.contains(p);
    const double value = ValueOr(result.fitted, p, 0.0);
    const double lower = fitted && result.lowerOffset.contains(p) ? value + result.lowerOffset.at(p) : 0.0;
    const double upper = fitted && result.upperOffset.contains(p) ? value + result.upperOffset.at(p) : 0.0;
    item_.SetSeriesValue(kSeriesOriginal, p, value, true);
    item_.SetSeriesValue(kSeriesLowerOffset, p, lower, true);
    item_.SetSeriesValue(kSeriesUpperOffset, p, upper, true);
  }
  if (!result.succeeded) {
    item_.SetFixedForecast(args_.itemIndex, result.fixedStart, result.fixedStep);
    return;
  }
  const optionsex& lineOptions = item_.line.options;
  const int fixedAfter = lineOptions.nFixedAfter;
  const auto store = [&](int p, double point, double lower, double upper, double stock) {
    item_.SetSeriesValue(kSeriesOriginal, p, point, false);
    item_.SetSeriesValue(kSeriesLowerOffset, p, lower, false);
    item_.SetSeriesValue(kSeriesUpperOffset, p, upper, false);
    item_.SetSafetyStockAt(p, stock);
  };
  for (int p = firstForecast; p <= item_.GetLastPeriod(true); ++p) {
    if (fixedAfter != kNoPeriod && p > fixedAfter) {
      store(p, lineOptions.dFixedValue, lineOptions.dFixedValue, lineOptions.dFixedValue, 0.0);
    } else if (result.forecast.contains(p)) {
      const double f = result.forecast.at(p);
      store(p, f, f + ValueOr(result.lowerOffset, p, 0.0), f + ValueOr(result.upperOffset, p, 0.0),
            ValueOr(result.safetyStock, p, 0.0));
    } else if (item_.HasSeriesValue(kSeriesOriginal, p)) {
      store(p, 0.0, 0.0, 0.0, 0.0);
    }
  }
}

// A requested machine-learning model gets its set (and a model object when the switch is on
// and it has none) before the engine call.
void ItemForecastRun::PrepareMachLearnPath() {
  if (item_.mlSet == nullptr) {
    item_.mlSet = std::make_unique<MACHLEARNSET>();
    item_.pDoc->MarkMachLearnModelsChanged();
  }
  item_.mlSpace.pSet = item_.mlSet.get();
  if (settings_.bExpTryMachLearn != 0 && item_.GetMachLearnModel() == nullptr)
    item_.line.SetModel(std::make_unique<CModelMachLearn>());
  if (!services_.prepareMachLearn) {
    RefuseUnavailable("machine learning");
    return;
  }
  services_.prepareMachLearn(item_, Window(), settings_);
}

ItemRunWindow ItemForecastRun::Window() const { return {args_.itemIndex, fitStart_, nLen_, args_.holdout}; }

// A family the item asks for that this program cannot run: the item is not forecast, and
// says so, rather than getting another method that nobody asked for.
void ItemForecastRun::RefuseUnavailable(const std::string& family) {
  path_ = Path::Unavailable;
  status_ = kStatusServiceUnavailable;
  success_ = false;
  item_.pDoc->AddMessage(args_.itemIndex, 0,
                         "Error - " + item_.line.szName + " asks for " + family +
                             ", which is not available: the item is not forecast.");
}

// Expert selection tries machine learning only where the hierarchy allows it: with
// EnablePrefHierLevel 1 not on a group that neither carries nor inherits TOPDOWN, with
// another non-zero value not below the top-down level, and never below it while the
// hierarchy-level switch is on.
void ItemForecastRun::PrepareExpertMachLearn() {
  const ItemHierarchyQueries* hierarchy = Hierarchy();
  const int index = args_.itemIndex;
  const bool inHierarchy = index >= 0 && hierarchy != nullptr;
  const _inivalex& options = item_.Options();
  if (options.EnablePrefHierLevel == 1) {
    const bool group = item_.bDefined && item_.line.nKind == kLineGroup;
    const bool topDown = item_.GetTopDown() || (inHierarchy && hierarchy->InheritsTopDown(index));
    if (group && !topDown) settings_.bExpTryMachLearn = 0;
  } else if (options.EnablePrefHierLevel != 0 && inHierarchy && hierarchy->IsBelowTopDownLevel(index)) {
    settings_.bExpTryMachLearn = 0;
  }
  if (options.MachLearnHierLevelSwitch != 0 && inHierarchy && hierarchy->IsBelowTopDownLevel(index))
    settings_.bExpTryMachLearn = 0;
  if (settings_.bExpTryMachLearn == 0) return;

  if (item_.mlSet == nullptr) {
    item_.mlSet = std::make_unique<MACHLEARNSET>();
    item_.pDoc->MarkMachLearnModelsChanged();
  } else if (!services_.needsMachLearnRetrain ||
             services_.needsMachLearnRetrain(item_, series_.pfY, nLen_, settings_.iModelFamily)) {
    item_.mlSet->Reset();
    item_.pDoc->MarkMachLearnModelsChanged();
  }
  if (services_.applyMachLearnTuning) services_.applyMachLearnTuning(item_, *item_.mlSet);
}

} // namespace vantrel
