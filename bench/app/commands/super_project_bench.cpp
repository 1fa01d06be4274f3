// A super project built from 20 child projects of 5,000 monthly items each, every child with
// its own CSV source (goal: under 5 minutes on 8 cores, peak memory under 4 GiB). The counters
// give the seconds of each part: reading the children's definitions, the data read of the
// rebuilt script, the save, the rest of the steps (the forecast by a forecaster that does
// nothing, so the figure is the command's own work), and the items read.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "app/commands/collaboration/super_project_command.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/imports/super_project/super_project_steps.h"
#include "app/document/project_file/project_definition_writer.h"
#include "app/document/project_io/save_project.h"
#include "app/document/read/read_data.h"
#include "bench/app/document/bench_document.h"

namespace vantrel {
namespace {

constexpr int kChildren = 20;
constexpr int kItemsPerChild = 5000;

using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Child <n>'s CSV: its items under regions of its own, so the children's items never meet.
std::string WriteChildHistory(const std::filesystem::path& folder, int child) {
  const auto file = folder / ("child" + std::to_string(child) + ".csv");
  std::ofstream out(file, std::ios::binary);
  out << "Region,Item,DESCRIPTION,Year,Period,PPY,PPC";
  for (int m = 0; m < 24; ++m) out << ",M" << m + 1;
  out << "\n";
  for (int item = 0; item < kItemsPerChild; ++item) {
    out << "C" << child << "R" << item % 10 << ",Item" << item << ",Item " << item << ",2022,1,12,12";
    for (int m = 0; m < 24; ++m) out << ',' << (item * 31 + m * 7) % 1000;
    out << '\n';
  }
  return file.string();
}

class TimedCommands final : public SuperProjectCommands {
 public:
  void ReadData(CScriptDoc& doc) override {
    const auto start = Clock::now();
    OnDataRead(doc);
    readSeconds += SecondsSince(start);
  }
  bool Save(CScriptDoc& doc) override {
    const auto start = Clock::now();
    const bool saved = SaveProject(doc, doc.Location().ProjectFilePath());
    saveSeconds += SecondsSince(start);
    return saved;
  }
  int ImportRoadmapStepOverrides(CScriptDoc& doc, OverrideReportSource& archive,
                                 const data::RoadmapStep& step, int decimalSeparator) override {
    return vantrel::ImportRoadmapStepOverrides(doc, archive, step, decimalSeparator);
  }
  double readSeconds = 0.0;
  double saveSeconds = 0.0;
};

void BM_SuperProjectOf20Children(benchmark::State& state) {
  const std::filesystem::path folder = bench::MakeBenchFolder("super-project");
  std::vector<std::string> childPaths;
  for (int child = 0; child < kChildren; ++child) {
    auto doc = bench::MakeBenchDocument(folder, WriteChildHistory(folder, child));
    const std::string path = (folder / ("Child" + std::to_string(child) + ".VTProj")).string();
    if (!WriteProjectDefinition(*doc, path, false)) {
      state.SkipWithError("a child project was not written");
      return;
    }
    childPaths.push_back(path);
  }
  for (auto _ : state) {
    auto doc = bench::MakeBenchDocument(folder, "");
    doc->ProjectSettings().dataSources = DataSourceList();
    doc->SetProjectState(kStateEmpty);
    doc->Location().SetProjectFilePath((folder / "Super.VTProj").string());
    doc->Location().SetPathName(doc->Location().ProjectFilePath());
    doc->Pipeline().UseForecastSteps(
        MakeHierarchyForecastSteps(doc->MainHierarchy(), [](CItem&, const ItemForecastCall&) { return 0; }));
    const auto started = Clock::now();
    std::set<std::string> accepted;
    std::vector<ChildProjectRecord> children(childPaths.size());
    for (std::size_t i = 0; i < childPaths.size(); ++i) {
      if (!ReadChildDefinition(*doc, childPaths[i], children[i], accepted, true))
        state.SkipWithError("a child was not read");
    }
    const double readChildren = SecondsSince(started);
    ImportSwitches options;
    options.Reset();
    options.bImportSet = 0;
    options.ImportMods = options.bImportHelpers = options.bImportArchForecasts = options.bImportOverrides = 0;
    options.bImportExtData = options.bImportBaselines = options.bImportCGF = options.bImportBookmarks = 0;
    TimedCommands commands;
    const auto steps = Clock::now();
    RunSuperProjectSteps(*doc, {children, options, true, accepted}, commands);
    const double total = SecondsSince(steps);
    state.counters["child_definitions_s"] = readChildren;
    state.counters["data_read_s"] = commands.readSeconds;
    state.counters["save_s"] = commands.saveSeconds;
    state.counters["other_steps_s"] = total - commands.readSeconds - commands.saveSeconds;
    state.counters["items"] = doc->GetMainItemCount();
  }
  std::error_code error;
  std::filesystem::remove_all(folder, error);
}
BENCHMARK(BM_SuperProjectOf20Children)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace vantrel
