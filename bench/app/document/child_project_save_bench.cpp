// Ten child projects of 10,000 end items each made from and then brought up to date with a
// parent of 100,000 end items on SQLite project databases: each child takes the parent's
// history of its items, forecasts and is saved zipped (goal: under 60 s per child, peak
// memory under 4 GiB).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/data/odbc/connect_strings.h"
#include "app/document/database/archive_export.h"
#include "app/document/document/state/message_list.h"
#include "app/document/exports/child_projects/child_project_save.h"
#include "app/document/exports/child_projects/child_project_update.h"
#include "bench/app/document/bench_document.h"
#include "platform/system/peak_memory.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

constexpr int kChildren = 10;

std::unique_ptr<CScriptDoc> ReadSavedChildProject(const std::filesystem::path& folder,
                                                  const std::string& name, int items, int groups) {
  std::filesystem::create_directories(folder);
  auto doc = bench::MakeBenchDocument(folder, bench::WriteBenchHistory(folder, items, groups));
  doc->Location().NameProject(name);
  doc->Location().SetTitle(name);
  doc->ProjectSettings().ZELTODBCConnect =
      data::BuildSqliteConnectString((folder / (name + ".db")).string(), "", 2);
  doc->Options().Horizon = 12;
  bench::ReadBenchDocument(*doc);
  bool changed = false;
  if (!ExportItemsToArchive(*doc, true, changed)) throw std::runtime_error("the items were not exported");
  return doc;
}

std::string MessagesOf(CScriptDoc& doc) {
  std::string texts;
  for (const MessageEntry& entry : doc.Messages().Entries()) texts += " " + entry.text;
  return texts;
}

// A parent of `range(0)` end items in ten regions; each region's items (a tenth) become one
// child project, made from the parent (counter create_s_per_child); the timed part brings
// all ten up to date.
void BM_UpdateTenChildProjects(benchmark::State& state) {
  const int parentItems = static_cast<int>(state.range(0));
  platform::TempDir folder;
  auto parent = ReadSavedChildProject(folder.path() / "parent", "Plan", parentItems, kChildren);
  parent->Options().ProjCollabDirectory = (folder.path() / "children").string();
  std::filesystem::create_directories(parent->Options().ProjCollabDirectory);
  const auto started = std::chrono::steady_clock::now();
  for (int c = 0; c < kChildren; ++c) {
    ProjCollabSet set;
    set.path = "Kid" + std::to_string(c);
    set.HierLevel = 1;
    set.UseCase = 1;
    set.SetID = 3380;
    set.items = {{"REGION" + std::to_string(c)}}; // keys are kept upper-cased
    if (SaveChildProjects(*parent, set, true) != ChildSaveResult::Saved) {
      state.SkipWithError(("a child was not made:" + MessagesOf(*parent)).c_str());
      return;
    }
  }
  const std::chrono::duration<double> created = std::chrono::steady_clock::now() - started;
  int failed = 0;
  for (auto _ : state) failed = UpdateAllChildProjects(*parent);
  if (failed > 0) state.SkipWithError(("not every child was updated:" + MessagesOf(*parent)).c_str());
  state.counters["children"] = kChildren;
  const int itemsPerChild = parentItems / kChildren; // whole items per child
  state.counters["items_per_child"] = itemsPerChild;
  state.counters["create_s_per_child"] = created.count() / kChildren;
  state.counters["peak_MiB"] = static_cast<double>(platform::GetPeakMemoryKb()) / 1024.0;
}

// 100,000 items is the goal's shape (optimised build); 10,000 the shape a sanitised build
// finishes in a few minutes.
BENCHMARK(BM_UpdateTenChildProjects)->Arg(100000)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace vantrel
