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
  return FitCroston(context, model, call.fit);
}

int FitDiscreteCandidate(RunContext& context, const ExpertCandidateCall& call, _dscr& model) {
  return FitDiscrete(context, model, call.fit);
}

int FitBoxJenkinsCandidate(RunContext& context, const ExpertCandidateCall& call, boxj& model) {
  FamilyFit fit = call.fit;
  fit.evaluateOnly = true;
  return FitBoxJenkins(context, model, fit);
}

int FitSmoothingCandidate(RunContext& context, const ExpertCandidateCall& call, exsm& model, int mode,
                          bool tryConstLevel) {
  SmoothingCall fit;
  fit.mode = mode;
  fit.noStatistics = !call.computeStatistics;
  fit.stats = call.fit.stats;
  fit.history = call.fit.history;
  fit.events = call.events;
  fit.eventCount = call.eventCount;
  fit.outputs.pfPoint = call.fit.point;
  fit.outputs.pfUpper = call.fit.upper;
  fit.outputs.pfLower = call.fit.lower;
  fit.outputs.pfStock = call.fit.stock;
  fit.len = call.fit.nLen;
  fit.end = call.fit.end;
  fit.nPpy = call.nPpy;
  fit.ppc = call.fit.periodsPerCycle;
  fit.holdout = call.fit.rollingCount;
  fit.transform = *call.fit.transform;
  fit.rolling = call.fit.rolling;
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
