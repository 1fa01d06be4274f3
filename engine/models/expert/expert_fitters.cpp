// The candidate fitters of the contest: each family's own fitting function, on the contest's
// scratch outputs.
#include "engine/models/arima/box_jenkins.h"
#include "engine/models/croston/croston.h"
#include "engine/models/discrete/discrete.h"
#include "engine/models/expert/expert_select.h"
#include "engine/models/smoothing/smoothing_search.h"

namespace vantrel {

const ExpertFitters& DefaultExpertFitters() {
  static const ExpertFitters fitters = [] {
    ExpertFitters table;
    table.croston = FitCroston;
    table.discrete = FitDiscrete;
    table.boxJenkins = FitBoxJenkins;
    table.smoothing = [](RunContext& context, exsm& model, const FamilyFit& fit, bool tryConstLevel) {
      return SearchExpSmoothing(context, model, fit, tryConstLevel, nullptr);
    };
    return table;
  }();
  return fitters;
}

} // namespace vantrel
