#include "app/core/items/item_component_estimates.h"

#include "app/core/items/component_model.h"
#include "app/core/items/item.h"
#include "app/core/items/item_analysis.h"
#include "app/core/items/item_component_model.h"
#include "app/core/items/quiet_messages.h"

namespace vantrel {

ComponentEstimates BuildExpertModels(const CItem& item, int itemIndex, int holdout,
                                     const std::string& eventSchedule, int eventForm) {
  ComponentEstimates estimates;
  // The base fit as the component model's forecast makes it: on the item's own history
  // (the forecast's run does not hand it the mapped history), reporting nothing.
  const QuietMessages quiet;
  ComponentRun run;
  run.itemIndex = itemIndex;
  run.holdout = holdout;
  ComponentModelOutputs out;
  stdstat stats;
  exsm smoothing;
  smstate state;
  std::map<double, double> events;
  estimates.fitted =
      FitComponentBaseModel(item, run, out, stats, smoothing, state, eventSchedule, eventForm, events);
  if (!estimates.fitted) return estimates;
  estimates.level = state.level;
  estimates.trend = state.trend;
  for (const auto& [period, factor] : out.seasonalFactors) {
    estimates.seasonal[CyclePosition(period, item.nPpc)] = factor;
  }
  estimates.events = std::move(events);
  return estimates;
}

} // namespace vantrel
