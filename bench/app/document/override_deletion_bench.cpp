// The overrides of a branch of 10,000 end items, 12 periods each, counted and deleted on a
// SQLite project database, in both override storages: the in-process rows and the
// per-period override rows with their inherited overrides (goal: count and delete under 5 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/database/archive_export.h"
#include "app/document/database/zelt_project_database.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/override_deletion.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "app/document/read/read_data.h"
#include "bench/app/document/bench_document.h"
#include "tests/platform/odbc_test_config.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

// Times the deletion of all overrides under one top-level group, on a project built once and
// shared by the runs of both storage modes. The project is read from a generated CSV file and then
// exported, which gives the SQL inserts an items table to select from. Each pass first inserts the
// overrides again with the clock stopped, then deletes them through the active item set before the
// loop. The storage option of the document and the table filled both follow from one flag and must
// agree.
constexpr int kDeletionItems = 10000;
constexpr int kDeletionHistory = 24;
constexpr int kOverridePeriods = 12;
// Absolute periods count as year * 12 + month. The history starts in month 1 of 2022 and has 24
// months, so it ends at 2023 * 12 + 12 = 24288 and the first override falls on 24289. A change to
// the start year in the CSV or to kDeletionHistory must be followed here.
constexpr int kDeletionFirstForecast = 2024 * 12 + 1; // the month after the history's last

std::string WriteDeletionCsv(const std::filesystem::path& folder) {
  const auto file = folder / "branch.csv";
  std::ofstream out(file, std::ios::binary);
  out << "Region,Item,DESCRIPTION,Year,Period,PPY,PPC";
  for (int p = 0; p < kDeletionHistory; ++p) out << ",M" << p + 1;
  out << "\n";
  for (int item = 0; item < kDeletionItems; ++item) {
    // The Region is the same in every row, so all items share one group: the branch to delete.
    out << "Branch,Item" << item << ",Item " << item << ",2022,1,12,12";
    // The values are the same in every run: item 33 in its third month gets (1023 + 14) % 1000 =
    // 37.
    for (int p = 0; p < kDeletionHistory; ++p) out << ',' << (item * 31 + p * 7) % 1000;
    out << '\n';
  }
  return file.string();
}

struct DeletionProject {
  // Declared before the document, so destroyed after it: the document never outlives the folder it
  // was made in.
  platform::TempDir folder;
  std::unique_ptr<CScriptDoc> doc;
  int branch = -1;
};

DeletionProject& ReadDeletionProject() {
  static std::unique_ptr<DeletionProject> project;
  if (project != nullptr) return *project;
  project = std::make_unique<DeletionProject>();
  project->doc = bench::MakeBenchDocument(project->folder.path(), WriteDeletionCsv(project->folder.path()));
  CScriptDoc& doc = *project->doc;
  doc.Options().Horizon = kOverridePeriods;
  doc.Options().OverrideRows = 3;
  bench::ReadBenchDocument(doc);
  bool changed = false;
  // Must come before FillOverrides, whose inserts take their item ids from the items table.
  if (!ExportItemsToArchive(doc, true, changed)) throw std::runtime_error("the items were not exported");
  project->branch = doc.GetItem(0)->nParent >= 0 ? doc.GetItem(0)->nParent : 0;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    // The last item without a parent wins; the value set above stays only if there is none.
    if (doc.GetItem(i)->nParent < 0) project->branch = i;
  }
  return *project;
}

// Twelve overrides of every end item of the project, in the storage of the mode.
void FillOverrides(CScriptDoc& doc, bool perPeriod) {
  // The cast is unchecked: the document must have been made with a ZeltProjectDatabase.
  data::CZeltDb& db = static_cast<ZeltProjectDatabase&>(doc.Database()).Db();
  const std::string project = std::to_string(db.ProjectRows().GetProjectId());
  for (int p = kDeletionFirstForecast; p < kDeletionFirstForecast + kOverridePeriods; ++p) {
    const std::string period = std::to_string(p);
    // One statement per period writes that period's override for all items with a positive id, so
    // twelve statements fill the whole project.
    const std::string sql =
        perPeriod
            ? "INSERT INTO " + db.SqlTableName(data::zelt::kOverrides83) +
                  " (ExportId, ItemId, Abs_Period, Override_Status, Override_Value) SELECT " +
                  std::to_string(db.ExportId()) + ", ItemId, " + period + ", 1, 5 FROM " +
                  db.SqlTableName(data::zelt::kItems) + " WHERE ItemId > 0"
            : "INSERT INTO " + db.SqlTableName(data::zelt::kIPOverrides) +
                  " (ItemId, ProjectId, Abs_Period, Override_Row, Override_Value) SELECT ItemId, " + project +
                  ", " + period + ", 1, 5 FROM " + db.SqlTableName(data::zelt::kItems) + " WHERE ItemId > 0";
    if (!db.ExecuteSql(sql, true)) throw std::runtime_error("the overrides were not written");
  }
  doc.RunState().RecalculationDone();
}

void BM_DeleteOverridesOfABranch(benchmark::State& state) {
  DeletionProject& project = ReadDeletionProject();
  CScriptDoc& doc = *project.doc;
  const bool perPeriod = state.range(0) != 0;
  doc.Options().OverrideMode83 = perPeriod ? 1 : 0;
  doc.AssignActiveIndex(project.branch);
  int deleted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A pass leaves nothing for the next one to delete, so the rows are written anew each time,
    // outside the measured time.
    FillOverrides(doc, perPeriod);
    state.ResumeTiming();
    deleted = DeleteItemsOverrides(doc, ActiveItemAndDescendants(doc), OverrideRowsToDelete(doc));
  }
  // The floor is 10,000 * 12 = 120,000 for the last pass; a higher count is accepted.
  if (deleted < kDeletionItems * kOverridePeriods) state.SkipWithError("not every override was deleted");
  state.counters["deleted"] = deleted;
}

// 0: in-process rows, 1: per-period override rows.
BENCHMARK(BM_DeleteOverridesOfABranch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
} // namespace vantrel
