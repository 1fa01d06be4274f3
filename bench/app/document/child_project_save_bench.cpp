// Ten child projects of 10,000 end items each brought up to date from a parent of 100,000
// end items on SQLite project databases: each child takes the parent's history of its items,
// forecasts and is saved zipped (goal: under 60 s per child, peak memory under 4 GiB).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/data/odbc/connect_strings.h"
#include "app/document/database/archive_export.h"
#include "app/document/document/message_list.h"
#include "app/document/exports/child_projects/child_project_update.h"
#include "app/document/project_file/project_definition_writer.h"
#include "bench/app/document/bench_document.h"
#include "platform/system/peak_memory.h"
#include "platform/zip/zip_archive.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

constexpr int kParentItems = 100000;
constexpr int kChildItems = 10000;
constexpr int kChildren = 10;

std::unique_ptr<CScriptDoc> ReadProject(const std::filesystem::path& folder, const std::string& name,
                                        int items, int groups) {
  std::filesystem::create_directories(folder);
  auto doc = bench::MakeBenchDocument(folder, bench::WriteBenchHistory(folder, items, groups));
  doc->projectName = name;
  doc->title = name;
  doc->projectSettings.ZELTODBCConnect =
      data::BuildSqliteConnectString((folder / (name + ".db")).string(), "", 2);
  doc->options.Horizon = 12;
  bench::ReadBenchDocument(*doc);
  bool changed = false;
  if (!ExportItemsToArchive(*doc, true, changed)) throw std::runtime_error("the items were not exported");
  return doc;
}

// The child of Region0 (the parent's first 10,000 items), zipped with its database.
std::string WriteChild(const std::filesystem::path& folder) {
  auto kid = ReadProject(folder, "Kid", kChildItems, 1);
  kid->projectSettings.ProjCollabType = 1;
  ProjCollabSet own;
  own.HierLevel = 1;
  own.items = {{"REGION0"}}; // keys are kept upper-cased
  kid->projCollabSets = {own};
  const std::string definition = (folder / "Kid.VTProj").string();
  if (!WriteProjectDefinition(*kid, definition, true)) throw std::runtime_error("the child was not saved");
  kid->Database().Close();
  const std::string zip = (folder / "Kid.VTZip").string();
  if (!platform::WriteZipArchiveFromFiles(
          zip, {{definition, "Kid.VTProj"}, {(folder / "Kid.db").string(), "Kid.db"}}, nullptr))
    throw std::runtime_error("the child was not zipped");
  return zip;
}

void BM_UpdateTenChildProjects(benchmark::State& state) {
  platform::TempDir folder;
  const std::string zip = WriteChild(folder.path() / "child");
  auto parent = ReadProject(folder.path() / "parent", "Plan", kParentItems, kChildren);
  for (int c = 0; c < kChildren; ++c) {
    ProjCollabSet set;
    set.path = (folder.path() / "parent" / ("Kid" + std::to_string(c) + ".VTZip")).string();
    std::filesystem::copy_file(zip, set.path);
    set.HierLevel = 1;
    set.UseCase = 1;
    set.SetID = 3380;
    set.items = {{"REGION0"}};
    parent->projCollabSets.push_back(set);
  }
  int failed = 0;
  for (auto _ : state) failed = UpdateAllChildProjects(*parent);
  if (failed > 0) {
    std::string why = "not every child was updated:";
    for (const MessageEntry& entry : parent->Messages().Entries()) why += " " + entry.text;
    state.SkipWithError(why.c_str());
  }
  state.counters["children"] = kChildren;
  state.counters["peak_MiB"] = static_cast<double>(platform::GetPeakMemoryKb()) / 1024.0;
}

BENCHMARK(BM_UpdateTenChildProjects)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace vantrel
