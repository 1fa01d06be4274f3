// The outlier report of 100,000 items with three flagged periods each (statistics rows on,
// so 300,000 data rows) and the item comments report of 100,000 comments (one per item),
// each written into an output table. Goal: each under 5 s.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "app/document/read/build_items.h"
#include "app/document/reports/item_comments_report.h"
#include "app/document/reports/outlier_report.h"
#include "tests/app/document/test_document_services.h"

namespace vantrel {
namespace {

// Builds one document in memory and times two report writers on it. The items are read from a
// generated CSV file, and then outliers and comments are put straight into the end items, so no
// forecast or comment import has to run. The first benchmark to ask for the document pays for
// building it, outside its timed loop, and the other reuses it. Both reports find their content
// choice in the view slots set during the build.
constexpr int kSimpleReportsItems = 100000;
constexpr int kSimpleReportsPeriods = 24;
constexpr int kOutlierReport = 5;

// Makes a new folder for the file, so the caller has to remove the parent folder as well as the
// file.
std::filesystem::path WriteItems() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-reports-bench-XXXXXX").string();
  // mkdtemp replaces the XXXXXX inside the string itself, so the pattern must be a writable
  // string, and it holds the real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  const auto file = std::filesystem::path(pattern) / "items.csv";
  std::ofstream out(file, std::ios::binary);
  out << "Region,Item,DESCRIPTION,Year,Period,PPY,PPC";
  for (int p = 0; p < kSimpleReportsPeriods; ++p) out << ",M" << p + 1;
  out << "\n";
  for (int item = 0; item < kSimpleReportsItems; ++item) {
    // The region changes with each row, so the rows of a region do not lie together in the file.
    out << "Region" << item % 10 << ",Item" << item << ",Item " << item << ",2020,1,12,12";
    for (int p = 0; p < kSimpleReportsPeriods; ++p) out << ',' << (item * 31 + p * 7) % 100;
    out << '\n';
  }
  return file;
}

// The project with every end item's outliers and one comment, as a forecast run with
// outlier correction and the comment import leave them.
std::unique_ptr<CScriptDoc> LargeProject() {
  auto settings = std::make_shared<CAppSettings>();
  settings->Options.AutoSortInput = 1;
  DocumentServices services = TestDocumentServices(settings);
  services.makeOverrideSources = MakeDocumentOverrideSources;
  // The session and the document services get the same settings object, so both see the options
  // set above. This has to come before the services are moved into the document.
  services.session = std::make_shared<Session>(RunMode::Batch, nullptr, nullptr, settings);
  auto doc = std::make_unique<CScriptDoc>(std::move(services));
  doc->Options().Horizon = 6;
  doc->Options().Outliers.Logic = 2;
  doc->Options().OutlierStats = 1;
  DataSourceList sources;
  DataSourceDef source;
  source.Slot = SlotCode(DataSourceSlot::History);
  const std::filesystem::path file = WriteItems();
  source.Path = file.string();
  sources.sources.push_back(source);
  if (BuildItemsFromData(*doc, 0, sources) != 0) throw std::runtime_error("build failed");
  // The items are in memory by now, so the generated folder can go.
  std::filesystem::remove_all(file.parent_path());
  for (int i = 0; i < doc->GetMainItemCount(); ++i) {
    CItem* item = doc->GetItem(i);
    // The main items include entries that are not end items; these get no outliers and no comment.
    if (!item->IsDefinedEndItem()) continue;
    item->SetFitLength(kSimpleReportsPeriods);
    const int base = item->GetBasePeriod();
    for (const int offset : {3, 9, 15}) {
      // The value series is indexed by absolute period, while the record below keeps the offset
      // from the base period. With a base of 12, offset 9 writes 10.0 at period 21 and the record
      // holds 9. The offsets must stay below the 24 periods of history.
      item->outlierValues.Write()[base + offset] = 10.0;
      item->outlierRecords.push_back({offset, 0, 1.0, 4.0, 90.0, 10.0});
    }
    ItemComment comment;
    comment.strUser = "planner";
    // An absolute period too, inside the 24 periods of history.
    comment.nOrigin = base + 20;
    comment.strText = "Promotion in week " + std::to_string(i % 52);
    item->comments.push_back(comment);
  }
  CViewSlot& outliers = doc->ProjectSettings().views[kOutlierReport];
  outliers.kind = kOutlierReport;
  outliers.contentVariant = 4; // end items
  CViewSlot& comments = doc->ProjectSettings().views[kViewKindItemComments];
  comments.kind = kViewKindItemComments;
  comments.contentVariant = 4;
  doc->ProjectSettings().ItemCommentsSettings = {1, 1, 1, 1};
  return doc;
}

// Built on the first call and kept until the process ends. Both benchmarks work on this one
// document, so a change made by one is seen by the other.
CScriptDoc& SimpleReportsProject() {
  static const std::unique_ptr<CScriptDoc> doc = LargeProject();
  return *doc;
}

void BM_OutlierReport(benchmark::State& state) {
  CScriptDoc& doc = SimpleReportsProject();
  for (auto _ : state) {
    // The table and maps are new in each iteration, so the row counter covers one pass only.
    app::CSheetTable table;
    std::map<int, int> rowItems;
    std::map<int, int> rowPeriods;
    WriteOutlierReport(doc, 10, table, rowItems, rowPeriods);
    state.counters["rows"] = static_cast<double>(rowItems.size());
  }
}
BENCHMARK(BM_OutlierReport)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ItemCommentsReport(benchmark::State& state) {
  CScriptDoc& doc = SimpleReportsProject();
  for (auto _ : state) {
    app::CSheetTable table;
    std::map<int, int> rowItems;
    WriteItemCommentsReport(doc, 10, table, &rowItems);
    state.counters["rows"] = static_cast<double>(rowItems.size());
  }
}
BENCHMARK(BM_ItemCommentsReport)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace vantrel
