// The column filter dialog over a report column of 100,000 distinct values: the column
// profiled from the report table, its value table built (what conditions are evaluated
// against) and the dialog's check list filled, with half of the values picked by an earlier
// filter so that every entry looks its check up (goal under 1 s for all three together).
// One run for a text column and one for a column of real numbers, whose texts are formatted.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/data/report_table/column_filters.h"
#include "app/data/sheet/sheet_table.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_state/view_slot_state.h"
#include "app/ui/filters/column_filter_dialog.h"
#include "bench/app/document/bench_document.h"

namespace vantrel {
namespace {

constexpr int kValues = 100000;
constexpr int kKind = 8; // a list report
constexpr int kColumn = 1;

enum ColumnKind : int { kTextColumn = 0, kRealColumn = 1 };

std::string ItemName(int row) {
  std::string digits = std::to_string(row);
  return "P" + std::string(6 - digits.size(), '0') + digits;
}

// Row 1 the heading, then one distinct value a row, and one blank row at the end so that
// the Blanks entry is listed too.
std::unique_ptr<app::CSheetTable> ReportColumn(ColumnKind kind) {
  auto table = std::make_unique<app::CSheetTable>();
  table->SetText(1, kColumn, kind == kTextColumn ? "Product" : "Volume");
  for (int i = 0; i < kValues; ++i) {
    if (kind == kTextColumn) {
      table->SetText(i + 2, kColumn, ItemName(i + 1));
    } else {
      table->SetNumber(i + 2, kColumn, 1000.0 + i * 0.25, 0, 2);
    }
  }
  table->SetText(kValues + 2, kColumn + 1, "end");
  return table;
}

// Every second value of the column picked by an earlier filter of the view.
void PickEverySecondValue(CScriptDoc& doc, const app::FilterValueList& table) {
  ViewColumnSettings& filter = GetColumnFilter(doc.ProjectSettings().views[kKind], kColumn);
  filter.showAll = false;
  filter.selectedValues.clear();
  bool take = true;
  for (const auto& entry : table) {
    if (take) filter.selectedValues.insert(entry.second.first);
    take = !take;
  }
}

void BM_FilterValuesOfHundredThousandDistinct(benchmark::State& state) {
  const auto kind = static_cast<ColumnKind>(state.range(0));
  const std::unique_ptr<app::CSheetTable> report = ReportColumn(kind);
  auto doc = bench::MakeFileDocument(RunMode::Batch);
  const bool useLocale = doc->Options().ShowThousands != 0;
  {
    app::ColumnProfile profile;
    app::ProfileColumn(*report, kColumn, profile);
    PickEverySecondValue(*doc, app::BuildFilterValueTable(profile, useLocale));
  }
  std::size_t tableEntries = 0;
  std::size_t listEntries = 0;
  std::size_t ticked = 0;
  for (auto _ : state) {
    app::ColumnProfile profile;
    app::ProfileColumn(*report, kColumn, profile);
    const app::FilterValueList table = app::BuildFilterValueTable(profile, useLocale);
    ui::CFilterDlg dialog(*doc, kKind, kColumn, std::move(profile));
    dialog.OnInitDialog();
    tableEntries = table.size();
    listEntries = dialog.values.size();
    ticked = 0;
    for (const ui::CheckListEntry& entry : dialog.values) ticked += entry.checked ? 1 : 0;
    benchmark::DoNotOptimize(ticked);
  }
  state.counters["table_entries"] = static_cast<double>(tableEntries);
  state.counters["list_entries"] = static_cast<double>(listEntries);
  state.counters["ticked"] = static_cast<double>(ticked);
}

BENCHMARK(BM_FilterValuesOfHundredThousandDistinct)
    ->Arg(kTextColumn)
    ->Arg(kRealColumn)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
} // namespace vantrel
