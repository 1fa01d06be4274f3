// Conversion factors, attribute filters and definitions from their sources on the real
// document and its SQLite project database: values merged with what the items hold (a
// replaced value reported, an absent one kept), a source that cannot be used leaving the
// slot's values as they were, FILTER columns of a "_Secondary" file, filter numbers kept as
// text when whole, and the units written to the project database.
#include "app/document/imports/side_data/definition_sources.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/items/item.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/document/document/project_queries.h"
#include "app/document/editing/item_modifiers.h"
#include "platform/text/text_case.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/document/imports/side_data/definition_values.h"

namespace vantrel::testing {
namespace {

class DefinitionImportTest : public SqliteProjectTest {
 protected:
  DefinitionImportTest() { RunAsBatch(true); }

  DataSourceDef Source(DataSourceSlot slot, const std::string& file, const std::string& text) {
    DataSourceDef source;
    source.Slot = SlotCode(slot);
    source.Path = WriteCsv(file, text);
    return source;
  }
  static bool Import(CScriptDoc& doc, DataSourceSlot slot, const std::vector<DataSourceDef>& sources) {
    return ImportTimeSeriesConversions(doc, sources, CollectSideDataRecords(doc), SlotCode(slot), false);
  }
  // The item's constant factor to the units; -1 when the units or the factor are missing.
  static double Factor(CScriptDoc& doc, const std::string& item, const std::string& units) {
    const int index = doc.ProjectSettings().FindUnits(units);
    const CItem* found = doc.GetItem(FindByName(doc, item));
    if (index < 0 || found == nullptr) return -1.0;
    const auto row = found->conversionRows.Read().find(index);
    return row == found->conversionRows.Read().end() ? -1.0 : row->second.dFactor;
  }
  static const AttributeValue* Filter(CScriptDoc& doc, const std::string& item, const std::string& name) {
    const int slot = doc.Definition().FindFilterType(name);
    const CItem* found = doc.GetItem(FindByName(doc, item));
    if (slot < 0 || found == nullptr || static_cast<std::size_t>(slot) >= found->attributeValues.size())
      return nullptr;
    return &found->attributeValues[static_cast<std::size_t>(slot)];
  }
  static double Definition(CScriptDoc& doc, const std::string& item, const std::string& name) {
    return DefinitionOf(doc, FindByName(doc, item), name);
  }
};

TEST_F(DefinitionImportTest, FactorsAreMergedWithWarningsAndTheUnitsArchived) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_TRUE(Import(*doc, DataSourceSlot::ConversionFactors,
                     {Source(DataSourceSlot::ConversionFactors, "units.csv",
                             "Region,Product,KG,LITRES\nNorth,P1,2,3\nNorth,P2,4,5\n")}))
      << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(Factor(*doc, "P1", "KG"), 2.0);
  EXPECT_EQ(Factor(*doc, "P2", "LITRES"), 5.0);
  EXPECT_EQ(Number(*doc,
                   "SELECT COUNT(*) FROM ZELT_Export WHERE ExportComment = "
                   "'Exporting external types for time series conversions'"),
            1.0);
  // A second file changes one factor and lacks the other units: the change is reported, the
  // absent units keep their factors.
  ASSERT_TRUE(Import(
      *doc, DataSourceSlot::ConversionFactors,
      {Source(DataSourceSlot::ConversionFactors, "kg.csv", "Region,Product,KG\nNorth,P1,2.5\nNorth,P2,4\n")}))
      << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(Factor(*doc, "P1", "KG"), 2.5);
  EXPECT_EQ(Factor(*doc, "P1", "LITRES"), 3.0) << "a factor the new file lacks is kept";
  EXPECT_TRUE(HasMessage(*doc, "Warning - existing conversion factor for 'KG' (2) will be replaced by 2.5"))
      << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_TRUE(HasMessage(*doc, "for NORTH > P1"));
  EXPECT_FALSE(HasMessage(*doc, "for NORTH > P2")) << "an equal factor is no replacement";
}

// Whatever makes a source unusable, the slot keeps the values it had.
TEST_F(DefinitionImportTest, ASourceThatCannotBeUsedLeavesTheValuesAsTheyWere) {
  struct Case {
    const char* name;
    std::string text; // empty: no file
    const char* message;
  };
  const std::vector<Case> cases = {
      {"duplicate key", "Region,Product,KG\nNorth,P1,7\nNorth,P1,8\nNorth,P2,7\n", "NORTH > P1"},
      {"duplicate heading", "Region,Product,KG,kg\nNorth,P1,7,7\nNorth,P2,7,7\n", "kg"},
      {"zero factor", "Region,Product,KG\nNorth,P1,7\nNorth,P2,0\n", "not a number above 0"},
      {"text factor", "Region,Product,KG\nNorth,P1,7\nNorth,P2,heavy\n", "not a number above 0"},
      {"missing file", "", "absent.csv"},
  };
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_TRUE(Import(*doc, DataSourceSlot::ConversionFactors,
                     {Source(DataSourceSlot::ConversionFactors, "units.csv",
                             "Region,Product,KG\nNorth,P1,2\nNorth,P2,4\n")}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataSourceDef source;
    source.Slot = SlotCode(DataSourceSlot::ConversionFactors);
    source.Path = c.text.empty() ? (input_ / "absent.csv").string() : WriteCsv("bad.csv", c.text);
    EXPECT_FALSE(Import(*doc, DataSourceSlot::ConversionFactors, {source}));
    EXPECT_TRUE(HasMessage(*doc, c.message)) << ::testing::PrintToString(MessageTexts(*doc));
    EXPECT_EQ(Factor(*doc, "P1", "KG"), 2.0);
    EXPECT_EQ(Factor(*doc, "P2", "KG"), 4.0);
  }
}

TEST_F(DefinitionImportTest, SecondaryFiltersWholeNumbersAsTextAndDefinitionsKeepTheOthers) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_TRUE(Import(*doc, DataSourceSlot::ConversionFactors,
                     {Source(DataSourceSlot::ConversionFactors, "units_Secondary.csv",
                             "Region,Product,KG,FILTERSIZE\nNorth,P1,2,12.0\nNorth,P2,4,12.5\n")}))
      << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(Factor(*doc, "P1", "KG"), 2.0);
  EXPECT_EQ(doc->ProjectSettings().FindUnits("FILTERSIZE"), -1) << "a FILTER column is no units";
  const AttributeValue* whole = Filter(*doc, "P1", "FILTERSIZE");
  const AttributeValue* fraction = Filter(*doc, "P2", "FILTERSIZE");
  ASSERT_NE(whole, nullptr);
  ASSERT_NE(fraction, nullptr);
  EXPECT_EQ(whole->strValue, "12");
  EXPECT_DOUBLE_EQ(fraction->dValue, 12.5);

  ASSERT_TRUE(
      Import(*doc, DataSourceSlot::Definitions,
             {Source(DataSourceSlot::Definitions, "defs.csv", "Region,Product,LeadTime\nNorth,P1,3\n")}))
      << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(Definition(*doc, "P1", "LEADTIME"), 3.0);
  EXPECT_EQ(Factor(*doc, "P2", "KG"), 4.0) << "a definitions import keeps the factors";
  ASSERT_NE(Filter(*doc, "P1", "FILTERSIZE"), nullptr) << "and the filters";
  EXPECT_EQ(Filter(*doc, "P1", "FILTERSIZE")->strValue, "12");
}

// The project finds an attribute by its name in any case, as the imports keep them: the
// navigator takes its descriptions from a "FilterDescription" column, a collaboration
// workbook's filter finds the "Colour" its planner chose.
TEST_F(DefinitionImportTest, ImportedAttributesAreFoundByTheirNamesInAnyCase) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_TRUE(
      Import(*doc, DataSourceSlot::Filters,
             {Source(DataSourceSlot::Filters, "filters.csv",
                     "Region,Product,Colour,FilterDescription\nNorth,P1,red,First\nNorth,P2,blue,Second\n")}))
      << ::testing::PrintToString(MessageTexts(*doc));
  ASSERT_EQ(doc->Definition().FilterTypes(), (std::vector<std::string>{"Colour", "FilterDescription"}));
  EXPECT_EQ(FindAttributeIndex(*doc, "Colour"), 0);
  EXPECT_EQ(FindAttributeIndex(*doc, "COLOUR"), 0);
  EXPECT_EQ(FindAttributeIndex(*doc, "Size"), -1);
  EXPECT_EQ(FindDescriptionAttribute(*doc), 1);
  ASSERT_NE(Filter(*doc, "P1", "FilterDescription"), nullptr);
  EXPECT_EQ(Filter(*doc, "P1", "FilterDescription")->strValue, "First");
}

// A "Units" column right after the key columns: factors that change over time.
TEST_F(DefinitionImportTest, AUnitsColumnGivesFactorsPerPeriod) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_TRUE(Import(*doc, DataSourceSlot::ConversionFactors,
                     {Source(DataSourceSlot::ConversionFactors, "varying.csv",
                             "Region,Product,Units,2020-Jan,2020-Feb\nNorth,P1,KG,2,3\nNorth,P2,KG,4,5\n")}))
      << ::testing::PrintToString(MessageTexts(*doc));
  const int kg = doc->ProjectSettings().FindUnits("KG");
  ASSERT_GE(kg, 1);
  const CItem* p1 = doc->GetItem(FindByName(*doc, "P1"));
  ASSERT_NE(p1, nullptr);
  const auto row = p1->conversionRows.Read().find(kg);
  ASSERT_NE(row, p1->conversionRows.Read().end());
  std::vector<double> factors;
  for (const auto& [period, factor] : row->second.factors) factors.push_back(factor);
  EXPECT_EQ(factors, (std::vector<double>{2, 3}));
}

// A collaboration child takes LOWER, UPPER and LEADTIME from its parent: a run without a
// user refuses such definitions, a planner may accept them.
TEST_F(DefinitionImportTest, AChildProjectTakesModifierDefinitionsOnlyWhenConfirmed) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  doc->ProjectSettings().ProjCollabType = 1;
  const DataSourceDef source =
      Source(DataSourceSlot::Definitions, "defs.csv", "Region,Product,LEADTIME,WEIGHT\nNorth,P1,3,5\n");
  EXPECT_FALSE(Import(*doc, DataSourceSlot::Definitions, {source}));
  EXPECT_TRUE(HasMessage(*doc, "LOWER, UPPER, LEADTIME definitions are not supported for child projects"))
      << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_TRUE(doc->Definition().DefinitionNames().empty()) << "nothing was applied";
  RunAsBatch(false);
  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  EXPECT_TRUE(Import(*doc, DataSourceSlot::Definitions, {source}))
      << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(Definition(*doc, "P1", "LEADTIME"), 3.0);
  EXPECT_EQ(Definition(*doc, "P1", "WEIGHT"), 5.0);
}

// LEADTIME definitions replace the items' LOWER, UPPER and LEADTIME modifiers: the first time,
// after the planner confirms (Cancel leaves the project as it was); the modifiers go with a
// message each, the stored modifier rows follow, and a modifier of those names set later is
// refused while the definitions give the values. The next import asks nothing.
TEST_F(DefinitionImportTest, DefinitionsOfLimitsRemoveTheItemsBoundModifiersOnceConfirmed) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  const int p1 = FindByName(*doc, "P1");
  const int p2 = FindByName(*doc, "P2");
  ASSERT_EQ(SetItemModifier(*doc, "\\LOWER=2", {p1}, true), 1);
  ASSERT_EQ(SetItemModifier(*doc, "\\EXSM", {p2}, true), 1);
  auto modifiers = [&](int item) {
    return std::string(app::TrimWhiteSpace(doc->GetItem(item)->line.GetModifierText(false, false)));
  };
  auto stored = [&](int item) {
    return data::QueryTextValue(Connection(*doc),
                                "SELECT Modifier FROM " + Db(*doc).SqlTableName(data::zelt::kModifiers) +
                                    " WHERE ItemId = " + std::to_string(doc->GetItem(item)->nDbItemId));
  };
  const std::string before = modifiers(p1);
  ASSERT_NE(platform::ToUpperText(before).find("LOWER"), std::string::npos) << before;

  const DataSourceDef source =
      Source(DataSourceSlot::Definitions, "defs.csv", "Region,Product,LEADTIME\nNorth,P1,3\nNorth,P2,4\n");
  RunAsBatch(false);
  prompt_->QueueAnswer(platform::PromptAnswer::Cancel);
  EXPECT_FALSE(Import(*doc, DataSourceSlot::Definitions, {source}));
  EXPECT_EQ(modifiers(p1), before);
  EXPECT_TRUE(doc->Definition().DefinitionNames().empty());
  EXPECT_FALSE(doc->Definition().BoundModifiersRemoved());

  prompt_->QueueAnswer(platform::PromptAnswer::Ok);
  EXPECT_TRUE(Import(*doc, DataSourceSlot::Definitions, {source}))
      << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(Definition(*doc, "P1", "LEADTIME"), 3.0);
  EXPECT_EQ(platform::ToUpperText(modifiers(p1)).find("LOWER"), std::string::npos) << modifiers(p1);
  EXPECT_EQ(stored(p1), modifiers(p1));
  EXPECT_EQ(modifiers(p2), "\\EXSM");
  EXPECT_TRUE(HasMessage(*doc, "Warning - the modifier \\LOWER=2 was removed."))
      << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_TRUE(doc->Definition().BoundModifiersRemoved());

  const std::size_t asked = prompt_->Messages().size();
  EXPECT_TRUE(Import(*doc, DataSourceSlot::Definitions, {source}));
  EXPECT_EQ(prompt_->Messages().size(), asked) << "the second import asks nothing";

  SetItemModifier(*doc, "\\LOWER=5", {p2}, false);
  EXPECT_EQ(platform::ToUpperText(modifiers(p2)).find("LOWER"), std::string::npos) << modifiers(p2);
  EXPECT_TRUE(HasMessage(*doc, "LOWER modifier not supported when UPPER, LOWER, and LEADTIME values"))
      << ::testing::PrintToString(MessageTexts(*doc));
}

} // namespace
} // namespace vantrel::testing
