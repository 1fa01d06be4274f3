// A real document whose history was read into its SQLite project database and forecast, for
// the export tests: North holds P1 (10 every month), South holds P3 (4 every month); 24 months
// from July 2020 to June 2022, six forecast months to December 2022. Flat series forecast
// their own level. The numeric output options start with every column off.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/core/items/item.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/platform/command_output.h"

namespace vantrel::testing {

// Every option off (-1); each test turns on what it shows.
inline ReportOptions NothingShown() {
  ReportOptions options;
  std::int32_t* field = reinterpret_cast<std::int32_t*>(&options);
  std::fill(field, field + sizeof(ReportOptions) / sizeof(std::int32_t), -1);
  options.InclRecType = options.InclNameAncestry = options.SeasIndexesEpoch = 0;
  options.ColsModelTrended = options.ColsModelSeasonal = 0; // these two count as on when not 0
  options.PrecisionForecast = options.PrecisionHistoryPlus = 0;
  return options;
}

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string RunPython(const std::string& script, const std::filesystem::path& file) {
  const std::filesystem::path scriptFile = file.parent_path() / "read_forecast.py";
  std::ofstream(scriptFile) << script;
  return platform::ReadCommandOutput("/usr/bin/python3 '" + scriptFile.string() + "' '" + file.string() +
                                     "' 2>&1");
}

class FlatForecastProjectTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    if (IsSkipped()) return;
    std::string csv = std::string(kTwoLevelHeader);
    for (int m = 1; m <= 24; ++m) csv += ",M" + std::to_string(m);
    const auto line = [&](const char* keys, int value) {
      csv += std::string("\n") + keys + ",2020,7,12,12";
      for (int m = 1; m <= 24; ++m) csv += "," + std::to_string(value);
    };
    line("North,P1,flat", 10);
    line("South,P3,four", 4);
    csv += "\n";
    doc_ = ReadSqliteProject(csv);
    doc_->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc_->MainHierarchy(), ItemForecaster{}));
    doc_->RunState().RequestBulkForecast();
    ASSERT_TRUE(RunForecast(*doc_));
    for (int i = 0; i < doc_->GetMainItemCount(); ++i) index_[doc_->GetItem(i)->line.szName] = i;
    ASSERT_EQ(index_.count("P3"), 1u);
    doc_->Options().NumericOutputSettings = NothingShown();
    doc_->Options().OutputDirectory = output_.string() + "/";
  }
  ReportOptions& Options() { return doc_->Options().NumericOutputSettings; }
  std::unique_ptr<CScriptDoc> doc_;
  std::map<std::string, int> index_;
};

} // namespace vantrel::testing
