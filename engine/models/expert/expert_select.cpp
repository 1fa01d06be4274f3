#include "engine/models/expert/expert_select.h"

#include <cfloat>
#include <cmath>
#include <map>
#include <new>
#include <vector>

#include "engine/models/expert/expert_analysis.h"
#include "engine/models/expert/expert_contest.h"
#include "engine/stats/holdout_rules.h"
#include "engine/stats/rolling_evaluation.h"

namespace vantrel {
namespace {

// The record a run without one works on: per thread, zeroed for every selection.
_expert& ThreadExpertRecord() {
  thread_local _expert record;
  record = _expert();
  return record;
}

} // namespace

int ExpertSelect(RunContext& context, const ExpertFitters& fitters, bool quick, const double* history,
                 const tseries* series, int n, int total, int ppc) {
  if (context.pExpert == nullptr) context.pExpert = &ThreadExpertRecord();
  SetStatus(context, VNT_OK);
  _expert& expert = *context.pExpert;
  const int ruled = ExpertAnalyze(context, history, n, total, ppc);
  expert.iModelFamily = ruled;

  ExpertContest contest(context, fitters, expert, history, series, n, total, ppc);
  const int result = contest.Run(ruled, quick);
  expert.iModelFamily = result;
  // What the candidate fits raised does not outlive the contest; a selection that could not
  // run keeps its VNT_OUT_OF_MEMORY.
  if (result != kExpertUndecided) SetStatus(context, VNT_OK);
  return result;
}

} // namespace vantrel
