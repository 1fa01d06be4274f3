// Modifiers set on every item of 100,000 end items on 5 key levels, with a TOPDOWN change on
// every top-level group, the write of the set's modifiers to the project database on SQLite
// included (goal under 5 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/database/archive_export.h"
#include "app/document/database/zelt_project_database.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/item_modifiers.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "app/document/read/read_data.h"
#include "bench/app/document/bench_document.h"
#include "tests/platform/odbc_test_config.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

constexpr int kModifiersPeriods = 24;

std::string WriteModifiersCsv(const std::filesystem::path& folder, int items) {
  const auto file = folder / "items.csv";
  std::ofstream out(file, std::ios::binary);
  out << "Region,Country,Channel,Family,Item,DESCRIPTION,Year,Period,PPY,PPC";
  for (int p = 0; p < kModifiersPeriods; ++p) out << ",M" << p + 1;
  out << "\n";
  for (int item = 0; item < items; ++item) {
    out << "R" << item % 4 << ",C" << item % 20 << ",H" << item % 100 << ",F" << item % 1000 << ",Item"
        << item << ",Item " << item << ",2022,1,12,12";
    for (int p = 0; p < kModifiersPeriods; ++p) out << ',' << (item * 31 + p * 7) % 1000;
    out << '\n';
  }
  return file.string();
}

struct ModifiersProject {
  platform::TempDir folder;
  std::unique_ptr<CScriptDoc> doc;
};

// The project read from the CSV into its SQLite project database once, its items exported.
ModifiersProject& ReadModifiersProject(int items) {
  static std::map<int, std::unique_ptr<ModifiersProject>> projects;
  std::unique_ptr<ModifiersProject>& project = projects[items];
  if (project != nullptr) return *project;
  project = [items] {
    auto made = std::make_unique<ModifiersProject>();
    made->doc = bench::MakeBenchDocument(made->folder.path(), WriteModifiersCsv(made->folder.path(), items));
    CScriptDoc& doc = *made->doc;
    doc.Options().Horizon = 6;
    bench::ReadBenchDocument(doc);
    // The items are in the database as a saved project has them.
    bool changed = false;
    if (!ExportItemsToArchive(doc, true, changed)) throw std::runtime_error("the items were not exported");
    return made;
  }();
  return *project;
}

void BM_SetItemModifierTopDownOnEveryItem(benchmark::State& state) {
  CScriptDoc& doc = *ReadModifiersProject(static_cast<int>(state.range(0))).doc;
  std::vector<int> all;
  std::vector<int> top;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem* item = doc.GetItem(i);
    if (item == nullptr || !item->bDefined) continue;
    all.push_back(i);
    if (item->nParent < 0) top.push_back(i);
  }
  bool topDown = false;
  for (auto _ : state) {
    // The top-level groups change their TOPDOWN flag, the end items their lead time.
    topDown = !topDown;
    SetItemModifier(doc, topDown ? "\\TOPDOWN" : "", top, true);
    SetItemModifier(doc, topDown ? "\\LEADTIME=2" : "\\LEADTIME=1", all, true);
  }
  state.counters["items"] = static_cast<double>(all.size());
  state.counters["top"] = static_cast<double>(top.size());
}

// The goal is for 100,000 items; 10,000 gives a quick figure.
BENCHMARK(BM_SetItemModifierTopDownOnEveryItem)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
} // namespace vantrel
