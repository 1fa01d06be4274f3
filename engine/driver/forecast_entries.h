// The forecast entry points as C++ functions over a family table, so tests can run them
// with fake families; the exported C functions call them with the library's own families.
#pragma once

#include "engine/driver/forecast_families.h"
#include "vantrel/forecast_api.h"

namespace vantrel {

struct ForecastRecords {
  tseries* series = nullptr;
  stdstat* stats = nullptr;
  settingsex* settings = nullptr;
  exsm* smoothing = nullptr;
  boxj* arima = nullptr;
  _sma* average = nullptr;
  _dscr* discrete = nullptr;
  crostonstats* croston = nullptr;
  curvefitting* curve = nullptr;
  rollstat* rolling = nullptr;
  int* rollCount = nullptr;
  smstate* smState = nullptr;
  _expert* expert = nullptr;
};

// Services of other engine parts that the entry points call; absent ones are skipped
// (the machine-learning stage) or fail with VNT_EXPERT_NO_FAMILY (curve fitting).
struct EntryServices {
  std::function<void(MACHLEARNSPACE&, RunContext&, const ForecastRecords&)> machineLearningExpertStage;
  std::function<int(RunContext&, tseries*, stdstat*, settingsex*, curvefitting*)> curveFit;
};

const EntryServices& DefaultEntryServices();

// The machine-learning stage of expert selection (engine/ml) over the entry's records.
void RunMachineLearningExpertStage(MACHLEARNSPACE& space, RunContext& context,
                                   const ForecastRecords& records);

int Forecast7(const ForecastRecords& records, MACHLEARNSPACE* space, const ForecastFamilies& families,
              const EntryServices& services);
int ForecastEx(const ForecastRecords& records, ForecastBounds* bounds, const ForecastFamilies& families,
               const EntryServices& services);
int ForecastShort(const ForecastRecords& records, const ForecastFamilies& families);

} // namespace vantrel
