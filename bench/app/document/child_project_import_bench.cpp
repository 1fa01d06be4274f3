// Ten child projects of 10,000 end items each, two override rows per item, imported into a
// parent of the same items on SQLite project databases, override rows kept per period
// (goal: under 120 s, peak memory under 3 GiB).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/project_db/overrides/zelt_overrides83.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/database/archive_export.h"
#include "app/document/database/zelt_project_database.h"
#include "app/document/imports/child_projects/child_project_import.h"
#include "app/document/project_file/project_definition_writer.h"
#include "bench/app/document/bench_document.h"
#include "platform/system/peak_memory.h"
#include "platform/zip/zip_archive.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

// Builds one child project, zips it, copies the zip under ten names and times a single import of
// all ten into a parent. Child and parent come from the same reader with the same item count, so
// their items match by name. The child document is closed, zipped and released before the parent
// is read. A failed setup step throws, while an import that brings in too few rows marks the run
// as failed.
constexpr int kImportItems = 10000;
constexpr int kChildren = 10;
// Periods count as year * 12 + month, which makes this 24289 and the following month 24290.
constexpr int kImportFirstForecast = 2024 * 12 + 1; // the month after the history's last

// The downcast is unchecked, so it holds only while the document's database is a
// ZeltProjectDatabase.
data::CZeltDb& Db(CScriptDoc& doc) { return static_cast<ZeltProjectDatabase&>(doc.Database()).Db(); }

// Name, connection and options are set before the read, and the export after it stores the items
// ahead of any override rows. The name also names the database file: Kid gives Kid.db, the file
// WriteChild zips.
std::unique_ptr<CScriptDoc> ReadImportingProject(const std::filesystem::path& folder,
                                                 const std::string& name) {
  std::filesystem::create_directories(folder);
  auto doc = bench::MakeBenchDocument(folder, bench::WriteBenchHistory(folder, kImportItems, 10));
  doc->Location().NameProject(name);
  doc->ProjectSettings().ZELTODBCConnect =
      data::BuildSqliteConnectString((folder / (name + ".db")).string(), "", 2);
  doc->Options().OverrideMode83 = 1;
  doc->Options().Horizon = 12;
  bench::ReadBenchDocument(*doc);
  bool changed = false;
  if (!ExportItemsToArchive(*doc, true, changed)) throw std::runtime_error("the items were not exported");
  return doc;
}

// The child with two override rows of every end item, written by its database and zipped
// with it; the zip's path.
std::string WriteChild(const std::filesystem::path& folder) {
  auto kid = ReadImportingProject(folder, "Kid");
  kid->ProjectSettings().ProjCollabType = 1;
  ProjCollabSet own;
  own.HierLevel = 1;
  kid->Collaboration().ChildSets() = {own};
  std::map<std::vector<std::string>, std::vector<data::OverrideEntry>> rows;
  CItemHierarchy& items = kid->MainHierarchy();
  for (int index = 0; index < kid->GetMainItemCount(); ++index) {
    // Only items at the deepest level get rows; groups are passed over.
    if (items.GetDepth(index) != items.GetMaxDepth()) continue;
    std::vector<std::string> path;
    items.GetPathNames(index, path);
    for (int p = 0; p < 2; ++p) {
      data::OverrideEntry row;
      // p = 0 gives period 24289 with 5.0 and "=5", p = 1 gives 24290 with 6.0 and "=6", so value
      // and formula text stay in step.
      row.nPeriod = kImportFirstForecast + p;
      row.nState = 2;
      row.nRow = 1;
      row.dValue = 5.0 + p;
      row.strText1 = "=" + std::to_string(5 + p);
      row.strUser = "planner";
      row.bLock = false;
      row.created = platform::OleDate(2025, 3, 4, 10, 0, 0);
      rows[path].push_back(row);
    }
  }
  if (!Db(*kid).Overrides83().WriteOverrides83ByKey(rows))
    throw std::runtime_error("the child's rows were not written");
  const std::string definition = (folder / "Kid.VTProj").string();
  if (!WriteProjectDefinition(*kid, definition, true)) throw std::runtime_error("the child was not saved");
  // The zip takes the database as a plain file, so the connection is closed first; anything it
  // still held back would be absent from the copy.
  kid->Database().Connection().Close();
  const std::string zip = (folder / "Kid.VTZip").string();
  if (!platform::WriteZipArchiveFromFiles(
          zip, {{definition, "Kid.VTProj"}, {(folder / "Kid.db").string(), "Kid.db"}}, nullptr))
    throw std::runtime_error("the child was not zipped");
  return zip;
}

void BM_ImportTenChildProjects(benchmark::State& state) {
  platform::TempDir folder;
  const std::string zip = WriteChild(folder.path() / "child");
  auto parent = ReadImportingProject(folder.path() / "parent", "Plan");
  for (int c = 0; c < kChildren; ++c) {
    ProjCollabSet set;
    set.path = (folder.path() / "parent" / ("Kid" + std::to_string(c) + ".VTZip")).string();
    std::filesystem::copy_file(zip, set.path);
    set.HierLevel = 1;
    parent->Collaboration().ChildSets().push_back(set);
  }
  // Pointers are taken only once all ten sets are in place, because a push_back may move the
  // vector's elements and leave earlier pointers dangling.
  std::vector<ProjCollabSet*> sets;
  for (ProjCollabSet& set : parent->Collaboration().ChildSets()) sets.push_back(&set);
  int imported = 0;
  for (auto _ : state) imported = ImportFromChildProjects(*parent, sets);
  // Ten children with 10,000 items and two rows each must give at least 200,000.
  if (imported < kChildren * kImportItems * 2) state.SkipWithError("not every child's rows were imported");
  state.counters["imported"] = imported;
  state.counters["peak_MiB"] = static_cast<double>(platform::GetPeakMemoryKb()) / 1024.0;
}

// The parent is not reset between passes, so a second one would import into a project that already
// holds the rows.
BENCHMARK(BM_ImportTenChildProjects)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace vantrel
