// The deleting and project-wide item editing commands routed through the batch chain's
// registry to a real document on its SQLite project database: the overrides of the active
// item deleted without a question in a batch run, and the password, which a batch run
// cannot type, failing the run by name.
#include <gtest/gtest.h>

#include <vector>

#include "app/commands/batch/batch_chain.h"
#include "app/core/items/item.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/editing/override_clearing.h"
#include "app/document/editing/override_deletion.h"
#include "app/document/editing/project_password_command.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

class ItemDeletionCommandsTest : public SqliteProjectTest {
 protected:
  static int Named(const CScriptDoc& doc, const std::string& name) {
    for (int i = 0; i < doc.GetMainItemCount(); ++i) {
      if (doc.GetItem(i)->line.szName == name) return i;
    }
    return -1;
  }
  // An in-process override of 5 ("=5") for the item in grid row 1 at each period.
  static void StoreOverrides(CScriptDoc& doc, int item, const std::vector<int>& periods) {
    data::OverrideEntry entry;
    entry.nRow = 1;
    entry.dValue = 5.0;
    entry.strText1 = "=5";
    for (const int period : periods) {
      entry.nPeriod = period;
      ASSERT_TRUE(Db(doc).InPlaceOverrides().InsertIPOverride(item, entry, false, true));
    }
  }
};

TEST_F(ItemDeletionCommandsTest, TheChainDeletesTheActiveItemsOverridesAndRefusesThePassword) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  const int p1 = Named(*doc, "P1");
  ASSERT_GE(p1, 0);
  doc->Options().OverrideMode83 = 0;
  StoreOverrides(*doc, p1, {2022 * 12 + 1});
  BatchChain chain(doc->RunSession());
  chain.Bind(*doc);
  doc->AssignActiveIndex(p1);
  EXPECT_FALSE(chain.Registry().Update(ID_DELETE_OVERRIDES_ITEM).enabled) << "no forecast yet";
  doc->SetProjectState(kStateForecastMade);
  ASSERT_TRUE(chain.Registry().Update(ID_DELETE_OVERRIDES_ITEM).enabled);

  RunAsBatch();
  CommandMessage message;
  message.id = ID_DELETE_OVERRIDES_ITEM;
  chain.Send(message);
  const std::string table = Db(*doc).SqlTableName(data::zelt::kIPOverrides);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM " + table), 0.0);
  EXPECT_FALSE(chain.Registry().Update(ID_DELETE_OVERRIDES_ITEM).enabled) << "until recalculated";

  message.id = IDM_SET_PASSWORD;
  chain.Send(message);
  EXPECT_TRUE(RunStopped());
  EXPECT_TRUE(HasMessage(*doc, "project password"));
  EXPECT_FALSE(doc->ProjectSettings().passwordHash.IsSet());
}

// Discontinuing the active item from the chain removes its overrides in the forecast periods
// first, then adds DISCONT; the diagnostic clears wait for debug mode.
TEST_F(ItemDeletionCommandsTest, TheChainDiscontinuesTheActiveItemAfterRemovingItsOverrides) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  const int p1 = Named(*doc, "P1");
  ASSERT_GE(p1, 0);
  doc->Options().OverrideMode83 = 0;
  StoreOverrides(*doc, p1, {2022 * 12 + 2, 2022 * 12 + 3});
  BatchChain chain(doc->RunSession());
  chain.Bind(*doc);
  doc->AssignActiveIndex(p1);
  doc->SetProjectState(kStateForecastMade);
  EXPECT_FALSE(chain.Registry().Update(ID_CLEAR_OVERRIDES_ITEM).enabled) << "debug mode only";
  ASSERT_TRUE(chain.Registry().Update(IDM_ITEM_DISCONTINUE).enabled);

  RunAsBatch();
  CommandMessage message;
  message.id = IDM_ITEM_DISCONTINUE;
  chain.Send(message);
  EXPECT_FALSE(RunStopped()) << ::testing::PrintToString(MessageTexts(*doc));
  const std::string table = Db(*doc).SqlTableName(data::zelt::kIPOverrides);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM " + table), 0.0);
  EXPECT_NE(doc->GetItem(p1)->line.options.bDiscont, 0);
  EXPECT_FALSE(chain.Registry().Update(IDM_ITEM_DISCONTINUE_CMD).enabled) << "discontinued already";
}

// Discontinue after takes the item's last period from a window: a batch run has none, so
// the command fails the run by name and the item and its override stay as they were.
TEST_F(ItemDeletionCommandsTest, DiscontinueAfterFailsTheBatchRunByNameAndChangesNothing) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  const int p1 = Named(*doc, "P1");
  ASSERT_GE(p1, 0);
  doc->Options().OverrideMode83 = 0;
  StoreOverrides(*doc, p1, {2022 * 12 + 2});
  BatchChain chain(doc->RunSession());
  chain.Bind(*doc);
  doc->AssignActiveIndex(p1);
  doc->SetProjectState(kStateForecastMade);
  ASSERT_TRUE(chain.Registry().Update(IDM_ITEM_DISCONTINUE_AFTER).enabled);

  RunAsBatch();
  CommandMessage message;
  message.id = IDM_ITEM_DISCONTINUE_AFTER;
  chain.Send(message);
  EXPECT_TRUE(RunStopped());
  EXPECT_TRUE(HasMessage(*doc, "Discontinue after asks for the item's last period"));
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM " + Db(*doc).SqlTableName(data::zelt::kIPOverrides)), 1.0);
  EXPECT_EQ(doc->GetItem(p1)->line.options.nDiscontAfter, kNoPeriod);
}

} // namespace
} // namespace vantrel::testing
