// The batch job on a generated project: 100,000 monthly end items over ten years in five
// levels (4 x 5 x 5 x 10 x 100), read, forecast with expert selection on all cores,
// reconciled and saved. Each stage's time and the peak memory are reported as counters
// (goal: under 5 minutes and under 4 GiB on 8 cores). VANTREL_BENCH_ITEMS_SCALE=n divides
// the last level's fan-out for a quicker look; --benchmark_filter picks one variant.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands/vnt_app.h"
#include "app/core/settings/app_folders.h"
#include "app/core/settings/ini_values.h"

namespace vantrel {
namespace {

// The same 64-bit generator as examples/batch_project/generate_input.py.
class Lcg {
 public:
  explicit Lcg(std::uint64_t seed) : state_(seed) {}
  double Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }

 private:
  std::uint64_t state_;
};

void WriteInput(const std::filesystem::path& path, const std::vector<int>& fanout, int years) {
  static const char* kLevels[] = {"Region", "Category", "Product", "Pack", "Store"};
  const int months = 12 * years;
  std::ofstream out(path);
  for (std::size_t level = 0; level < fanout.size(); ++level) out << kLevels[level] << ',';
  out << "DESCRIPTION,Year,Period,PPY,PPC";
  for (int m = 1; m <= months; ++m) out << ",M" << m;
  out << '\n';
  int total = 1;
  for (const int n : fanout) total *= n;
  Lcg rng(20240917);
  for (int number = 0; number < total; ++number) {
    std::vector<std::string> keys(fanout.size());
    int rest = number;
    for (int depth = static_cast<int>(fanout.size()) - 1; depth >= 0; --depth) {
      const auto d = static_cast<std::size_t>(depth);
      keys[d] = std::string(1, kLevels[d][0]) + std::to_string(rest % fanout[d] + 1);
      rest /= fanout[d];
    }
    keys.back() = std::string(1, kLevels[fanout.size() - 1][0]) + std::to_string(number + 1);
    for (const std::string& key : keys) out << key << ',';
    out << keys.back() << ",2015,1,12,12";
    const double level = 50 + 450 * rng.Next();
    const double trend = (rng.Next() - 0.4) * 0.01 * level;
    const double amplitude = 0.35 * rng.Next();
    const double phase = rng.Next() * 12;
    for (int t = 0; t < months; ++t) {
      const double seasonal = 1 + amplitude * std::sin(2 * M_PI * (t + phase) / 12);
      const double noise = 1 + 0.12 * (rng.Next() - 0.5) * 2;
      out << ',' << std::lround(std::max(0.0, (level + trend * t) * seasonal * noise));
    }
    out << '\n';
  }
}

// machineLearning false: the expert selection leaves the machine-learning family out
// (settings key ExpTryMachLearn 0). With it, every expert item also searches and may train
// a booster, on the worker threads like every other item.
void RunBatchJob(benchmark::State& state, bool machineLearning) {
  const char* scaleText = std::getenv("VANTREL_BENCH_ITEMS_SCALE");
  const int scale = scaleText != nullptr ? std::max(1, std::atoi(scaleText)) : 1;
  // One folder per process: two runs at once (two variants, two worktrees) must not share
  // the project, the settings file or the outputs.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("vantrel-batch-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(root);
  for (const char* folder : {"documents", "common", "input", "output"}) {
    std::filesystem::create_directories(root / folder);
  }
  WriteInput(root / "input" / "bench.csv", {4, 5, 5, 10, 100 / scale}, 10);
  setenv("XDG_DOCUMENTS_DIR", (root / "documents").c_str(), 1);
  if (!machineLearning) {
    const std::filesystem::path folder = GetProductFolderPath(ShellFolder::PersonalDocuments);
    std::filesystem::create_directories(folder);
    WriteIniInt(folder / "VantrelZelt.INI", "Vsn", "ExpTryMachLearn", 0);
  }
  setenv("VANTREL_COMMON_DOCS", (root / "common").c_str(), 1);
  BatchRunSummary summary;
  int status = 0;
  for (auto _ : state) {
    std::ostringstream out;
    CVntApp app(out);
    status = app.Run({"Bench", "/NEWPROJ", "/INPUTDS=bench.csv", "/INPUTDIR=" + (root / "input").string(),
                      "/OUTPUTDIR=" + (root / "output").string(), "/B"});
    summary = app.Summary();
    if (status != 0) state.SkipWithError(("the batch run failed:\n" + out.str()).c_str());
  }
  state.counters["items_read"] = summary.itemsRead;
  state.counters["items_forecast"] = summary.itemsForecast;
  state.counters["read_s"] = summary.readSeconds;
  state.counters["forecast_reconcile_s"] = summary.forecastSeconds;
  state.counters["save_s"] = summary.saveSeconds;
  state.counters["total_s"] = summary.seconds;
  state.counters["peak_MiB"] = summary.peakMemoryKb / 1024.0;
  std::filesystem::remove_all(root);
}
void BM_BatchJob(benchmark::State& state) { RunBatchJob(state, true); }
void BM_BatchJobWithoutMachineLearning(benchmark::State& state) { RunBatchJob(state, false); }
BENCHMARK(BM_BatchJob)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_BatchJobWithoutMachineLearning)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace vantrel
