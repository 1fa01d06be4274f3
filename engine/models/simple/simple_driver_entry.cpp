/*
 * Repacks the driver's family call into the call record of the simple fits, whose outputs go
 * straight into the arrays of the series.
 */
#include "engine/models/simple/simple_driver_entry.h"

#include "engine/models/simple/simple_family.h"

namespace vantrel {

namespace {

SimpleFamilyCall MakeSimpleCall(const FamilyCall& family) {
  const tseries& series = *family.series;
  SimpleFamilyCall call;
  call.history = family.history;
  call.pfPoint = series.pfPoint;
  call.pfUpper = series.pfUpper;
  call.pfLower = series.pfLower;
  call.pfStock = series.pfStock;
  call.nLen = family.nLen;
  call.nEnd = family.end;
  call.ppc = series.nPpc;
  call.holdout = family.rollingCount;
  // The transform is dereferenced here and so must be set, while rolling is handed on as it is.
  call.transform = *family.transform;
  call.rolling = family.rolling;
  return call;
}

} // namespace

int RunMovingAverageFamily(RunContext& context, const FamilyCall& family, _sma& average, int /*mode*/) {
  return FitMovingAverage(context, &average.nTerms, MakeSimpleCall(family));
}

void RunSimpleMethodFamily(RunContext& context, const FamilyCall& family) {
  FitSimpleMethod(context, family.stats, MakeSimpleCall(family));
}

} // namespace vantrel
