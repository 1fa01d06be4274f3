// Fake model families for the driver's tests: each logs its call, raises the status and
// returns the result its script says, and marks the outputs with its family code.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/driver/forecast_entries.h"
#include "engine/driver/forecast_families.h"
#include "engine/records/series_arrays.h"

namespace vantrel::testing {

struct FakeOutcome {
  int result = 0;       // 0 fitted; for expert selection the family chosen
  int status = VNT_OK;  // raised into the context when not 2048
};

class FakeFamilies {
 public:
  // Scripts the next calls of a family ("expert", "smoothing", "arima", "average",
  // "discrete", "croston", "simple", "ml"); a family without a script fits with 2048.
  void Script(const std::string& family, std::vector<FakeOutcome> outcomes) {
    for (const FakeOutcome& outcome : outcomes) scripts_[family].push_back(outcome);
  }
  ForecastFamilies Table();

  std::vector<std::string> calls;         // "smoothing/7", "arima/5", "expert", ...
  std::vector<std::vector<double>> histories; // the history each family received

 private:
  FakeOutcome Next(const std::string& family);
  int Fit(RunContext& context, const FamilyCall& call, const std::string& name, int mode, double marker);

  std::map<std::string, std::deque<FakeOutcome>> scripts_;
};

// A series with nLen history values (1, 2, 3, ...), a horizon and every output array
// allocated and filled with -1, freed with the fixture.
struct SeriesFixture {
  explicit SeriesFixture(int nLen = 24, int horizon = 6, int ppc = 12);
  // Frees the arrays the fixture allocated; arrays a test lends (weights, events, the
  // corrected history) stay the test's.
  ~SeriesFixture() {
    series.pfWeight = series.pfEvents = series.pfYCorrected = nullptr;
    series.FreeArrays();
  }
  SeriesFixture(const SeriesFixture&) = delete;
  SeriesFixture& operator=(const SeriesFixture&) = delete;

  // The entry points' records bound to this fixture's series, statistics and settings.
  ForecastRecords Records() {
    ForecastRecords records;
    records.series = &series;
    records.stats = &stats;
    records.settings = &settings;
    return records;
  }

  tseries series;
  stdstat stats;
  settingsex settings;
};

} // namespace vantrel::testing
