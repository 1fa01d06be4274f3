// A project of 100,000 end items on 4 key levels (4 regions, 40 channels, 400 families),
// overrides on every tenth item and its archive on SQLite, shown in another level order and
// back, each result checked: the seconds of each step of the change each way and the peak
// memory (goal: under 60 s each way, under 4 GiB).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/database/archive_export.h"
#include "app/document/database/zelt_project_database.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/item_editing_ui.h"
#include "app/document/editing/hierarchy_change.h"
#include "app/document/editing/level_order.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "app/document/read/read_data.h"
#include "bench/app/data/peak_memory.h"
#include "bench/app/document/bench_document.h"
#include "tests/app/document/editing/level_counts.h"
#include "tests/platform/odbc_test_config.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

constexpr int kHierarchyPeriods = 24;

std::string WriteHierarchyCsv(const std::filesystem::path& folder, int items) {
  const auto file = folder / "items.csv";
  std::ofstream out(file, std::ios::binary);
  out << "Region,Channel,Family,Item,DESCRIPTION,Year,Period,PPY,PPC";
  for (int p = 0; p < kHierarchyPeriods; ++p) out << ",M" << p + 1;
  out << "\n";
  for (int item = 0; item < items; ++item) {
    out << "R" << item % 4 << ",H" << item % 40 << ",F" << item % 400 << ",Item" << item << ",d,2022,1,12,12";
    for (int p = 0; p < kHierarchyPeriods; ++p) out << ',' << (item * 31 + p * 7) % 1000;
    out << '\n';
  }
  return file.string();
}

struct HierarchyProject {
  platform::TempDir folder;
  std::unique_ptr<CScriptDoc> doc;
};

// Read, given a flat forecast (no engine run: the change does not forecast), every tenth
// end item an override, and exported to its SQLite archive once.
HierarchyProject& ReadHierarchyProject(int items) {
  static std::map<int, std::unique_ptr<HierarchyProject>> projects;
  std::unique_ptr<HierarchyProject>& project = projects[items];
  if (project != nullptr) return *project;
  project = std::make_unique<HierarchyProject>();
  // Sorted input, as the settings file has it: the rows make 4 regions, 40 channels and
  // 400 families.
  auto settings = std::make_shared<CAppSettings>();
  settings->Options.AutoSortInput = 1;
  project->doc = bench::MakeBenchDocument(project->folder.path(),
                                          WriteHierarchyCsv(project->folder.path(), items), settings);
  CScriptDoc& doc = *project->doc;
  doc.Options().Horizon = 6;
  bench::ReadBenchDocument(doc);
  doc.Pipeline().UseForecastSteps(
      MakeHierarchyForecastSteps(doc.MainHierarchy(), [](CItem&, const ItemForecastCall&) { return 0; }));
  doc.RunState().RequestBulkForecast();
  RunForecast(doc);
  int end = 0;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    CItem& item = *doc.GetItem(i);
    // The flat forecast stands for a made one: the reorder command refuses pending forecasts.
    item.bForecastPending = false;
    if (!item.IsDefinedEndItem() || end++ % 10 != 0) continue;
    item.SetSeriesValue(kSeriesOverrides, item.GetFirstForecastPeriod(), 5.0, false);
    item.bHasOverrides = true;
  }
  bool changed = false;
  if (!ExportItemsToArchive(doc, true, changed)) throw std::runtime_error("the items were not exported");
  return *project;
}

using testing::CountsPerLevel;
using testing::ItemNames;
using testing::LevelCount;

void Report(benchmark::State& state, const std::string& way, const StepTimes& times) {
  double total = 0.0;
  for (const auto& [step, seconds] : times) {
    state.counters[way + ": " + step + " s"] = seconds;
    total += seconds;
  }
  state.counters[way + " total s"] = total;
}

// The planner's answer in the level-order dialog: always the same order. The reorder asks
// for nothing else: no rename box.
class ChosenLevelOrder final : public ItemEditingUi {
 public:
  explicit ChosenLevelOrder(std::vector<int> order) : order_(std::move(order)) {}
  std::optional<std::vector<int>> ChooseLevelOrder(const std::vector<LevelOrderEntry>&, int, int) override {
    return order_;
  }
  std::optional<std::string> AskText(const std::string&, const std::string&) override { return std::nullopt; }
  bool PumpProgressWindow() override { return true; }
  std::string WhyNotShown(Window) const override { return ""; }

 private:
  std::vector<int> order_;
};

// The commands themselves: 2192 with the order chosen in its dialog, then 2190.
void BM_ReorderFourLevelsAndBack(benchmark::State& state) {
  CScriptDoc& doc = *ReadHierarchyProject(static_cast<int>(state.range(0))).doc;
  const std::vector<int> reordered = {2, 0, 1, 3};
  UseItemEditingUi(doc, std::make_shared<ChosenLevelOrder>(reordered));
  // A family holds one region and one channel: by family first, 400 groups on each of the
  // three group levels; in the input's order 4 regions, 40 channels, 400 families.
  const int items = static_cast<int>(state.range(0));
  const std::vector<LevelCount> byRegion = {{4, 0}, {40, 0}, {400, 0}, {0, items}};
  const std::vector<LevelCount> byFamily = {{400, 0}, {400, 0}, {400, 0}, {0, items}};
  if (CountsPerLevel(doc) != byRegion) {
    state.SkipWithError("the project read is not the 4-level tree of its rows");
    return;
  }
  const std::vector<std::string> names = ItemNames(doc);
  for (auto _ : state) {
    StepTimes there;
    StepTimes back;
    // Each way's own high-water mark; just after the reset it is the resident size before.
    bench::ResetPeakMemory();
    state.counters["resident before MiB"] = bench::PeakMemoryMiB();
    if (!OnHierLevelReorder(doc, &there) || doc.ProjectSettings().AttributeMaps != reordered) {
      state.SkipWithError(("not reordered: " + WhyHierarchyCannotChange(doc)).c_str());
      break;
    }
    state.counters["reorder peak MiB"] = bench::PeakMemoryMiB();
    // Timed by the commands' own steps: a flat rebuild must never pass for a reorder.
    if (CountsPerLevel(doc) != byFamily) {
      state.SkipWithError("the reorder did not give 400 families, regions and channels");
      break;
    }
    bench::ResetPeakMemory();
    if (!OnHierRestore(doc, &back) || doc.ProjectSettings().AttributeMaps != std::vector<int>{0, 1, 2, 3}) {
      state.SkipWithError(("not restored: " + WhyHierarchyCannotChange(doc)).c_str());
      break;
    }
    state.counters["back peak MiB"] = bench::PeakMemoryMiB();
    if (CountsPerLevel(doc) != byRegion || ItemNames(doc) != names) {
      state.SkipWithError("the restore did not give the input's tree back");
      break;
    }
    Report(state, "reorder", there);
    Report(state, "back", back);
  }
  state.counters["items"] = static_cast<double>(doc.GetMainItemCount());
  state.counters["peak MiB"] = bench::PeakResidentMiB();
}

// The goal is for 100,000 items; 10,000 gives a quick figure.
BENCHMARK(BM_ReorderFourLevelsAndBack)->Arg(10000)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace vantrel
