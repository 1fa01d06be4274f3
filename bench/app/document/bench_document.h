// The project the document benchmarks work on: a batch document over its own SQLite project
// database in a folder, with one history file, read in two steps so that each benchmark can
// set its options between them.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/database/zelt_project_database.h"
#include "app/document/document/script_doc.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "app/document/read/build_items.h"
#include "app/document/read/read_data.h"
#include "tests/app/document/test_document_services.h"
#include "tests/platform/odbc_test_config.h"

namespace vantrel::bench {

// The group of end item `item` out of `items` spread over `groups` groups: consecutive items
// share a group. The reader starts a new group wherever the group column differs from the
// line above, so groups that interleave line by line would give every item a group of its own.
inline int BenchGroupOf(int item, int items, int groups) {
  return static_cast<int>(static_cast<long long>(item) * groups / items);
}

// "items.csv" in `folder`: `items` monthly end items "Item<n>" under `groups` groups
// "Region<BenchGroupOf(n)>", 24 months of history from January 2022, each month
// (31 n + 7 m) mod 1000. Its path.
inline std::string WriteBenchHistory(const std::filesystem::path& folder, int items, int groups) {
  constexpr int kMonths = 24;
  const auto file = folder / "items.csv";
  std::ofstream out(file, std::ios::binary);
  out << "Region,Item,DESCRIPTION,Year,Period,PPY,PPC";
  for (int m = 0; m < kMonths; ++m) out << ",M" << m + 1;
  out << "\n";
  for (int item = 0; item < items; ++item) {
    out << "Region" << BenchGroupOf(item, items, groups) << ",Item" << item << ",Item " << item
        << ",2022,1,12,12";
    for (int m = 0; m < kMonths; ++m) out << ',' << (item * 31 + m * 7) % 1000;
    out << '\n';
  }
  return file.string();
}

// A new temporary folder named after the benchmark, made on first use of the name's caller.
inline std::filesystem::path MakeBenchFolder(const std::string& name) {
  std::string pattern = (std::filesystem::temp_directory_path() / ("vantrel-" + name + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return std::filesystem::path(pattern);
}

// <folder>/items-<count>.csv, written when missing: `count` monthly items in ten regions from
// January 2018, `periods` history values each.
inline std::filesystem::path MonthlyItemsFile(const std::filesystem::path& folder, int count, int periods) {
  const auto file = folder / ("items-" + std::to_string(count) + ".csv");
  if (std::filesystem::exists(file)) return file;
  std::ofstream out(file, std::ios::binary);
  out << "Region,Item,DESCRIPTION,Year,Period,PPY,PPC";
  for (int p = 0; p < periods; ++p) out << ",M" << p + 1;
  out << "\n";
  for (int item = 0; item < count; ++item) {
    out << "Region" << item % 10 << ",Item" << item << ",Item " << item << ",2018,1,12,12";
    for (int p = 0; p < periods; ++p) out << ',' << ((item * 31 + p * 7) % 1000) * 0.5;
    out << '\n';
  }
  return file;
}

// A document without a project database that reads its input sorted, as the settings file's
// default has it; `mode` is the session's (the desktop program's registers navigator entries),
// `settings` the run's.
inline std::unique_ptr<CScriptDoc> MakeFileDocument(
    RunMode mode, std::shared_ptr<CAppSettings> settings = std::make_shared<CAppSettings>()) {
  settings->Options.AutoSortInput = 1;
  DocumentServices services = TestDocumentServices(settings);
  services.makeOverrideSources = MakeDocumentOverrideSources;
  services.session = std::make_shared<Session>(mode, nullptr, nullptr, settings);
  return std::make_unique<CScriptDoc>(std::move(services));
}

// Builds the document's items from `historyFile`, its one history source.
inline void BuildItemsFromHistoryFile(CScriptDoc& doc, const std::string& historyFile) {
  DataSourceList sources;
  DataSourceDef source;
  source.Slot = SlotCode(DataSourceSlot::History);
  source.Path = historyFile;
  sources.sources.push_back(source);
  if (BuildItemsFromData(doc, 0, sources) != 0) throw std::runtime_error("build failed");
}

// The desktop program's document (its session shows what the windows show) over `items`
// monthly end items under `groups` groups of WriteBenchHistory in the bench folder, with its
// data read.
inline std::unique_ptr<CScriptDoc> DesktopItemsProject(
    const std::string& folder, int items, int groups,
    std::shared_ptr<CAppSettings> settings = std::make_shared<CAppSettings>()) {
  auto made = MakeFileDocument(RunMode::Interactive, std::move(settings));
  BuildItemsFromHistoryFile(*made, WriteBenchHistory(MakeBenchFolder(folder), items, groups));
  made->SetProjectState(kStateDataRead);
  return made;
}

// A batch document without a project database over `count` monthly items of
// MonthlyItemsFile, built from the file (not read into a database), each item given a fixed
// forecast over `horizon` periods starting at 100 and rising by 1 a period.
inline std::unique_ptr<CScriptDoc> MonthlyFixedForecastProject(const std::filesystem::path& folder, int count,
                                                               int periods, int horizon) {
  auto doc = MakeFileDocument(RunMode::Batch);
  doc->Options().Horizon = horizon;
  BuildItemsFromHistoryFile(*doc, MonthlyItemsFile(folder, count, periods).string());
  for (int i = 0; i < doc->GetMainItemCount(); ++i) {
    CItem* item = doc->GetItem(i);
    item->ResizeForecastSeries(0, true);
    item->SetFixedForecast(i, 100.0, 1.0);
  }
  return doc;
}

// A document named "Bench" in `folder`, its database "Bench.db" there, `historyFile` its
// history source; not read yet. Batch mode: nothing asks a question. `settings` are the run's.
inline std::unique_ptr<CScriptDoc> MakeBenchDocument(
    const std::filesystem::path& folder, const std::string& historyFile,
    std::shared_ptr<CAppSettings> settings = std::make_shared<CAppSettings>()) {
  platform::PrivateOdbcConfig::Ensure();
  settings->Options.MaxAttrLen = 150;
  DocumentServices services = TestDocumentServices(settings);
  services.makeOverrideSources = MakeDocumentOverrideSources;
  services.makeDatabase = MakeZeltProjectDatabase;
  services.session = std::make_shared<Session>(RunMode::Batch, nullptr, nullptr, settings);
  auto doc = std::make_unique<CScriptDoc>(std::move(services));
  doc->Location().NameProject("Bench");
  doc->Location().MoveToFolder(folder.string() + "/");
  doc->ProjectSettings().ZELTODBCConnect =
      data::BuildSqliteConnectString((folder / "Bench.db").string(), "", 2);
  DataSourceDef source;
  source.Slot = SlotCode(DataSourceSlot::History);
  source.Path = historyFile;
  doc->ProjectSettings().dataSources.sources = {source};
  doc->SetProjectState(kStateScriptDefined);
  return doc;
}

// Reads the document's data; a project database that did not open ends the benchmark.
inline void ReadBenchDocument(CScriptDoc& doc) {
  OnDataRead(doc);
  if (!doc.Database().Connection().IsConnected())
    throw std::runtime_error("the project database did not open");
}

} // namespace vantrel::bench
