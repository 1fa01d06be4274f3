// The project's model definitions and the items that use them, on the fixture project
// (North: A, B; South: C): found, deleted with exactly their users reset, and their users
// marked for a new forecast, names compared without case.
#include "app/document/editing/model_definition_users.h"

#include <gtest/gtest.h>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "tests/app/document/imports/side_data/input_data_fixture.h"

namespace vantrel::testing {
namespace {

// Runs the calls that find, invalidate, store and delete model definitions, and checks them by the
// item indices returned, the modifier text left on the lines and the forecast marks. MakeUsers
// gives A and B the same definition name in different case and C another name, so a call has two
// items to hit and one it must leave alone. Tests that need users call it first, because it also
// fills the indices the checks use. The last test works on a definition's own data and needs no
// users.
class ModelDefinitionUsersTest : public InputDataTest {
 protected:
  std::unique_ptr<CScriptDoc> MakeUsers(const std::string& keyword) {
    auto doc = MakeProject();
    a_ = doc->MainItems().FindItemByPath({"North", "A"});
    b_ = doc->MainItems().FindItemByPath({"North", "B"});
    c_ = doc->MainItems().FindItemByPath({"South", "C"});
    Use(*doc, a_, "\\" + keyword + "=Promo");
    Use(*doc, b_, "\\" + keyword + "=PROMO");
    Use(*doc, c_, "\\" + keyword + "=Other");
    // Cleared after the modifiers are written, so a mark seen later in a test comes from the call
    // under test and not from this setup.
    for (int i = 0; i < doc->GetMainItemCount(); ++i) doc->GetItem(i)->bForecastPending = false;
    return doc;
  }
  // The line takes nPpy from its item before the text is replaced, so it already holds the item's
  // value when ReplaceModifiers runs.
  static void Use(CScriptDoc& doc, int index, const std::string& text) {
    CItem& item = *doc.GetItem(index);
    item.line.nPpy = item.nPpy;
    item.line.ReplaceModifiers(text, true);
  }
  static std::string Modifiers(CScriptDoc& doc, int index) {
    return doc.GetItem(index)->line.GetModifierText(false, false);
  }
  // Stay at -1 until MakeUsers has looked the items up.
  int a_ = -1, b_ = -1, c_ = -1;
};

TEST_F(ModelDefinitionUsersTest, DynamicRegressionUsersAreFoundInvalidatedAndResetWithoutCase) {
  auto doc = MakeUsers("DR");
  doc->ProjectSettings().dynRegrModels["Promo"].name = "Promo";
  doc->ProjectSettings().dynRegrModels["Other"].name = "Other";
  // Whole vectors are compared, so order counts too: A's index comes before B's, and C's must be
  // absent.
  EXPECT_EQ(FindItemsUsingDynRegrModel(*doc, "promo"), (std::vector<int>{a_, b_}));

  // Invalidating leaves the modifiers in place: the delete further down still finds the same two
  // users.
  EXPECT_EQ(InvalidateDynRegrModelItems(*doc, "pRoMo"), (std::vector<int>{a_, b_}));
  EXPECT_TRUE(doc->GetItem(a_)->bForecastPending);
  EXPECT_TRUE(doc->GetItem(b_)->bForecastPending);
  EXPECT_FALSE(doc->GetItem(c_)->bForecastPending) << "only the users are invalidated";

  EXPECT_EQ(DeleteDynRegrModelDef(*doc, "PROMO"), (std::vector<int>{a_, b_}));
  EXPECT_FALSE(doc->ProjectSettings().dynRegrModels.contains("Promo"))
      << "the definition goes under any case";
  EXPECT_TRUE(doc->ProjectSettings().dynRegrModels.contains("Other"));
  EXPECT_EQ(Modifiers(*doc, a_).find("DR="), std::string::npos);
  EXPECT_EQ(Modifiers(*doc, b_).find("DR="), std::string::npos);
  EXPECT_NE(Modifiers(*doc, c_).find("DR=Other"), std::string::npos);
}

TEST_F(ModelDefinitionUsersTest, MachineLearningDefinitionsAreFoundAndDeletedWithoutCase) {
  auto doc = MakeUsers("ML");
  doc->ProjectSettings().machLearnModels["Promo"].name = "Promo";
  // Asserted, since the next line dereferences the pointer.
  ASSERT_NE(FindMachLearnModelDef(*doc, "PROMO"), nullptr);
  EXPECT_EQ(FindMachLearnModelDef(*doc, "PROMO")->name, "Promo");
  EXPECT_EQ(FindMachLearnModelDef(*doc, "none"), nullptr);
  EXPECT_EQ(FindItemsUsingMachLearnModel(*doc, "promo"), (std::vector<int>{a_, b_}));
  EXPECT_EQ(DeleteMachLearnModelDef(*doc, "promo"), (std::vector<int>{a_, b_}));
  EXPECT_EQ(FindMachLearnModelDef(*doc, "Promo"), nullptr);
  EXPECT_NE(Modifiers(*doc, c_).find("ML=Other"), std::string::npos);
}

TEST_F(ModelDefinitionUsersTest, ComponentModelsAreStoredUnderOneSpellingAndDeletedWithTheirUsers) {
  auto doc = MakeUsers("COMP");
  // Passed as a variable because the call changes it: "promo" goes in and comes back as "Promo",
  // the spelling already stored.
  std::string name = "promo";
  // An entry under "Promo" exists beforehand, so storing must overwrite it. The size stays 1 and
  // the description becomes "new".
  doc->ProjectSettings().compModels["Promo"] = {};
  CompModelDef definition;
  definition.name = "Promo";
  definition.description = "new";
  StoreCompModelDef(*doc, name, definition);
  EXPECT_EQ(name, "Promo");
  EXPECT_EQ(doc->ProjectSettings().compModels.size(), 1u);
  EXPECT_EQ(doc->ProjectSettings().compModels["Promo"].description, "new");

  // The index files users under the spelling on their own line, A under "Promo" and B under
  // "PROMO". The delete below has to gather both sets to reach its count of 2.
  RebuildCompModelIndex(*doc);
  EXPECT_EQ(doc->SideTables().ComponentModelUsers("Promo"), (std::set<int>{a_}));
  EXPECT_EQ(doc->SideTables().ComponentModelUsers("PROMO"), (std::set<int>{b_}));

  // Raised first so that the fall back to kStateDataRead after the delete can be seen.
  doc->SetProjectState(kStateForecastMade);
  EXPECT_EQ(DeleteCompModelDef(*doc, "PROMO"), 2) << "users of either spelling are reset";
  EXPECT_TRUE(doc->ProjectSettings().compModels.empty());
  EXPECT_EQ(Modifiers(*doc, a_).find("COMP"), std::string::npos);
  EXPECT_NE(Modifiers(*doc, c_).find("COMP=Other"), std::string::npos);
  EXPECT_FALSE(doc->GetItem(c_)->bForecastPending);
  EXPECT_EQ(doc->GetProjectState(), kStateDataRead) << "the forecasts are out of date";
  EXPECT_FALSE(doc->SideTables().ComponentModelUsers("Other").empty());
  EXPECT_TRUE(doc->SideTables().ComponentModelUsers("Promo").empty());
}

TEST_F(ModelDefinitionUsersTest, DeletingAnUnusedDefinitionChangesNoItem) {
  auto doc = MakeUsers("DR");
  doc->ProjectSettings().dynRegrModels["Unused"] = {};
  doc->SetProjectState(kStateForecastMade);
  EXPECT_TRUE(DeleteDynRegrModelDef(*doc, "Unused").empty());
  // "Unused" was added to the regression models only, so this call names a component model that
  // does not exist. It returns 0 and leaves the project state alone.
  EXPECT_EQ(DeleteCompModelDef(*doc, "Unused"), 0);
  EXPECT_EQ(doc->GetProjectState(), kStateForecastMade);
  EXPECT_FALSE(doc->GetItem(a_)->bForecastPending);
}

// The project's history ends 2021-12 and its horizon is 6: data through 2022-05 fall short,
// through 2022-06 do not.
TEST_F(ModelDefinitionUsersTest, DataEndBeforeTheHorizonWhenTheLatestVariableStopsShort) {
  auto doc = MakeProject();
  DynRegrModelDef definition;
  definition.terms.push_back(ParseRegressionTerm("PRICE", true));
  EXPECT_FALSE(DataEndsBeforeHorizon(definition, *doc)) << "no variable has data";
  // A period is year * 12 + month. History ends at 2021 * 12 + 12 = 24264, and a horizon of 6
  // reaches 24270. May 2022 is 24269 and falls short; June 2022 is 24270 and just reaches it.
  definition.termData["PRICE"] = {{2022 * 12 + 5, 1.0}};
  EXPECT_TRUE(DataEndsBeforeHorizon(definition, *doc));
  definition.termData["PRICE"] = {{2022 * 12 + 6, 1.0}};
  EXPECT_FALSE(DataEndsBeforeHorizon(definition, *doc));
}

} // namespace
} // namespace vantrel::testing
