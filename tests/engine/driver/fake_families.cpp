/*
 * Stands in for the real model families by replaying scripted outcomes and recording what the
 * driver asked for. Table hands out callbacks that capture this object, so the FakeFamilies must
 * outlive every table made from it. Apart from expert selection, the callbacks go through Fit,
 * which logs the call, copies the history, takes the next scripted outcome and fills the outputs
 * with a marker.
 */
#include "fake_families.h"

#include <algorithm>
#include <cstdlib>

namespace vantrel::testing {

// Each call uses up one outcome; an unknown family or a used-up script yields the default, result
// 0 with VNT_OK.
FakeOutcome FakeFamilies::Next(const std::string& family) {
  auto found = scripts_.find(family);
  if (found == scripts_.end() || found->second.empty()) return {};
  const FakeOutcome outcome = found->second.front();
  found->second.pop_front();
  return outcome;
}

int FakeFamilies::Fit(RunContext& context, const FamilyCall& call, const std::string& name, int mode,
                      double marker) {
  calls.push_back(mode >= 0 ? name + "/" + std::to_string(mode) : name);
  // Copies the values, not the pointer, so a test can still inspect them after the run.
  histories.emplace_back(call.history, call.history + call.nLen + call.rollingCount);
  const FakeOutcome outcome = Next(name);
  // Status and result are independent: a script can report a fit and still raise a status.
  if (outcome.status != VNT_OK) SetStatus(context, outcome.status);
  for (int t = 0; t < call.end; ++t) {
    call.series->pfPoint[t] = marker;
    call.series->pfUpper[t] = marker + 1;
    call.series->pfLower[t] = marker - 1;
  }
  // Stock is indexed from the first forecast period, unlike the other outputs, which start at the
  // history.
  for (int t = 0; t < call.end - call.nLen; ++t) call.series->pfStock[t] = marker;
  return outcome.result;
}

ForecastFamilies FakeFamilies::Table() {
  ForecastFamilies table;
  table.expertSelect = [this](RunContext& context, const FamilyCall& call) {
    calls.push_back("expert");
    histories.emplace_back(call.history, call.history + call.nLen + call.rollingCount);
    const FakeOutcome outcome = Next("expert");
    if (outcome.status != VNT_OK) SetStatus(context, outcome.status);
    return outcome.result;
  };
  table.expSmoothing = [this](RunContext& c, const FamilyCall& call, exsm&, int mode) {
    return Fit(c, call, "smoothing", mode, 1);
  };
  table.boxJenkins = [this](RunContext& c, const FamilyCall& call, boxj&, int mode) {
    return Fit(c, call, "arima", mode, 2);
  };
  table.movingAverage = [this](RunContext& c, const FamilyCall& call, _sma&, int mode) {
    return Fit(c, call, "average", mode, 4);
  };
  table.discrete = [this](RunContext& c, const FamilyCall& call, _dscr&, int mode) {
    return Fit(c, call, "discrete", mode, 5);
  };
  table.croston = [this](RunContext& c, const FamilyCall& call, crostonstats*, int mode) {
    return Fit(c, call, "croston", mode, 6);
  };
  // This callback returns nothing, so a scripted result is dropped and only its status has effect.
  table.simpleMethod = [this](RunContext& c, const FamilyCall& call) { Fit(c, call, "simple", -1, 14); };
  table.machineLearning = [this](MACHLEARNSPACE&, RunContext& c, const FamilyCall& call) {
    return Fit(c, call, "ml", -1, 19) == 0 ? VNT_OK : VNT_TOO_FEW_FOR_MODEL;
  };
  return table;
}

} // namespace vantrel::testing
