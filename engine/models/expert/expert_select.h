// Expert selection: the rule analysis settles the family where the data leave no choice;
// otherwise an out-of-sample contest fits the candidate families on the history less a
// holdout, forecasts the holdout from rolling origins and ranks them by their mean absolute
// error. Every finding goes into the run's expert record.
#pragma once

#include <functional>

#include "engine/models/family.h"
#include "engine/run_context.h"
#include "engine/transform_spec.h"
#include "vantrel/expert_record.h"
#include "vantrel/model_records.h"
#include "vantrel/series_records.h"

namespace vantrel {

// The candidate fitters. Each fits on the contest's FamilyFit: history[0 .. nLen-1] then the
// holdout (rollingCount values), forecasting the holdout from rolling origins up to end into
// the contest's own scratch outputs, so the caller's series outputs stay as they were; the
// rolling entries are cleared by the caller. Smoothing fits in fit.mode (6 automatic search,
// 4 constant level). Each returns 0 when a model was fitted. An empty fitter leaves its
// family out of every contest.
struct ExpertFitters {
  std::function<int(RunContext&, crostonstats&, const FamilyFit&)> croston;
  std::function<int(RunContext&, _dscr&, const FamilyFit&)> discrete;
  std::function<int(RunContext&, boxj&, const FamilyFit&)> boxJenkins;
  std::function<int(RunContext&, exsm&, const FamilyFit&, bool tryConstLevel)> smoothing;
};

// The fitters of the families built into this library.
const ExpertFitters& DefaultExpertFitters();

// Picks the family for history[0 .. n-1] (total = nLen + nHorizon, ppc periods per cycle):
// 1, 2, 4, 5, 6 or 19, or -1 (status VNT_OUT_OF_MEMORY) when the selection cannot run. A run without an
// expert record gets a zero-filled one of the calling thread's; the result is also stored in
// the record's iModelFamily.
int ExpertSelect(RunContext& context, const ExpertFitters& fitters, bool quick, const double* history,
                 const tseries* series, int n, int total, int ppc);

} // namespace vantrel
