// Lines per second of parse + validate over typical project lines. A project load parses
// every line of the script (100,000 lines for a large project); the goal is at least one
// million lines per second per core.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/core/items/parsed_line.h"
#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

// A mix of the lines a large project holds: mostly end items with no or one model
// modifier, some limits and dates, group brackets.
std::vector<std::string> TypicalLines(int count) {
  static const char* const kShapes[] = {
      "      SKU%06d",
      "      SKU%06d \\EXSM",
      "      SKU%06d \\LOWER=5 \\UPPER=95",
      "      SKU%06d \\EXSM=DA \\OUTLIER=DETECT",
      "      SKU%06d \\SIMPLE \\LEADTIME=2",
      "      SKU%06d \\BJ",
      "      SKU%06d \\START(2021;4)",
      "      SKU%06d \\LA(0.2,0.1,NA,0.3)",
      "    _GROUP=REGION%06d \\TOPDOWN",
      "    _END",
  };
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(count));
  char buffer[128];
  for (int i = 0; i < count; ++i) {
    std::snprintf(buffer, sizeof buffer, kShapes[i % 10], i);
    lines.emplace_back(buffer);
  }
  return lines;
}

void ParseAndValidate(benchmark::State& state) {
  _inivalex settings;
  settings.Horizon = 12;
  settings.Lower = 2.5;
  settings.Upper = 97.5;
  settings.UseSeasSimp = 1;
  const std::vector<std::string> lines = TypicalLines(100000);
  CParsedLine line(&settings, "");
  line.nPpy = 12;
  line.nPpc = 12;
  for (auto _ : state) {
    int failures = 0;
    for (const std::string& text : lines) {
      line.szText = text; // Parse validates as its last step
      failures += line.Parse() != 0 ? 1 : 0;
    }
    benchmark::DoNotOptimize(failures);
  }
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 100000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(ParseAndValidate)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vantrel
