// A project read from its source names its levels after the source's column headings
// ("Region", "Product"); saved and opened again it names them the same, from the labels its
// project file keeps, where before it fell back to "ItemId0" and "ItemId1".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/document/navigation/level_tree.h"
#include "tests/app/document/database/both_engines_project_fixture.h"

namespace vantrel::testing {
namespace {

class LevelNamesReopenTest : public BothEnginesProjectTest {};

TEST_P(LevelNamesReopenTest, AReopenedProjectNamesItsLevelsAsTheReadDid) {
  auto doc = ReadForecastAndExport();
  doc->Location().SetPathName((projects_ / "Plan.VTProj").string());
  doc->Location().NameProjectAndTitle("Plan");
  const std::vector<std::string> read{"Region", "Product"};
  ASSERT_EQ(doc->ReadState().LevelNames(), read);
  EXPECT_EQ(doc->ProjectSettings().attributeLabels, read);

  auto reopened = SaveAndReopen(std::move(doc));
  EXPECT_EQ(reopened->ReadState().LevelNames(), read);
  EXPECT_EQ(reopened->ReadState().InputLevelNames(), read);
  EXPECT_EQ(GetLevelColumnName(*reopened, 0), "Region");
  EXPECT_EQ(GetLevelColumnName(*reopened, 1), "Product");
}

INSTANTIATE_TEST_SUITE_P(Engines, LevelNamesReopenTest, ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
