// The item editing commands routed through the batch chain's registry to a real document on
// its SQLite project database: copying the active group's modifiers to the items below it,
// and the automatic event schedule refused for an item that has one.
#include <gtest/gtest.h>

#include "app/commands/batch/batch_chain.h"
#include "app/core/items/item.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/editing/apply_modifier_commands.h"
#include "app/document/editing/event_schedules.h"
#include "app/document/editing/item_modifiers.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

class ItemModifiersCommandTest : public SqliteProjectTest {
 protected:
  static int Named(const CScriptDoc& doc, const std::string& name) {
    for (int i = 0; i < doc.GetMainItemCount(); ++i) {
      if (doc.GetItem(i)->line.szName == name) return i;
    }
    return -1;
  }
};

TEST_F(ItemModifiersCommandTest, TheChainCopiesTheActiveGroupsModifiersToTheItemsBelowIt) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  const int p1 = Named(*doc, "P1");
  const int p2 = Named(*doc, "P2");
  const int region = doc->GetItem(p1)->nParent;
  ASSERT_GE(region, 0);
  BatchChain chain(doc->RunSession());
  chain.Bind(*doc);
  doc->AssignActiveIndex(-1);
  EXPECT_FALSE(chain.Registry().Update(ID_APPLY_MODIFIERS_BELOW).enabled) << "no active item";

  SetItemModifier(*doc, "\\EXSM", {region}, true);
  doc->AssignActiveIndex(region);
  ASSERT_TRUE(chain.Registry().Update(ID_APPLY_MODIFIERS_BELOW).enabled);
  CommandMessage message;
  message.id = ID_APPLY_MODIFIERS_BELOW;
  chain.Send(message);
  for (const int item : {p1, p2}) {
    const std::string text(app::TrimWhiteSpace(doc->GetItem(item)->line.GetModifierText(false, false)));
    EXPECT_NE(text.find("EXSM"), std::string::npos);
    const std::string stored = data::QueryTextValue(
        Connection(*doc), "SELECT Modifier FROM " + Db(*doc).SqlTableName(data::zelt::kModifiers) +
                              " WHERE ItemId = " + std::to_string(doc->GetItem(item)->nDbItemId));
    EXPECT_EQ(stored, text) << "written at once";
  }

  // An item that names a schedule already gets no automatic one.
  doc->AssignActiveIndex(p1);
  SetItemModifier(*doc, "\\EVENT=NONE", {p1}, false);
  EXPECT_EQ(chain.Registry().Update(ID_AUTO_EVENT).enabled,
            doc->GetItem(p1)->GetEventScheduleItem() == nullptr);
}

} // namespace
} // namespace vantrel::testing
