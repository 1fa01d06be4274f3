// The smoothing family as the forecast driver calls it.
#include "engine/models/smoothing/smoothing_driver_entry.h"

#include <algorithm>

#include "engine/models/smoothing/smoothing_search.h"

namespace vantrel {

// Both family.series and family.transform are dereferenced unchecked, so the driver must set them;
// the events and the context's smoothing state may be null. The result of FitExpSmoothing is
// passed on unchanged.
int RunSmoothingFamily(RunContext& context, const FamilyCall& family, exsm& model, int mode) {
  const tseries& series = *family.series;
  SmoothingCall call;
  call.mode = mode;
  call.stats = family.stats;
  call.history = family.history;
  call.events = family.events;
  call.eventCount = family.end;
  // The bucket series of seasonal simplification covers the rolling hold-out as well.
  const smstate* state = context.pSmState;
  // The pointers are compared, not the values: only the state's own bucket array takes the longer
  // count. With nEvents 30 and end 24 the call gets 30 events, while a caller's array stays at 24.
  if (state != nullptr && family.events != nullptr && family.events == state->fEvents &&
      state->bSSEvents != 0) {
    call.eventCount = std::max(state->nEvents, family.end);
  }
  // The list is positional, so its order must follow the members of outputs.
  call.outputs = {series.pfPoint, series.pfLevel, series.pfTrend, series.pfSeasonal, series.pfXIndex,
                  series.pfLower, series.pfUpper, series.pfIndex, series.pfStock};
  call.len = family.nLen;
  call.end = family.end;
  call.nPpy = series.nPpy;
  call.ppc = family.periodsPerCycle;
  call.holdout = family.rollingCount;
  call.transform = *family.transform;
  call.rolling = family.rolling;
  return FitExpSmoothing(context, model, call);
}

} // namespace vantrel
