// The batch job on a generated project: 100,000 monthly end items over ten years in five
// levels (4 x 5 x 5 x 10 x 100), read, forecast with expert selection on all cores,
// reconciled and saved. Each stage's time and the peak memory are reported as counters
// (goal: under 5 minutes and under 4 GiB on 8 cores). The nightly variant times the second
// run of the saved project, whose input has gained a month: opened, read, forecast from the
// new origin and saved (goal: under 2 minutes and under 4 GiB on 8 cores).
// VANTREL_BENCH_ITEMS_SCALE=n divides the last level's fan-out for a quicker look;
// --benchmark_filter picks one variant.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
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
#include "app/core/settings/app_settings.h"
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

// `months` months of history from January 2015; each item draws `drawnMonths` (at least
// `months`) values, so that inputs written with more months keep the earlier ones.
void WriteInput(const std::filesystem::path& path, const std::vector<int>& fanout, int months,
                int drawnMonths) {
  static const char* kLevels[] = {"Region", "Category", "Product", "Pack", "Store"};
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
    for (int t = 0; t < std::max(months, drawnMonths); ++t) {
      const double seasonal = 1 + amplitude * std::sin(2 * M_PI * (t + phase) / 12);
      const double noise = 1 + 0.12 * (rng.Next() - 0.5) * 2;
      if (t < months) out << ',' << std::lround(std::max(0.0, (level + trend * t) * seasonal * noise));
    }
    out << '\n';
  }
}

// One folder per process: two runs at once (two variants, two worktrees) must not share
// the project, the settings file or the outputs.
class BenchFolders {
 public:
  explicit BenchFolders(bool machineLearning)
      : root_(std::filesystem::temp_directory_path() / ("vantrel-batch-bench-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(root_);
    for (const char* folder : {"documents", "common", "input", "output"}) {
      std::filesystem::create_directories(root_ / folder);
    }
    setenv("XDG_DOCUMENTS_DIR", (root_ / "documents").c_str(), 1);
    if (!machineLearning) {
      const std::filesystem::path folder = GetProductFolderPath(ShellFolder::PersonalDocuments);
      std::filesystem::create_directories(folder);
      WriteIniInt(folder / "VantrelZelt.INI", "Vsn", "ExpTryMachLearn", 0);
    }
    setenv("VANTREL_COMMON_DOCS", (root_ / "common").c_str(), 1);
  }
  ~BenchFolders() { std::filesystem::remove_all(root_); }
  BenchFolders(const BenchFolders&) = delete;
  BenchFolders& operator=(const BenchFolders&) = delete;

  std::filesystem::path Input() const { return root_ / "input"; }
  // The batch command; `newProject` makes the project from the input, else the saved one
  // is opened and read again.
  std::vector<std::string> Command(bool newProject) const {
    std::vector<std::string> arguments = {"Bench"};
    if (newProject) arguments.insert(arguments.end(), {"/NEWPROJ", "/INPUTDS=bench.csv"});
    arguments.insert(arguments.end(),
                     {"/INPUTDIR=" + Input().string(), "/OUTPUTDIR=" + (root_ / "output").string(), "/B"});
    return arguments;
  }

 private:
  std::filesystem::path root_;
};

int ItemsScale() {
  const char* scaleText = std::getenv("VANTREL_BENCH_ITEMS_SCALE");
  return scaleText != nullptr ? std::max(1, std::atoi(scaleText)) : 1;
}

// Runs the batch command once per iteration and reports the last run's stages.
void TimeBatchRuns(benchmark::State& state, const std::vector<std::string>& arguments) {
  BatchRunSummary summary;
  for (auto _ : state) {
    std::ostringstream out;
    CVntApp app(out);
    const int status = app.Run(arguments);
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
}

const std::vector<int> kFanout = {4, 5, 5, 10, 100};

// machineLearning false: the expert selection leaves the machine-learning family out
// (settings key ExpTryMachLearn 0). With it, every expert item also searches and may train
// a booster, on the worker threads like every other item.
void RunBatchJob(benchmark::State& state, bool machineLearning) {
  const BenchFolders folders(machineLearning);
  std::vector<int> fanout = kFanout;
  fanout.back() /= ItemsScale();
  WriteInput(folders.Input() / "bench.csv", fanout, 120, 120);
  TimeBatchRuns(state, folders.Command(true));
}

// The first night's run makes the project in a child process, so that the peak memory
// reported is the second run's alone; the second run, timed here, opens the saved project
// with one more month of input, forecasts from the new origin and saves.
void RunNightlyJob(benchmark::State& state, bool machineLearning) {
  const BenchFolders folders(machineLearning);
  std::vector<int> fanout = kFanout;
  fanout.back() /= ItemsScale();
  WriteInput(folders.Input() / "bench.csv", fanout, 120, 121);
  const pid_t child = fork();
  if (child == 0) {
    std::ostringstream out;
    CVntApp app(out);
    _exit(app.Run(folders.Command(true)) == 0 ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    state.SkipWithError("the first night's batch run failed");
    for (auto _ : state) {
    }
    return;
  }
  WriteInput(folders.Input() / "bench.csv", fanout, 121, 121);
  TimeBatchRuns(state, folders.Command(false));
}
void BM_BatchJob(benchmark::State& state) { RunBatchJob(state, true); }
void BM_BatchJobWithoutMachineLearning(benchmark::State& state) { RunBatchJob(state, false); }
BENCHMARK(BM_BatchJob)->Iterations(1)->Unit(benchmark::kSecond);
void BM_NightlyRerun(benchmark::State& state) { RunNightlyJob(state, true); }
void BM_NightlyRerunWithoutMachineLearning(benchmark::State& state) { RunNightlyJob(state, false); }
BENCHMARK(BM_BatchJobWithoutMachineLearning)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_NightlyRerun)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_NightlyRerunWithoutMachineLearning)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace vantrel
