// Document services over large projects: the item tree rebuilt for a permuted 5-level order
// over 100,000 end items (goal under 2 s), and the period labels of a daily project of 20
// years rebuilt from its own labels (goal under 0.1 s).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "app/core/settings/app_settings.h"
#include "app/document/document/period_label_service.h"
#include "app/document/document/script_doc.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "app/document/navigation/level_tree.h"
#include "app/document/read/build_items.h"
#include "tests/app/document/test_document_services.h"

namespace vantrel {
namespace {

// Times two rebuilds on documents that are set up without a project database of their own: the
// item tree under changing level orders, and the period labels of a daily calendar. The tree case
// reads a generated CSV once and then only remaps its levels, while the label case fills the
// calendar by hand and reads no data. Both take their documents from the same batch services.
constexpr int kServiceItems = 100000;

// Each width divides the next, so a key fixes all keys above it and the natural order forms a
// proper tree. Item 4321 gives L0_1, L1_1, L2_321, L3_321 and Item4321.
std::string Key(int item, int level) {
  static const int kWidths[] = {5, 40, 400, 4000};
  if (level < 4) return "L" + std::to_string(level) + "_" + std::to_string(item % kWidths[level]);
  return "Item" + std::to_string(item);
}

std::filesystem::path FiveLevelCsv() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-tree-bench-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, hence the writable buffer, and creates a
  // directory with a unique name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  const auto file = std::filesystem::path(pattern) / "items.csv";
  std::ofstream out(file, std::ios::binary);
  out << "A,B,C,D,Item,DESCRIPTION,Year,Period,PPY,PPC,M1,M2,M3\n";
  for (int item = 0; item < kServiceItems; ++item) {
    for (int level = 0; level < 5; ++level) out << Key(item, level) << ',';
    out << "d,2020,1,12,12," << item % 7 << ',' << item % 11 << ',' << item % 13 << '\n';
  }
  // The stream closes on return, so the caller opens a fully written file.
  return file;
}

// The settings file's defaults for reading: sorted input, attribute texts of 150 characters.
DocumentServices BatchServices() {
  auto settings = std::make_shared<CAppSettings>();
  settings->Options.AutoSortInput = 1;
  settings->Options.MaxAttrLen = 150;
  DocumentServices services = TestDocumentServices(settings);
  services.makeOverrideSources = MakeDocumentOverrideSources;
  // The session shares the settings object given to the services, so both see the same options.
  services.session = std::make_shared<Session>(RunMode::Batch, nullptr, nullptr, settings);
  return services;
}

void BM_ReplicateRawItemsMappingPermuted(benchmark::State& state) {
  DataSourceList sources;
  DataSourceDef source;
  source.Slot = SlotCode(DataSourceSlot::History);
  source.Path = FiveLevelCsv().string();
  sources.sources.push_back(source);
  CScriptDoc doc(BatchServices());
  if (BuildItemsFromData(doc, 0, sources) != 0) state.SkipWithError("build failed");
  bool permuted = false;
  for (auto _ : state) {
    // The order flips on each pass, so no rebuild repeats the one before it.
    permuted = !permuted;
    // The permuted order swaps 0 with 3 and 2 with 4, which puts the item key third, above two
    // group keys. Each item still has one path, so both orders must end in 100,000 end items.
    doc.ProjectSettings().AttributeMaps =
        permuted ? std::vector<int>{3, 1, 4, 0, 2} : std::vector<int>{0, 1, 2, 3, 4};
    const LevelTreeRebuild rebuilt = ReplicateRawItemsMapping(doc);
    if (!rebuilt.linked || rebuilt.endItems != kServiceItems) state.SkipWithError("rebuild failed");
    state.counters["groups"] = rebuilt.groups;
  }
}

void BM_RebuildPeriodLabelsDaily20Years(benchmark::State& state) {
  CScriptDoc doc(BatchServices());
  doc.Calendar().periodsPerYear = 365;
  doc.Calendar().firstYear = 2000;
  doc.Calendar().firstPeriod = 1;
  doc.Calendar().lastYear = 2019;
  doc.Calendar().lastPeriod = 365;
  std::map<int, std::string> labels;
  // Years have 365 periods with no leap days: 730001 to 737300, or 7,300 labels.
  for (int period = 2000 * 365 + 1; period <= 2019 * 365 + 365; ++period)
    labels[period] = "Day " + std::to_string(period);
  for (auto _ : state) {
    // The labels are put back before each rebuild so that every pass starts from the same input;
    // this step is timed too.
    doc.ReadState().ReplaceDateLabels(labels);
    RebuildPeriodLabels(doc, 1);
    benchmark::DoNotOptimize(doc.ReadState().LabelPeriods().size());
  }
  state.counters["labels"] = static_cast<double>(doc.ReadState().LabelPeriods().size());
}

// Four passes run the permuted and the natural order twice each.
BENCHMARK(BM_ReplicateRawItemsMappingPermuted)->Unit(benchmark::kSecond)->Iterations(4);
BENCHMARK(BM_RebuildPeriodLabelsDaily20Years)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vantrel
