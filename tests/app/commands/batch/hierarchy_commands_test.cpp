// The hierarchy, units and item editing commands routed through the batch chain to a real
// document on its SQLite project database: a command that needs a dialog fails the run by
// name, a restore of the input's order runs, and the branch cut asks nobody in batch mode.
#include <gtest/gtest.h>

#include <string>

#include "app/commands/batch/batch_chain.h"
#include "app/core/items/item.h"
#include "app/document/editing/hierarchy_change.h"
#include "app/document/editing/item_clipboard.h"
#include "app/document/editing/item_set_navigation.h"
#include "app/document/editing/level_order.h"
#include "app/document/editing/product_mapping_command.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

class HierarchyReorderCommandTest : public SqliteProjectTest {
 protected:
  static bool Says(const std::vector<std::string>& messages, const std::string& part) {
    for (const std::string& text : messages)
      if (text.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(HierarchyReorderCommandTest, ADialogCommandFailsTheBatchRunByName) {
  RunAsBatch();
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  BatchChain chain(doc->RunSession());
  chain.Bind(*doc);
  // A run without windows offers no dialog: the entry says why; sent anyway, it fails by name.
  EXPECT_EQ(chain.Registry().Update(IDM_HIER_LEVEL_REORDER), DisabledBecause(kReasonShowsNoWindows));
  EXPECT_FALSE(chain.Registry().Update(IDM_HIER_RESTORE).enabled) << "already the input's order";
  chain.Send({IDM_HIER_LEVEL_REORDER});
  EXPECT_TRUE(doc->RunSession().Failed());
  EXPECT_TRUE(Says(MessageTexts(*doc), "level-order dialog")) << ::testing::PrintToString(MessageTexts(*doc));
  chain.Send({ID_ITEM_RENAME});
  EXPECT_TRUE(Says(MessageTexts(*doc), "Rename needs the text box"));
}

TEST_F(HierarchyReorderCommandTest, TheChainRestoresTheInputsOrder) {
  RunAsBatch();
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_TRUE(SetHierarchyOrder(*doc, "2-1")) << ::testing::PrintToString(MessageTexts(*doc));
  BatchChain chain(doc->RunSession());
  chain.Bind(*doc);
  ASSERT_TRUE(chain.Registry().Update(IDM_HIER_RESTORE).enabled);
  chain.Send({IDM_HIER_RESTORE});
  EXPECT_FALSE(doc->RunSession().Failed()) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(doc->ProjectSettings().AttributeMaps, (std::vector<int>{0, 1}));
  EXPECT_TRUE(EqualsNoCase(doc->GetItem(0)->line.szName, "North"));
}

TEST_F(HierarchyReorderCommandTest, KeepBranchOnlyAsksNobodyInBatchMode) {
  RunAsBatch();
  auto doc = ReadSqliteProject(std::string(kTwoLevelHeader) +
                               ",M1,M2\nNorth,P1,a,2020,1,12,12,1,2\nSouth,P2,b,2020,1,12,12,3,4\n");
  BatchChain chain(doc->RunSession());
  chain.Bind(*doc);
  doc->AssignActiveIndex(0); // North
  chain.Send({ID_REMOVE_ITEMS});
  EXPECT_FALSE(doc->RunSession().Failed()) << ::testing::PrintToString(MessageTexts(*doc));
  for (int i = 0; i < doc->GetMainItemCount(); ++i)
    EXPECT_FALSE(EqualsNoCase(doc->GetItem(i)->line.szName, "South"));
  EXPECT_FALSE(chain.Registry().Update(IDM_PRODUCT_MAPPING).enabled) << "no forecast yet";
}

} // namespace
} // namespace vantrel::testing
