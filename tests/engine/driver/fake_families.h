// Fake model families for the driver's tests: each logs its call, raises the status and
// returns the result its script says, and marks the outputs with its family code.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/driver/forecast_entries.h"
#include "engine/driver/forecast_families.h"
#include "tests/engine/series_fixture.h"

namespace vantrel::testing {

struct FakeOutcome {
  int result = 0;      // 0 fitted; for expert selection the family chosen
  int status = VNT_OK; // raised into the context when not 2048
};

class FakeFamilies {
 public:
  // Scripts the next calls of a family ("expert", "smoothing", "arima", "average",
  // "discrete", "croston", "simple", "ml"); a family without a script fits with 2048.
  void Script(const std::string& family, std::vector<FakeOutcome> outcomes) {
    for (const FakeOutcome& outcome : outcomes) scripts_[family].push_back(outcome);
  }
  ForecastFamilies Table();

  std::vector<std::string> calls;             // "smoothing/7", "arima/5", "expert", ...
  std::vector<std::vector<double>> histories; // the history each family received

 private:
  FakeOutcome Next(const std::string& family);
  int Fit(RunContext& context, const FamilyCall& call, const std::string& name, int mode, double marker);

  std::map<std::string, std::deque<FakeOutcome>> scripts_;
};

} // namespace vantrel::testing
