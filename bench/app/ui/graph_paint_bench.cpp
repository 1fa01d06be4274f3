// Graph 1 of a monthly item with ten years of history and a 12-month forecast, laid out
// and painted on the recording canvas in a 1200 x 700 window. Goal: under 2 ms a paint
// (headless).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/document/document/script_doc.h"
#include "app/ui/graph/graph_painter.h"
#include "app/ui/graph/graph_view_model.h"
#include "app/ui/graph/recording_graph_canvas.h"
#include "bench/app/document/bench_document.h"

namespace vantrel {
namespace {

void BM_PaintGraphOnRecordingCanvas(benchmark::State& state) {
  const std::filesystem::path folder = bench::MakeBenchFolder("graph-paint-bench");
  const auto doc = bench::MonthlyFixedForecastProject(folder, 1, 120, 12);
  doc->SetProjectState(3);
  int first = 0;
  while (first < doc->GetMainItemCount() && !doc->GetItem(first)->IsDefinedEndItem()) ++first;
  doc->AssignActiveIndex(first);
  CGraphViewModel view;
  view.Bind(doc.get());
  RecordingGraphCanvas canvas;
  std::size_t calls = 0;
  for (auto _ : state) {
    canvas.Clear();
    view.MarkForRecompute(); // the series step runs at every paint, as after a new item
    view.ComputeLayout(canvas, {0, 0, 1200, 700});
    GraphPainter(view, canvas).DrawGraph(false);
    calls = canvas.Calls().size();
    benchmark::DoNotOptimize(calls);
  }
  if (!view.CanShowGraph()) state.SkipWithError("the item cannot be shown");
  state.counters["calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_PaintGraphOnRecordingCanvas)->Unit(benchmark::kMillisecond)->Iterations(1000);

} // namespace
} // namespace vantrel
