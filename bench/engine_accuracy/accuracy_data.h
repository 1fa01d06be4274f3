// The benchmark's series files and scores: one series a line,
// id,period,frequency,horizon,n,v1,...,vn with period YEARLY, QUARTERLY, MONTHLY or OTHER.
#pragma once

#include <istream>
#include <map>
#include <string>
#include <vector>

namespace vantrel::bench {

struct BenchSeries {
  std::string id;
  std::string period;
  int frequency = 1;
  int horizon = 0;
  std::vector<double> values;
};

// Reads every series; throws std::runtime_error naming the line of a malformed one.
std::vector<BenchSeries> ReadBenchSeries(std::istream& input);

// Mean over the horizon of 200 |A - F| / (|A| + |F|); a period with A = F = 0 scores 0.
double SymmetricApe(const std::vector<double>& actual, const std::vector<double>& forecast);
// Mean absolute error over the horizon scaled by the in-sample mean absolute error of the
// seasonal naive forecast (lag = frequency, or 1 when the history is not longer than a
// cycle); 0 scale gives 0.
double ScaledError(const std::vector<double>& history, int frequency, const std::vector<double>& actual,
                   const std::vector<double>& forecast);
// The seasonal naive forecast of the horizon: the last cycle repeated (the last value when
// the history is not longer than a cycle).
std::vector<double> SeasonalNaive(const std::vector<double>& history, int frequency, int horizon);

} // namespace vantrel::bench
