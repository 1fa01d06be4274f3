// The Pareto and preferred levels kept as raw level indexes and shown as display positions,
// and command 2196 on a real document read into its real SQLite project database.
#include "app/document/document/items/pareto_level.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/core/items/item.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

struct LevelCase {
  std::vector<int> order;
  int raw;
  int position;
};

TEST(ParetoLevelTranslation, RawIndexAndDisplayPositionForDefaultAndPermutedOrders) {
  const LevelCase cases[] = {
      {{}, 2, 2},        {{0, 1, 2}, 1, 1}, {{2, 0, 1}, 2, 0},
      {{2, 0, 1}, 0, 1}, {{2, 0, 1}, 1, 2}, {{2, 0, 1}, -1, -1}, // never set: shown as -1
      {{2, 0, 1}, 7, 7}, // a raw index the order does not hold is shown as stored
  };
  for (const LevelCase& c : cases) {
    EXPECT_EQ(RawLevelToPosition(c.order, c.raw), c.position) << ::testing::PrintToString(c.order) << c.raw;
    if (c.raw >= 0 && c.raw < 3) {
      EXPECT_EQ(PositionToRawLevel(c.order, c.position), c.raw);
    }
  }
  EXPECT_EQ(PositionToRawLevel({2, 0, 1}, 5), 5); // outside the order: kept
}

class ParetoLevelTest : public SqliteProjectTest {
 protected:
  static int FindItem(CScriptDoc& doc, const std::string& name) {
    for (int i = 0; i < doc.GetMainItemCount(); ++i) {
      if (doc.GetItem(i)->line.szName == name) return i;
    }
    return -1;
  }
};

TEST_F(ParetoLevelTest, CommandSetsTheActiveItemsLevelAndFollowsTheLevelOrder) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  ASSERT_GE(doc->GetProjectState(), kStateDataRead);
  doc->Options().ParetoLevel = -1;
  doc->AssignActiveIndex(FindItem(*doc, "P1"));
  ASSERT_GE(doc->GetActiveIndex(), 0);
  ASSERT_EQ(GetActiveItemLevel(*doc), 1);

  ParetoLevelCommandState state = OnUpdateSetParetoLevel(*doc);
  EXPECT_TRUE(state.enabled) << "no level matches -1";
  EXPECT_FALSE(state.checked);
  OnSetParetoLevel(*doc);
  EXPECT_EQ(doc->Options().ParetoLevel, 1);
  EXPECT_EQ(GetParetoLevel(*doc), 1);
  state = OnUpdateSetParetoLevel(*doc);
  EXPECT_FALSE(state.enabled);
  EXPECT_TRUE(state.checked);
  EXPECT_GT(doc->GetItem(doc->GetActiveIndex())->nParetoClass, -1) << "the classification ran at the level";

  // With the levels shown product first, display position 1 is raw level 0.
  doc->ProjectSettings().AttributeMaps = {1, 0};
  EXPECT_EQ(GetParetoLevel(*doc), 0) << "the Pareto level stays on its raw level";
  OnSetParetoLevel(*doc);
  EXPECT_EQ(doc->Options().ParetoLevel, 0);
  EXPECT_EQ(GetParetoLevel(*doc), 1);
  doc->Options().PrefHierLevel = 1;
  EXPECT_EQ(GetPreferredLevel(*doc), 0);
  SetParetoLevel(*doc, 0);
  EXPECT_EQ(doc->Options().ParetoLevel, 1);
}

TEST_F(ParetoLevelTest, CommandIsDisabledBeforeDataAreRead) {
  auto doc = MakeSqliteDocument();
  EXPECT_FALSE(OnUpdateSetParetoLevel(*doc).enabled);
  const int stored = doc->Options().ParetoLevel;
  OnSetParetoLevel(*doc); // no active item: nothing changes
  EXPECT_EQ(doc->Options().ParetoLevel, stored);
}

} // namespace
} // namespace vantrel::testing
