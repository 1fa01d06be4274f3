// The report grid: the forecast report of a monthly item with ten years of history refilled
// (both passes, banding included; goal under 20 ms each), a list of 100,000 rows written
// into the grid model and its first screen formatted (goal under 1 s to first paint), and
// the active item switched again and again in a project of 100,000 items, each switch
// refilling the report through its refresh notification (goal under 200 ms each, the
// memory not growing).
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

#include "app/core/settings/report_options.h"
#include "app/document/document/view_registry.h"
#include "app/ui/grid/vt_grid_view.h"
#include "bench/app/document/bench_document.h"

namespace vantrel {
namespace {

// Nothing on screen: the benchmark measures the fill.
class HeadlessReportWindow : public ui::ReportViewWindow {
 public:
  void UpdateFrameTitle() override {}
  void ShowWindow() override {}
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  void Redraw() override {}
  int ClientWidth() const override { return 0; } // no screen: fitting has no cap
  void ShowModelSelection() override {}
  void ScrollTo(int, int) override {}
  void ChooseItemsForStatus(int) override {} // no window to choose in
  std::pair<int, int> ScrollPosition() const override { return {0, 0}; }
  // Nobody to ask: every question is cancelled.
  std::optional<int> ChooseNumber(const std::string&, int, int, int) override { return std::nullopt; }
  std::optional<int> ChoosePeriod(const std::string&, int, int, int) override { return std::nullopt; }
  std::optional<std::set<int>> ChooseValues(const std::string&,
                                            const std::vector<std::pair<std::string, int>>&,
                                            const std::set<int>&) override {
    return std::nullopt;
  }
  void ShowSelectionStatistics(int, const ui::SelectionCounts&, const std::vector<ui::SelectedCell>&,
                               const std::set<std::string>&) override {}
};

// A forecast project of monthly items with the forecast report (style 4) open on it.
std::unique_ptr<CScriptDoc> ReportedProject(const std::string& folder, int items, int history, int horizon) {
  auto made = bench::MonthlyFixedForecastProject(bench::MakeBenchFolder(folder), items, history, horizon);
  for (int i = 0; i < made->GetMainItemCount(); ++i) made->GetItem(i)->bForecastPending = false;
  made->SetProjectState(kStateForecastMade);
  made->Options().ReportSettings = ReportOptionsDefaults(ReportKind::ForecastReport);
  made->Options().ReportSettings.Style = 4;
  CViewSlot& slot = GetOrInsertViewSlot(made->ProjectSettings().views, 0);
  slot.open = slot.frameExists = slot.frameVisible = true;
  return made;
}

CScriptDoc& ForecastProject() {
  static std::unique_ptr<CScriptDoc> doc = [] {
    auto made = ReportedProject("report-grid", 2, 120, 24);
    // The report of the first end item.
    for (int i = made->GetMainItemCount() - 1; i >= 0; --i) {
      if (made->GetItem(i)->IsDefinedEndItem()) made->AssignActiveIndex(i);
    }
    return made;
  }();
  return *doc;
}

void BM_RefillForecastReport(benchmark::State& state) {
  CScriptDoc& doc = ForecastProject();
  ui::GridModel grid;
  HeadlessReportWindow window;
  ui::CVTGridView view(doc, 0, grid, window);
  view.OnInitialUpdate();
  for (auto _ : state) view.RefillReport();
  state.counters["rows"] = grid.RowCount();
  state.counters["styles"] = static_cast<double>(grid.StyleCount());
}

void BM_HundredThousandRowList(benchmark::State& state) {
  constexpr int kRows = 100000;
  constexpr int kColumns = 10;
  constexpr int kScreenRows = 60;
  for (auto _ : state) {
    ui::GridModel grid;
    grid.SetRowCount(kRows);
    grid.SetColumnCount(kColumns);
    ui::CellStyle number;
    number.format = ui::CellNumberFormat::Thousands;
    number.decimals = 2;
    for (int row = 1; row <= kRows; ++row) {
      grid.SetValue(row, 1, "Item " + std::to_string(row));
      for (int column = 2; column <= kColumns; ++column) grid.SetNumber(row, column, row * 1.5 + column);
    }
    grid.ApplyStyle({1, 2, kRows, kColumns}, number);
    std::size_t shown = 0;
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) shown += grid.DisplayText(row, column).size();
    }
    benchmark::DoNotOptimize(shown);
  }
}

// The resident memory of the process in kilobytes.
double ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * 4.0;
}

CScriptDoc& HundredThousandItemProject() {
  static std::unique_ptr<CScriptDoc> doc = ReportedProject("report-switch", 100000, 60, 12);
  return *doc;
}

void BM_SwitchActiveItemInHundredThousandItems(benchmark::State& state) {
  CScriptDoc& doc = HundredThousandItemProject();
  std::vector<int> endItems;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    if (doc.GetItem(i)->IsDefinedEndItem()) endItems.push_back(i);
  }
  ui::GridModel grid;
  HeadlessReportWindow window;
  ui::CVTGridView view(doc, 0, grid, window);
  view.OnInitialUpdate();
  // Items far apart in the project, one after the other; a first round settles the memory.
  constexpr std::size_t kStride = 997;
  std::size_t next = 0;
  const auto switchOnce = [&] {
    next = (next + kStride) % endItems.size();
    doc.AssignActiveIndex(endItems[next]);
    view.OnUpdate(ui::kHintActiveItem);
  };
  for (int i = 0; i < 200; ++i) switchOnce();
  const double before = ResidentKilobytes();
  for (auto _ : state) switchOnce();
  state.counters["items"] = static_cast<double>(doc.GetMainItemCount());
  state.counters["rows"] = grid.RowCount();
  state.counters["styles"] = static_cast<double>(grid.StyleCount());
  state.counters["rss_growth_kb"] = ResidentKilobytes() - before;
}

BENCHMARK(BM_RefillForecastReport)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_HundredThousandRowList)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SwitchActiveItemInHundredThousandItems)->Unit(benchmark::kMillisecond)->Iterations(2000);

} // namespace
} // namespace vantrel
