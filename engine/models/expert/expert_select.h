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

// One candidate fit of the contest: fitted on history[0 .. fitLen-1], forecasting the
// holdout from rolling origins into `block`. The output arrays are the contest's own
// scratch arrays, so the caller's series outputs stay as they were.
struct ExpertCandidateCall {
  // fitLen history values then the holdout, fitted up to fitLen + holdout into the contest's
  // scratch outputs; the rolling entries (holdout of them) are cleared by the caller.
  FamilyFit fit;
  // Smoothing only: the index series used as events (or null), its length, the
  // periodicity handed in place of the series' periods per year, and whether the fit
  // statistics are wanted.
  const double* events = nullptr;
  int eventCount = 0;
  int nPpy = 0;
  bool computeStatistics = false;
};

// The candidate fitters. Each returns 0 when a model was fitted. An empty fitter leaves its
// family out of every contest.
struct ExpertFitters {
  std::function<int(RunContext&, const ExpertCandidateCall&, crostonstats&)> croston;
  std::function<int(RunContext&, const ExpertCandidateCall&, _dscr&)> discrete;
  std::function<int(RunContext&, const ExpertCandidateCall&, boxj&)> boxJenkins;
  // mode is the smoothing model mode (6 automatic search, 4 constant level).
  std::function<int(RunContext&, const ExpertCandidateCall&, exsm&, int mode, bool tryConstLevel)> smoothing;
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
