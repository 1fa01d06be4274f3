// The side-data steps of a read on a project of 100,000 end items on 5 key levels with its
// SQLite project database: a helper source of 50 series, a conversion table of one row per
// item with 3 units, and a modifier file of one row per item; each step on its own, then a
// whole batch Read Data with the three sources (goal: the side-data steps together under
// 30 s).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "app/core/settings/app_settings.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/database/zelt_project_database.h"
#include "app/document/document/script_doc.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "app/document/imports/side_data/definition_sources.h"
#include "app/document/imports/side_data/helper_sources.h"
#include "app/document/imports/side_data/modifier_sources.h"
#include "app/document/read/read_data.h"
#include "bench/app/document/bench_document.h"
#include "tests/platform/odbc_test_config.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

// Each benchmark asks for a project of its size, which is generated as CSV files and read once
// from the history, then kept and shared by the later benchmarks of that size. The three step
// benchmarks import one source each into that document; the batch benchmark puts all four sources
// in the project settings and reads everything again. Setup runs before the timed loop, so only
// the import or the batch read is measured. The generated files agree because their item keys come
// from one function.
constexpr int kSideDataPeriods = 24;
constexpr int kSideDataHelpers = 50;
const char* const kKeyHeadings = "Region,Country,Channel,Family,Item";

// The five key columns of an item, in the order of kKeyHeadings. Each modulus divides the next (4,
// 20, 100, 1000), so a key at one level has just one parent above it. Item 1234 gives
// R2,C14,H34,F234,Item1234; any other item in F234 also lies in H34, C14 and R2. Changing a
// modulus can break this nesting.
std::string SideDataItemKey(int item) {
  return "R" + std::to_string(item % 4) + ",C" + std::to_string(item % 20) + ",H" +
         std::to_string(item % 100) + ",F" + std::to_string(item % 1000) + ",Item" + std::to_string(item);
}

// The items in an order that keeps each group's rows together, as a history file read in
// file order needs them.
std::vector<int> GroupedOrder(int items) {
  std::vector<int> order(static_cast<std::size_t>(items));
  for (int item = 0; item < items; ++item) order[static_cast<std::size_t>(item)] = item;
  // Compares by the same moduli as SideDataItemKey, outermost level first, and must change with
  // them. The item number comes last, so no two items tie and the order is the same on each run.
  std::sort(order.begin(), order.end(), [](int a, int b) {
    return std::tuple(a % 4, a % 20, a % 100, a % 1000, a) < std::tuple(b % 4, b % 20, b % 100, b % 1000, b);
  });
  return order;
}

// Writes the heading line, then calls rows once to add the data lines to the same stream. The
// stream closes on return, so the file is complete before the caller uses the path. Binary mode
// keeps the line ends as a plain \n.
std::string WriteFile(const std::filesystem::path& file, const std::string& heading,
                      const std::function<void(std::ofstream&)>& rows) {
  std::ofstream out(file, std::ios::binary);
  out << heading << "\n";
  rows(out);
  return file.string();
}

struct Files {
  std::string history, helpers, units, modifiers;
};

// Writes the four inputs with values computed from item and period numbers, so each run gets the
// same data. The folder must exist already.
Files WriteFiles(const std::filesystem::path& folder, int items) {
  Files files;
  std::string periods;
  for (int p = 0; p < kSideDataPeriods; ++p) periods += ",M" + std::to_string(p + 1);
  files.history = WriteFile(folder / "items.csv",
                            std::string(kKeyHeadings) + ",DESCRIPTION,Year,Period,PPY,PPC" + periods,
                            [items](std::ofstream& out) {
                              // Only the history is written in grouped order; the units and
                              // modifier files below list the items by number.
                              for (const int item : GroupedOrder(items)) {
                                out << SideDataItemKey(item) << ",Item " << item << ",2022,1,12,12";
                                for (int p = 0; p < kSideDataPeriods; ++p)
                                  out << ',' << (item * 31 + p * 7) % 1000;
                                out << '\n';
                              }
                            });
  std::string months;
  for (const char* month :
       {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"})
    months += std::string(",2022-") + month;
  // The helper file has no key columns: a row is a name and twelve values under the headings
  // 2022-Jan to 2022-Dec, which is half as many values as a history row has. HELPER3 has (3 + 5) %
  // 7 = 1 in its sixth month.
  files.helpers = WriteFile(folder / "helpers.csv", "DESCRIPTION" + months, [](std::ofstream& out) {
    for (int helper = 0; helper < kSideDataHelpers; ++helper) {
      out << "HELPER" << helper;
      for (int p = 0; p < 12; ++p) out << ',' << (helper + p) % 7;
      out << '\n';
    }
  });
  files.units = WriteFile(
      folder / "units.csv", std::string(kKeyHeadings) + ",KG,LITRES,PALLETS", [items](std::ofstream& out) {
        // Item 7 gets 3 KG, 3 LITRES and 0.01 PALLETS: 1 + 7 % 5, 2 + 7 % 3 and a constant.
        for (int item = 0; item < items; ++item)
          out << SideDataItemKey(item) << ',' << 1 + item % 5 << ',' << 2 + item % 3 << ",0.01\n";
      });
  files.modifiers =
      WriteFile(folder / "mods.csv", std::string(kKeyHeadings) + ",MODIFIER", [items](std::ofstream& out) {
        // The file holds a single backslash before LEADTIME, and the lead time runs from 1 to 3.
        for (int item = 0; item < items; ++item)
          out << SideDataItemKey(item) << ",\\LEADTIME=" << 1 + item % 3 << '\n';
      });
  return files;
}

// Members are destroyed in reverse order, so the document goes before the folder that its files
// lie in. Keep doc after folder.
struct SideDataProject {
  platform::TempDir folder;
  Files files;
  std::unique_ptr<CScriptDoc> doc;
};

DataSourceDef Source(DataSourceSlot slot, const std::string& path) {
  DataSourceDef source;
  source.Slot = SlotCode(slot);
  source.Path = path;
  return source;
}

// The project of the size read once from its history, in batch mode.
SideDataProject& ReadSideDataProject(int items) {
  // Static, so a project lives until the process ends and the projects of both sizes are in memory
  // together once both have been asked for.
  static std::map<int, std::unique_ptr<SideDataProject>> projects;
  // The first request for a size inserts a null pointer here, and the reference lets the code
  // below fill that same entry.
  std::unique_ptr<SideDataProject>& project = projects[items];
  if (project != nullptr) return *project;
  project = std::make_unique<SideDataProject>();
  project->files = WriteFiles(project->folder.path(), items);
  project->doc = bench::MakeBenchDocument(project->folder.path(), project->files.history);
  CScriptDoc& doc = *project->doc;
  doc.Options().Horizon = 6;
  bench::ReadBenchDocument(doc);
  return *project;
}

// Runs the step once per iteration and reports its seconds as a counter too.
template <typename Step>
void TimeStep(benchmark::State& state, const CScriptDoc& doc, Step step) {
  // Overwritten by each iteration, so the counter shows the last one; the registrations below ask
  // for a single iteration.
  double seconds = 0.0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    if (!step()) {
      // The step's own last words say why.
      const std::vector<MessageEntry> messages = doc.Messages().Entries();
      const std::string why = messages.empty() ? "the step failed" : messages.back().text;
      state.SkipWithError(why.c_str());
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  state.counters["seconds"] = seconds;
}

void BM_HelperSourceOf50Series(benchmark::State& state) {
  SideDataProject& project = ReadSideDataProject(static_cast<int>(state.range(0)));
  TimeStep(state, *project.doc, [&] {
    // A negative result counts as failure; zero still passes.
    return ImportHelperVariables(*project.doc, SlotCode(DataSourceSlot::Helpers),
                                 {Source(DataSourceSlot::Helpers, project.files.helpers)}) >= 0;
  });
}

void BM_ConversionTableOf3Units(benchmark::State& state) {
  SideDataProject& project = ReadSideDataProject(static_cast<int>(state.range(0)));
  // CollectSideDataRecords is called inside the step, so the time to gather the records counts
  // towards the conversion figure.
  TimeStep(state, *project.doc, [&] {
    return ImportTimeSeriesConversions(
        *project.doc, {Source(DataSourceSlot::ConversionFactors, project.files.units)},
        CollectSideDataRecords(*project.doc), SlotCode(DataSourceSlot::ConversionFactors), false);
  });
}

void BM_ModifierFileOfEveryItem(benchmark::State& state) {
  SideDataProject& project = ReadSideDataProject(static_cast<int>(state.range(0)));
  TimeStep(state, *project.doc, [&] {
    return ImportModifiersFromSources(
               *project.doc, {Source(DataSourceSlot::Modifiers, project.files.modifiers)}, true) >= 0;
  });
}

// A whole batch read with the three sources: the history read included.
void BM_BatchReadWithSideData(benchmark::State& state) {
  SideDataProject& project = ReadSideDataProject(static_cast<int>(state.range(0)));
  CScriptDoc& doc = *project.doc;
  // Replaces the document's whole source list, history included, because OnDataRead takes no
  // sources as arguments. The document is the shared one, so the list stays in it afterwards.
  doc.ProjectSettings().dataSources.sources = {Source(DataSourceSlot::History, project.files.history),
                                               Source(DataSourceSlot::Helpers, project.files.helpers),
                                               Source(DataSourceSlot::ConversionFactors, project.files.units),
                                               Source(DataSourceSlot::Modifiers, project.files.modifiers)};
  doc.Options().BatchJob.RestoreModifiersAct = 2;
  TimeStep(state, *project.doc, [&] {
    // The read's result is not taken from a return value: the step passes if the run session has
    // not been stopped.
    OnDataRead(doc);
    return !doc.RunSession().Stopped();
  });
}

// The goal is for 100,000 items; 10,000 gives a quick figure.
BENCHMARK(BM_HelperSourceOf50Series)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ConversionTableOf3Units)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ModifierFileOfEveryItem)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
// Registered last. Benchmarks run in registration order by default, so the source list and the
// option this one writes into the shared documents are not yet there when the single steps are
// timed.
BENCHMARK(BM_BatchReadWithSideData)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace vantrel
