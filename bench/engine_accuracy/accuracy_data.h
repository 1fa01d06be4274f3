// The benchmark's series files, peer figures and scores.
//
// Series files: one series a line, id,period,frequency,horizon,n,v1,...,vn with period
// YEARLY, QUARTERLY, MONTHLY or OTHER, after an optional header line.
// Forecast files: one series a line, id,method,f1,...,fh (the format other systems' stored
// forecasts come in, and the one this benchmark writes its own in).
// Peer table: the Markdown table of a peers.md file, one method a row, with the columns
// "method", "sMAPE all", "yearly", "quarterly", "monthly", "MASE all" and "ms/series".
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

// Reads a forecast file into forecasts by series id; throws std::runtime_error naming the
// line of a malformed one.
std::map<std::string, std::vector<double>> ReadForecasts(std::istream& input);

// One row of a peer table. Scores are keyed by period name (YEARLY, QUARTERLY, MONTHLY) or
// "ALL"; a cell that is empty or not a number is left out.
struct PeerFigures {
  std::string method; // the text of the method cell up to its first " (", without backticks
  std::map<std::string, double> smape;
  std::map<std::string, double> mase;
  std::string msPerSeries; // as written: it may carry words ("about 1500 (timed ...)")
};

// Reads the first Markdown table whose header has a "method" column; throws
// std::runtime_error when there is none.
std::vector<PeerFigures> ReadPeerTable(std::istream& input);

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
