// The candidate fitters of the contest: each family's fitter in rolling mode on the
// contest's scratch outputs.
#include "engine/models/arima/box_jenkins.h"
#include "engine/models/croston/croston.h"
#include "engine/models/discrete/discrete.h"
#include "engine/models/expert/expert_select.h"
#include "engine/models/smoothing/smoothing_search.h"

namespace vantrel {
namespace {

int FitCrostonCandidate(RunContext& context, const ExpertCandidateCall& call, crostonstats& model) {
  return FitCroston(context, model, 0, call.history, call.point, call.upper, call.lower, call.stock,
                    call.fitLen, call.end, call.ppc, call.ppc, call.holdout, *call.transform, call.block);
}

int FitDiscreteCandidate(RunContext& context, const ExpertCandidateCall& call, _dscr& model) {
  return FitDiscrete(context, model, 0, call.history, call.point, call.upper, call.lower, call.stock,
                     call.fitLen, call.end, call.ppc, call.ppc, call.holdout, *call.transform, call.block);
}

int FitBoxJenkinsCandidate(RunContext& context, const ExpertCandidateCall& call, boxj& model) {
  BoxJenkinsCall fit;
  fit.model = &model;
  fit.mode = 0;
  fit.stats = call.stats;
  fit.y = call.history;
  fit.pfPoint = call.point;
  fit.pfUpper = call.upper;
  fit.pfLower = call.lower;
  fit.pfStock = call.stock;
  fit.nLen = call.fitLen;
  fit.nTotal = call.end;
  fit.s = call.ppc;
  fit.rollingCount = call.holdout;
  fit.transform = call.transform;
  fit.rollStats = call.block;
  fit.bEvaluateOnly = true;
  return FitBoxJenkins(context, fit);
}

int FitSmoothingCandidate(RunContext& context, const ExpertCandidateCall& call, exsm& model, int mode,
                          bool tryConstLevel) {
  SmoothingCall fit;
  fit.mode = mode;
  fit.noStatistics = !call.computeStatistics;
  fit.stats = call.stats;
  fit.history = call.history;
  fit.events = call.events;
  fit.eventCount = call.eventCount;
  fit.outputs.pfPoint = call.point;
  fit.outputs.pfUpper = call.upper;
  fit.outputs.pfLower = call.lower;
  fit.outputs.pfStock = call.stock;
  fit.len = call.fitLen;
  fit.end = call.end;
  fit.nPpy = call.nPpy;
  fit.ppc = call.ppc;
  fit.holdout = call.holdout;
  fit.transform = *call.transform;
  fit.rolling = call.block;
  uint8_t constLevelUsed = 0;
  return SearchExpSmoothing(context, model, fit, tryConstLevel, &constLevelUsed);
}

} // namespace

const ExpertFitters& DefaultExpertFitters() {
  static const ExpertFitters fitters = [] {
    ExpertFitters table;
    table.croston = FitCrostonCandidate;
    table.discrete = FitDiscreteCandidate;
    table.boxJenkins = FitBoxJenkinsCandidate;
    table.smoothing = FitSmoothingCandidate;
    return table;
  }();
  return fitters;
}

} // namespace vantrel
