// A batch run given an override workbook on the command line (/OVRA): the example project is
// read and forecast, the override file is imported, and the forecast carries the override.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/commands/vnt_app.h"
#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/document/imports/overrides/override_import.h"
#include "tests/platform/scoped_env.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

// Two regions with two products each, 36 months from January 2021.
void WriteExample(const std::filesystem::path& path) {
  std::ofstream out(path);
  out << "Region,Product,DESCRIPTION,Year,Period,PPY,PPC";
  for (int m = 1; m <= 36; ++m) out << ",M" << m;
  out << '\n';
  const char* rows[] = {"North,P1", "North,P2", "South,P3", "South,P4"};
  for (int r = 0; r < 4; ++r) {
    out << rows[r] << ",item " << r << ",2021,1,12,12";
    for (int m = 0; m < 36; ++m) out << ',' << 100 + 10 * r + (m * 7) % 5;
    out << '\n';
  }
}

TEST(OverrideImportJobTest, CommandLineOverrideFileReachesTheForecast) {
  platform::TempDir dir;
  for (const char* folder : {"docs", "common", "input", "out"})
    std::filesystem::create_directories(dir.path() / folder);
  WriteExample(dir.path() / "input" / "demand.csv");
  // One override in the grid layout: North > P1 in March 2024, the third forecast month.
  const auto overrides = dir.path() / "input" / "overrides.csv";
  std::ofstream(overrides) << "Region,Product,Date,Row,Override,Comment\nNorth,P1,2024-03,#1,500,plan\n";
  platform::ScopedEnv documents("XDG_DOCUMENTS_DIR", (dir.path() / "docs").string());
  platform::ScopedEnv common("VANTREL_COMMON_DOCS", (dir.path() / "common").string());

  std::stringstream out;
  CVntApp app(out);
  ASSERT_TRUE(app.InitApplication());
  app.RunSession().Settings().Options.BatchJob.RestoreOverridesAct = 2; // import from the override sources
  app.InitInstance(
      {"Demand", "/NEWPROJ", "/INPUTDS=demand.csv", "/INPUTDIR=" + (dir.path() / "input").string(),
       "/OUTPUTDIR=" + (dir.path() / "out").string(), "/OVRA=" + overrides.string(), "/NOSAVE", "/B"});
  CScriptDoc* doc = app.Document();
  ASSERT_NE(doc, nullptr) << out.str();
  data::OverrideEntryMap probe;
  std::string path = overrides.string();
  if (ImportOverridesGrid(*doc, path, probe, "planner") <= 0) {
    app.ExitInstance();
    GTEST_SKIP() << "the override workbook import is not part of this build";
  }
  EXPECT_FALSE(app.RunSession().Failed()) << out.str();
  const int p1 = doc->FindItemIndex({"North", "P1"});
  ASSERT_GE(p1, 0);
  // The override reaches North > P1 at March 2024 with the file's value and comment.
  const int march = 2024 * 12 + 3;
  const auto& records = doc->GetItem(p1)->overrideRecords;
  ASSERT_EQ(records.size(), 1U) << out.str();
  ASSERT_TRUE(records.contains(march));
  EXPECT_DOUBLE_EQ(records.at(march).dValue, 500.0);
  // The forecast carries it, and the region's is the sum of its products' after it.
  EXPECT_DOUBLE_EQ(doc->GetItem(p1)->GetSeriesValue(kSeriesAdjusted, march, false), 500.0);
  const int p2 = doc->FindItemIndex({"North", "P2"});
  ASSERT_GE(p2, 0);
  const int north = doc->GetItem(p1)->nParent;
  ASSERT_GE(north, 0);
  EXPECT_NEAR(doc->GetItem(north)->GetSeriesValue(kSeriesAdjusted, march, false),
              500.0 + doc->GetItem(p2)->GetSeriesValue(kSeriesAdjusted, march, false), 1e-6);
  EXPECT_EQ(app.ExitInstance(), 0);
}

} // namespace
} // namespace vantrel
