// The whole batch run of the example project on a large input, the way the main job runs
// it: VantrelZelt makes a new project from examples/batch_project's generated demand
// (monthly items, three levels, four years of history), reads, forecasts with expert
// selection, reconciles and saves it. The program runs as a child process, so the figures
// are the run's own: its peak resident memory (ru_maxrss), its CPU time (user and system)
// and the wall time, with the peak divided by the items for the memory each item costs.
// Goal: 100,000 items (fan-out 10,50,200) in under 5 minutes with a peak under 3 GiB on 8
// cores (`taskset -c 0-7 app_ui_bench`). Each run prints its stages: the seconds the run's
// output gives for each, and the process's peak resident memory when the stage ended, read
// from /proc while the run goes on. The one-million-item run (fan-out 10,100,1000) needs a
// machine with memory to spare: run it alone, with --benchmark_filter=items_1000000.
//
// The thread speed-up: the same run on 30,000 items (fan-out 10,30,100) once on one thread
// (settings key UseMultiThread 0) and once on all the processors the benchmark may use, in
// one benchmark run; it prints each stage's times and the ratios of one thread's time to
// all threads' (goal for the whole run: at least 0.8 x the threads).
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
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/core/settings/ini_values.h"
#include "platform/system/worker_threads.h"
#include "platform/version/file_version.h"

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

// One stage of a run as it ended: its seconds from the run's output, and the peak resident
// memory the process had reached by then.
struct StageEnd {
  std::string name;
  double seconds = 0;
  double peakMiB = 0;
};

struct ChildRun {
  bool succeeded = false;
  double wallSeconds = 0;
  rusage usage{};
  std::vector<StageEnd> stages; // in the order they ended
};

// A line of the run's output that ends a stage ("Reading data: done in 1.25 s.").
std::optional<StageEnd> StageEndOf(const std::string& line) {
  static const std::regex done(R"(^(.+): done in ([0-9.]+) s\.$)");
  std::smatch match;
  if (!std::regex_match(line, match, done)) return std::nullopt;
  return StageEnd{match[1].str(), std::stod(match[2].str()), 0};
}

// The seconds of each stage the run's output names.
std::map<std::string, double> StageSeconds(const std::vector<StageEnd>& ends) {
  std::map<std::string, double> stages;
  for (const StageEnd& end : ends) stages[end.name] = end.seconds;
  return stages;
}

// The peak resident memory of a running process so far (VmHWM), in MiB; 0 when it is gone.
double PeakResidentMiB(pid_t process) {
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

// Follows a running child's output file: each complete line not read before.
class OutputFollower {
 public:
  explicit OutputFollower(fs::path file) : file_(std::move(file)) {}
  std::vector<std::string> NewLines() {
    std::vector<std::string> lines;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return lines;
    in.seekg(offset_);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(text.substr(start, end - start));
    offset_ += static_cast<std::streamoff>(start);
    return lines;
  }

 private:
  fs::path file_;
  std::streamoff offset_ = 0;
};

// The stages that ended since the last look, each with the child's peak memory now.
void CollectStageEnds(OutputFollower& output, pid_t child, std::vector<StageEnd>& stages) {
  for (const std::string& line : output.NewLines()) {
    if (auto end = StageEndOf(line)) {
      end->peakMiB = PeakResidentMiB(child);
      stages.push_back(*end);
    }
  }
}

void PrintStages(const std::vector<StageEnd>& stages) {
  std::printf("  %-30s %10s %16s\n", "stage", "seconds", "peak so far MiB");
  for (const StageEnd& stage : stages)
    std::printf("  %-30s %10.2f %16.1f\n", stage.name.c_str(), stage.seconds, stage.peakMiB);
}

// The run's settings file in its documents folder, with the worker threads on or off: the
// folder of the program's major version (stamped into the program run, not this one).
void WriteThreadSetting(const fs::path& root, bool multiThread) {
  const auto version = vantrel::platform::ReadFileVersion(ZeltPath());
  const int major = version && !version->parts.empty() ? static_cast<int>(version->parts[0]) : 0;
  const fs::path folder = root / "documents" / "Vantrel" / ("Vantrel Zelt v" + std::to_string(major));
  fs::create_directories(folder);
  vantrel::WriteIniInt(folder / "VantrelZelt.INI", "Vsn", "UseMultiThread", multiThread ? 1 : 0);
}

// What the run before left in the folder besides its input and settings: its project, its
// outputs and its printed output (kept as `keep`).
void ClearRun(const fs::path& root, const fs::path& keep) {
  fs::rename(root / "batch.out", keep);
  for (const char* folder : {"common", "output"}) {
    fs::remove_all(root / folder);
    fs::create_directories(root / folder);
  }
}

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
  if (child < 0) return run;
  // Polled rather than waited for, so each stage's end is seen while the process still has
  // its memory.
  OutputFollower output(log);
  int status = 0;
  for (;;) {
    const pid_t ended = wait4(child, &status, WNOHANG, &run.usage);
    if (ended == child) break;
    if (ended < 0) return run;
    CollectStageEnds(output, child, run.stages);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  CollectStageEnds(output, child, run.stages); // the last lines: the peak is the run's own
  for (StageEnd& stage : run.stages) {
    if (stage.peakMiB == 0) stage.peakMiB = static_cast<double>(run.usage.ru_maxrss) / 1024.0;
  }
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
  std::printf("%d items:\n", items);
  PrintStages(run.stages);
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
BENCHMARK_CAPTURE(BM_BatchRunMemory, items_1000000, std::string("10,100,1000"), 1000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// One run on one thread and one on all threads, of the same input, one after the other.
void BM_ThreadSpeedUp(benchmark::State& state, const std::string& fanout, int items) {
  const unsigned threads = vantrel::platform::WorkerThreadCount();
  const RunFolder folder;
  if (!WriteInput(folder.Root() / "input" / "demand.csv", fanout)) {
    state.SkipWithError("the input could not be written");
    for (auto _ : state) {
    }
    return;
  }
  const fs::path oneOutput = folder.Root() / "one-thread.out";
  ChildRun one;
  ChildRun many;
  for (auto _ : state) {
    WriteThreadSetting(folder.Root(), false);
    one = RunBatch(folder.Root());
    ClearRun(folder.Root(), oneOutput);
    WriteThreadSetting(folder.Root(), true);
    many = RunBatch(folder.Root());
    state.SetIterationTime(one.wallSeconds + many.wallSeconds);
    if (!one.succeeded || !many.succeeded) {
      state.SkipWithError("a batch run failed; its output is in the kept folder (VANTREL_BENCH_KEEP=1)");
      break;
    }
  }
  if (!one.succeeded || !many.succeeded) return;
  const std::map<std::string, double> oneStages = StageSeconds(one.stages);
  const std::map<std::string, double> manyStages = StageSeconds(many.stages);
  std::printf("%d items, 1 thread against %u threads:\n", items, threads);
  for (const auto& [stage, seconds] : oneStages) {
    const auto other = manyStages.find(stage);
    if (other == manyStages.end() || other->second <= 0) continue;
    std::printf("  %-30s %9.2f s %9.2f s  ratio %6.2f\n", stage.c_str(), seconds, other->second,
                seconds / other->second);
  }
  const double ratio = one.wallSeconds / many.wallSeconds;
  std::printf("  %-30s %9.2f s %9.2f s  ratio %6.2f (goal at least %.1f: 0.8 x %u threads)\n", "whole run",
              one.wallSeconds, many.wallSeconds, ratio, 0.8 * threads, threads);
  state.counters["items"] = items;
  state.counters["threads"] = threads;
  state.counters["one_thread_s"] = one.wallSeconds;
  state.counters["all_threads_s"] = many.wallSeconds;
  state.counters["speed_up"] = ratio;
  state.counters["speed_up_per_thread"] = ratio / threads;
}

BENCHMARK_CAPTURE(BM_ThreadSpeedUp, items_30000, std::string("10,30,100"), 30000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace
