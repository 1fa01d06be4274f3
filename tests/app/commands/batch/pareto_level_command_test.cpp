// Command 2196 routed through the batch chain's registry to a real document on its SQLite
// project database: its update rule and its handler.
#include <gtest/gtest.h>

#include "app/commands/batch/batch_chain.h"
#include "app/core/items/item.h"
#include "app/document/document/items/pareto_level.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

class ParetoLevelCommandTest : public SqliteProjectTest {};

TEST_F(ParetoLevelCommandTest, TheChainRoutesTheCommandWithItsEnablingRule) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  doc->Options().ParetoLevel = -1;
  doc->AssignActiveIndex(0); // the region group: level 0
  ASSERT_EQ(GetActiveItemLevel(*doc), 0);
  BatchChain chain(doc->RunSession());
  chain.Bind(*doc);
  EXPECT_TRUE(chain.Registry().Update(ID_SET_PARETO_LEVEL).enabled);
  EXPECT_FALSE(chain.Registry().Update(ID_SET_PARETO_LEVEL).checked);
  CommandMessage message;
  message.id = ID_SET_PARETO_LEVEL;
  chain.Send(message);
  EXPECT_EQ(doc->Options().ParetoLevel, 0);
  EXPECT_FALSE(chain.Registry().Update(ID_SET_PARETO_LEVEL).enabled);
  EXPECT_TRUE(chain.Registry().Update(ID_SET_PARETO_LEVEL).checked);
}

} // namespace
} // namespace vantrel::testing
