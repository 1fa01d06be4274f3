// A modifier map applied to the items: the model definitions that no item uses any more, texts
// the modifier language refuses, paths that name no item, and the rows of the real project
// database afterwards.
#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/imports/side_data/modifier_tables.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/document/imports/side_data/input_data_fixture.h"

namespace vantrel::testing {
namespace {

class ModifierMapsTest : public InputDataTest {
 protected:
  static std::string ModifierOf(CScriptDoc& doc, const KeyPath& path) {
    return doc.GetItem(doc.MainItems().FindItemByPath(path))->line.GetModifierText(false, false);
  }
};

// Delete clears every modifier first; the definitions that no item names afterwards go, under
// whatever case an item names the others.
TEST_F(ModifierMapsTest, DeleteRemovesTheDefinitionsNoItemUsesAnyMore) {
  auto doc = MakeProject({"_GROUP=North", "A \\DR=Old", "B", "_END"});
  std::map<std::string, DynRegrModelDef> incoming;
  incoming["Promo"].name = "Promo";
  incoming["Unused"].name = "Unused";
  doc->ProjectSettings().dynRegrModels["Old"].name = "Old";
  prompt_->QueueAnswer(platform::PromptAnswer::No); // Delete
  const CScriptDoc::ModifierMap map = {{{"North", "B"}, "\\DR=Promo"}};
  EXPECT_EQ(ApplyModifierMap(*doc, true, map, nullptr, &incoming), 1);
  EXPECT_EQ(ModifierOf(*doc, {"North", "A"}), "");
  EXPECT_NE(ModifierOf(*doc, {"North", "B"}).find("DR=Promo"), std::string::npos);
  std::vector<std::string> kept;
  for (const auto& [name, definition] : doc->ProjectSettings().dynRegrModels) kept.push_back(name);
  EXPECT_EQ(kept, (std::vector<std::string>{"Promo"}));
}

TEST_F(ModifierMapsTest, RetainKeepsTheDefinitionsAndTheOtherItemsModifiers) {
  auto doc = MakeProject({"_GROUP=North", "A \\LEADTIME=2", "B", "_END"});
  doc->ProjectSettings().dynRegrModels["Old"].name = "Old";
  prompt_->QueueAnswer(platform::PromptAnswer::Yes); // Retain
  const CScriptDoc::ModifierMap map = {{{"North", "B"}, "\\EXSM"}};
  EXPECT_EQ(ApplyModifierMap(*doc, true, map, nullptr, nullptr), 1);
  EXPECT_NE(ModifierOf(*doc, {"North", "A"}).find("LEADTIME"), std::string::npos);
  EXPECT_TRUE(doc->ProjectSettings().dynRegrModels.contains("Old"));
}

// An outside text the modifier language refuses is reported with its item and skipped; a
// path that names no item is reported; the other entries apply.
TEST_F(ModifierMapsTest, RefusedTextsAndUnknownItemsAreReportedAndSkipped) {
  auto doc = MakeProject();
  const CScriptDoc::ModifierMap map = {
      {{"North", "A"}, "\\BOGUS=(1"}, {{"North", "B"}, "\\LEADTIME=2"}, {{"Nowhere", "X"}, "\\EXSM"}};
  EXPECT_EQ(ApplyModifierMap(*doc, false, map, nullptr, nullptr), 1);
  EXPECT_EQ(ModifierOf(*doc, {"North", "A"}), "");
  EXPECT_NE(ModifierOf(*doc, {"North", "B"}).find("LEADTIME"), std::string::npos);
  const int a = doc->MainItems().FindItemByPath({"North", "A"});
  bool reportedForA = false;
  bool reportedMissing = false;
  for (const MessageEntry& entry : doc->Messages().Entries()) {
    reportedForA = reportedForA || entry.item == a;
    reportedMissing = reportedMissing || entry.text.find("Nowhere > X") != std::string::npos;
  }
  EXPECT_TRUE(reportedForA);
  EXPECT_TRUE(reportedMissing);
}

class ModifierMapsDatabaseTest : public SqliteProjectTest {};

TEST_F(ModifierMapsDatabaseTest, TheStoredRowsEqualTheItemsTextsAfterTheMapIsApplied) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  const CScriptDoc::ModifierMap map = {
      {doc->GetItem(FindByName(*doc, "P1"))->GetLevelKeys(), "\\TIMEFENCE=2"},
      {doc->GetItem(FindByName(*doc, "P2"))->GetLevelKeys(), "\\EXSM"}};
  EXPECT_EQ(ApplyModifierMap(*doc, false, map, nullptr, nullptr), 2)
      << ::testing::PrintToString(MessageTexts(*doc));
  for (const char* name : {"P1", "P2"}) {
    const CItem& item = *doc->GetItem(FindByName(*doc, name));
    ASSERT_GT(item.nDbItemId, 0) << name;
    const std::string stored = data::QueryTextValue(
        Connection(*doc), "SELECT Modifier FROM " + Db(*doc).SqlTableName(data::zelt::kModifiers) +
                              " WHERE ItemId = " + std::to_string(item.nDbItemId));
    EXPECT_EQ(stored,
              app::TrimWhiteSpace(doc->GetItem(FindByName(*doc, name))->line.GetModifierText(false, false)))
        << name;
  }
  EXPECT_FALSE(doc->Database().Exports().IsPending(PendingExport::Modifiers));
}

} // namespace
} // namespace vantrel::testing
