// The finishing pass over a large report: 100,000 rows by 40 columns (numbers and texts)
// with two custom conditions, a top filter, one colour scale and a three-key sort. Goal:
// under 2 s per pass.
#include <benchmark/benchmark.h>

#include <string>

#include "app/core/settings/app_settings.h"
#include "app/document/document/reports/report_finishing.h"
#include "app/document/document/script_doc.h"
#include "tests/app/document/test_document_services.h"

namespace vantrel {
namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 40;
constexpr int kKind = 5;

app::CSheetTable MakeReport() {
  app::CSheetTable table(app::NumberCharacters{".", ","});
  for (int column = 1; column <= kColumns; ++column) table.SetText(1, column, "C" + std::to_string(column));
  for (int row = 2; row <= kRows + 1; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      if (column % 4 == 1)
        table.SetText(row, column, "Name" + std::to_string((row * 7 + column) % 997));
      else
        table.SetNumber(row, column, ((row * 31 + column * 17) % 10007) * 0.25, 0, 2);
    }
  }
  return table;
}

void ConfigureSlot(CViewSlot& slot) {
  slot.applyFilter = 1;
  slot.columns.clear();
  slot.columns[1].customComparison1 = 7; // begins with "name1"
  slot.columns[1].customTarget1 = "name1";
  slot.columns[5].customComparison1 = 12; // does not contain "99"
  slot.columns[5].customTarget1 = "99";
  slot.columns[2].paretoFilter = true;
  slot.columns[2].paretoType = 2;
  slot.columns[2].paretoQuantity = 80;
  slot.columns[3].heatMapType = 3;
  slot.columns[9].sorted = true;
  slot.columns[9].sortTime = 1;
  slot.columns[4].sorted = true;
  slot.columns[4].ascending = true;
  slot.columns[4].sortTime = 2;
  slot.columns[6].sorted = true;
  slot.columns[6].sortTime = 3;
}

void BM_FinishLargeReport(benchmark::State& state) {
  CScriptDoc doc(TestDocumentServices());
  for (auto _ : state) {
    state.PauseTiming();
    app::CSheetTable table = MakeReport();
    ConfigureSlot(doc.ProjectSettings().views[kKind]);
    state.ResumeTiming();
    FinishReport(doc, kKind, table);
    benchmark::DoNotOptimize(table.ExcludedRows().size());
  }
}
BENCHMARK(BM_FinishLargeReport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace vantrel
