// The whole batch run of the example project on a large input, the way the main job runs
// it: VantrelZelt makes a new project from examples/batch_project's generated demand
// (monthly items, three levels, four years of history), reads, forecasts with expert
// selection, reconciles and saves it. The program runs as a child process, so the figures
// are the run's own: its peak resident memory (ru_maxrss), its CPU time (user and system)
// and the wall time, with the peak divided by the items for the memory each item costs.
// Goal: 100,000 items (fan-out 10,50,200) in under 5 minutes with a peak under 3 GiB on 8
// cores (`taskset -c 0-7 app_ui_bench`).
//
// VANTREL_BENCH_ZELT names another VantrelZelt to run (another build of the program, to
// compare); VANTREL_BENCH_KEEP=1 keeps the run's folder (its path is printed) for a look at
// the saved project.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

std::string ZeltPath() {
  const char* other = std::getenv("VANTREL_BENCH_ZELT");
  return other != nullptr && *other != '\0' ? other : VANTREL_ZELT_PATH;
}

// The run's folders, one per process so that runs side by side share nothing; removed at the
// end unless VANTREL_BENCH_KEEP is set.
class RunFolder {
 public:
  RunFolder() : root_(fs::temp_directory_path() / ("vantrel-batch-memory-" + std::to_string(getpid()))) {
    fs::remove_all(root_);
    for (const char* folder : {"documents", "common", "input", "output"})
      fs::create_directories(root_ / folder);
  }
  ~RunFolder() {
    if (std::getenv("VANTREL_BENCH_KEEP") != nullptr) {
      std::fprintf(stderr, "kept the run's folder %s\n", root_.c_str());
    } else {
      std::error_code ignored;
      fs::remove_all(root_, ignored);
    }
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  const fs::path& Root() const { return root_; }

 private:
  fs::path root_;
};

// The example project's generator writes the input; false when it failed.
bool WriteInput(const fs::path& file, const std::string& fanout) {
  const std::string command = "python3 '" VANTREL_SOURCE_DIR "/examples/batch_project/generate_input.py' '" +
                              file.string() + "' --fanout " + fanout;
  return std::system(command.c_str()) == 0;
}

struct ChildRun {
  bool succeeded = false;
  double wallSeconds = 0;
  rusage usage{};
};

// Runs the batch command in a child with the folders the main job gives it, its output in
// batch.out, and waits for it.
ChildRun RunBatch(const fs::path& root) {
  const std::string program = ZeltPath();
  const std::vector<std::string> arguments = {program,
                                              "Demand",
                                              "/NEWPROJ",
                                              "/INPUTDS=demand.csv",
                                              "/INPUTDIR=" + (root / "input").string(),
                                              "/OUTPUTDIR=" + (root / "output").string(),
                                              "/B"};
  const std::string log = (root / "batch.out").string();
  ChildRun run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("XDG_DOCUMENTS_DIR", (root / "documents").c_str(), 1);
    setenv("VANTREL_COMMON_DOCS", (root / "common").c_str(), 1);
    if (std::freopen(log.c_str(), "w", stdout) == nullptr || dup2(fileno(stdout), STDERR_FILENO) < 0)
      _exit(126);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  if (child < 0 || wait4(child, &status, 0, &run.usage) != child) return run;
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

void BM_BatchRunMemory(benchmark::State& state, const std::string& fanout, int items) {
  const RunFolder folder;
  if (!WriteInput(folder.Root() / "input" / "demand.csv", fanout)) {
    state.SkipWithError("the input could not be written");
    for (auto _ : state) {
    }
    return;
  }
  ChildRun run;
  for (auto _ : state) {
    run = RunBatch(folder.Root());
    state.SetIterationTime(run.wallSeconds);
    if (!run.succeeded) {
      state.SkipWithError(
          ("the batch run failed; its output: " + (folder.Root() / "batch.out").string()).c_str());
      break;
    }
  }
  const double peakBytes = static_cast<double>(run.usage.ru_maxrss) * 1024.0;
  state.counters["items"] = items;
  state.counters["peak_MiB"] = peakBytes / (1024.0 * 1024.0);
  state.counters["peak_bytes_per_item"] = peakBytes / items;
  state.counters["wall_s"] = run.wallSeconds;
  state.counters["cpu_s"] = Seconds(run.usage.ru_utime) + Seconds(run.usage.ru_stime);
  state.counters["user_s"] = Seconds(run.usage.ru_utime);
  state.counters["system_s"] = Seconds(run.usage.ru_stime);
}

// 10 regions x 50 products x 20 or 200 end items.
BENCHMARK_CAPTURE(BM_BatchRunMemory, items_10000, std::string("10,50,20"), 10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_BatchRunMemory, items_100000, std::string("10,50,200"), 100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace
