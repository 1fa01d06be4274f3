// The engine's accuracy yardstick.
//
//   engine_accuracy --train <file> --test <file> [--threads N]
//
// Forecasts every series of the training file with expert selection through the exported
// DlkForecast7, scores the forecasts against the same series in the test file and prints,
// per period type and overall, the mean sMAPE and MASE beside those of the seasonal naive
// forecast, the families chosen and the milliseconds per series (wall time of the whole run
// times the threads, over the series).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "accuracy_data.h"
#include "forecast_one.h"

namespace {

using vantrel::bench::BenchSeries;

struct Options {
  std::string train;
  std::string test;
  int threads = 1;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) throw std::runtime_error("option " + arg + " needs a value");
    const std::string value = argv[++i];
    if (arg == "--train") {
      options.train = value;
    } else if (arg == "--test") {
      options.test = value;
    } else if (arg == "--threads") {
      options.threads = std::stoi(value);
      if (options.threads < 1) throw std::runtime_error("--threads must be at least 1");
    } else {
      throw std::runtime_error("unknown option " + arg);
    }
  }
  if (options.train.empty() || options.test.empty())
    throw std::runtime_error("--train and --test are required");
  return options;
}

std::vector<BenchSeries> ReadFile(const std::string& path) {
  std::ifstream input(path);
  if (!input) throw std::runtime_error("cannot open " + path);
  try {
    return vantrel::bench::ReadBenchSeries(input);
  } catch (const std::runtime_error& error) {
    throw std::runtime_error(path + ": " + error.what());
  }
}

struct SeriesResult {
  double smape = 0.0;
  double mase = 0.0;
  double naiveSmape = 0.0;
  double naiveMase = 0.0;
  int family = -1;
  int status = 0;
};

struct Totals {
  int count = 0;
  double smape = 0.0, mase = 0.0, naiveSmape = 0.0, naiveMase = 0.0;
  std::map<int, int> families;
  void Add(const SeriesResult& r) {
    ++count;
    smape += r.smape;
    mase += r.mase;
    naiveSmape += r.naiveSmape;
    naiveMase += r.naiveMase;
    ++families[r.family];
  }
};

SeriesResult Evaluate(const BenchSeries& train, const BenchSeries& test) {
  SeriesResult result;
  const int horizon = std::min(train.horizon, static_cast<int>(test.values.size()));
  std::vector<double> forecast(horizon, 0.0);
  result.status = ForecastOneSeries(train.values.data(), static_cast<int>(train.values.size()),
                                    train.frequency, horizon, forecast.data(), &result.family);
  const std::vector<double> actual(test.values.begin(), test.values.begin() + horizon);
  const std::vector<double> naive = vantrel::bench::SeasonalNaive(train.values, train.frequency, horizon);
  result.smape = vantrel::bench::SymmetricApe(actual, forecast);
  result.mase = vantrel::bench::ScaledError(train.values, train.frequency, actual, forecast);
  result.naiveSmape = vantrel::bench::SymmetricApe(actual, naive);
  result.naiveMase = vantrel::bench::ScaledError(train.values, train.frequency, actual, naive);
  return result;
}

void PrintTotals(const std::string& name, const Totals& t) {
  if (t.count == 0) return;
  std::printf("%-10s %6d  sMAPE %8.3f (naive %8.3f)  MASE %7.3f (naive %7.3f)  families", name.c_str(),
              t.count, t.smape / t.count, t.naiveSmape / t.count, t.mase / t.count, t.naiveMase / t.count);
  for (const auto& [family, count] : t.families) std::printf(" %d:%d", family, count);
  std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
  try {
    const Options options = ParseOptions(argc, argv);
    const std::vector<BenchSeries> train = ReadFile(options.train);
    const std::vector<BenchSeries> testSeries = ReadFile(options.test);
    std::map<std::string, const BenchSeries*> testById;
    for (const BenchSeries& s : testSeries) testById[s.id] = &s;
    std::vector<std::pair<const BenchSeries*, const BenchSeries*>> pairs;
    for (const BenchSeries& s : train) {
      const auto it = testById.find(s.id);
      if (it == testById.end()) throw std::runtime_error("series " + s.id + " has no test values");
      pairs.emplace_back(&s, it->second);
    }

    std::vector<SeriesResult> results(pairs.size());
    std::atomic<size_t> next{0};
    const auto start = std::chrono::steady_clock::now();
    auto worker = [&] {
      for (size_t i = next++; i < pairs.size(); i = next++)
        results[i] = Evaluate(*pairs[i].first, *pairs[i].second);
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < options.threads; ++t) threads.emplace_back(worker);
    worker();
    for (std::thread& thread : threads) thread.join();
    const double elapsedMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    std::map<std::string, Totals> byPeriod;
    Totals overall;
    int failures = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
      byPeriod[pairs[i].first->period].Add(results[i]);
      overall.Add(results[i]);
      if (results[i].status != 2048) ++failures;
    }
    for (const auto& [period, totals] : byPeriod) PrintTotals(period, totals);
    PrintTotals("ALL", overall);
    const double perSeries =
        pairs.empty() ? 0.0 : elapsedMs * options.threads / static_cast<double>(pairs.size());
    std::printf("series %zu  threads %d  not 2048: %d  ms per series (one core) %.3f\n", pairs.size(),
                options.threads, failures, perSeries);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "engine_accuracy: " << error.what() << '\n';
    return 1;
  }
}
