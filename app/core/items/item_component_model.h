#pragma once

// An item's component model (item_component_model.cpp): the base smoothing model fitted on
// a working copy, the seasonal factors, and the component forecast projected from the
// definition's numbers. They work on the item's public state; the records are in
// item_analysis.h.

#include <map>
#include <string>

#include "app/core/items/item_analysis.h"
#include "app/core/items/period_map.h"
#include "vantrel/model_records.h"
#include "vantrel/series_records.h"

namespace vantrel {

class CItem;
struct CompModelDef;

// Fits the automatic (or, with run.reuse, the given) smoothing model on a working copy.
bool FitComponentBaseModel(const CItem& item, const ComponentRun& run, ComponentModelOutputs& out,
                           stdstat& stats, exsm& smoothing, smstate& state, const std::string& eventHelper,
                           int eventMode, std::map<double, double>& eventIndices);
// Derives the definition's numbers and projects the component forecast; true when the
// forecast was built and every requested target was reached.
bool ForecastComponentModel(const CItem& item, const ComponentRun& run, CompModelDef& def, stdstat& stats,
                            exsm& smoothing, smstate& state, ComponentModelOutputs& out);
bool ProjectComponentForecast(const CItem& item, int holdout, CompModelDef& def,
                              const PeriodMap& eventByPeriod, PeriodMap& forecast,
                              const PeriodMap& seasonalByPosition, PeriodMap* levelPath);
// One cycle of seasonal factors from the first forecast period on.
PeriodMap GetSeasonalFactors(const CItem& item, int itemIndex, const exsm& smoothing, const smstate& state);

} // namespace vantrel
