#include "engine/driver/forecast_families.h"

#include "engine/models/croston/croston.h"
#include "engine/models/discrete/discrete.h"

namespace vantrel {

namespace {

int RunDiscreteFamily(RunContext& context, const FamilyCall& call, _dscr& model, int mode) {
  tseries& s = *call.series;
  return FitDiscrete(context, model, mode, call.history, s.pfPoint, s.pfUpper, s.pfLower, s.pfStock,
                     call.nLen, call.end, call.periodsPerCycle, call.periodsPerCycle, call.rollingCount,
                     *call.transform, call.rolling);
}

int RunCrostonFamily(RunContext& context, const FamilyCall& call, crostonstats* model, int mode) {
  // Without a caller's record (the shared context) the family writes into a private one.
  crostonstats privateModel;
  crostonstats& record = model != nullptr ? *model : privateModel;
  tseries& s = *call.series;
  return FitCroston(context, record, mode, call.history, s.pfPoint, s.pfUpper, s.pfLower, s.pfStock,
                    call.nLen, call.end, call.periodsPerCycle, call.periodsPerCycle, call.rollingCount,
                    *call.transform, call.rolling);
}

} // namespace

const ForecastFamilies& DefaultForecastFamilies() {
  // Families join this table as they are built into the library.
  static const ForecastFamilies families = [] {
    ForecastFamilies table;
    table.discrete = RunDiscreteFamily;
    table.croston = RunCrostonFamily;
    return table;
  }();
  return families;
}

} // namespace vantrel
