// What the project defines: each list of names and its lookup agree whichever way the list
// changed, and an ancillary type taken away takes its column of every item's values along.
#include "app/document/document/state/project_definition.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vantrel {
namespace {

constexpr double kMissing = -9999.0;

TEST(ProjectDefinitionTest, TheFilterTypesAreFoundInAnyCaseWhicheverWayTheyChanged) {
  ProjectDefinition definition;
  definition.ReplaceFilterTypes({"Region", "Colour"});
  EXPECT_EQ(definition.AddFilterType("Size"), 2u) << "a new type goes last";
  EXPECT_EQ(definition.AddFilterType("Region"), 0u) << "a known type keeps its slot";
  EXPECT_EQ(definition.FilterTypes(), (std::vector<std::string>{"Region", "Colour", "Size"}));
  struct Case {
    const char* name;
    int slot;
  };
  for (const Case& c :
       {Case{"region", 0}, Case{"COLOUR", 1}, Case{"Size", 2}, Case{"Weight", -1}, Case{"", -1}}) {
    EXPECT_EQ(definition.FindFilterType(c.name), c.slot) << c.name;
  }

  definition.SetGroupFilterValues({"NORTH"},
                                  {AttributeFilterValue{}, AttributeFilterValue{-9999, kMissing, "red"}});
  definition.ReplaceFilterTypes({"Size"});
  EXPECT_EQ(definition.FindFilterType("Size"), 0);
  EXPECT_EQ(definition.FindFilterType("Region"), -1) << "a replaced type is found no more";
  ASSERT_NE(definition.FindGroupFilterValues({"NORTH"}), nullptr) << "the import replaces the values itself";

  definition.ClearFilters();
  EXPECT_FALSE(definition.HasFilterTypes());
  EXPECT_EQ(definition.FindFilterType("Size"), -1);
  EXPECT_EQ(definition.FindGroupFilterValues({"NORTH"}), nullptr);
}

TEST(ProjectDefinitionTest, AnAncillaryTypeTakesItsColumnAlongAndANewOneWidensTheItemsValues) {
  ProjectDefinition definition;
  definition.ReplaceAncillaryTypes({"SIZE", "UPPER"});
  definition.ReplaceAncillaryValues({{{"N", "P1"}, {7.0, 95.0}}, {{"N", "P2"}, {3.0}}});

  ASSERT_TRUE(definition.RemoveAncillaryType("SIZE"));
  EXPECT_FALSE(definition.RemoveAncillaryType("SIZE")) << "gone already";
  EXPECT_FALSE(definition.RemoveAncillaryType("upper")) << "ancillary names keep their case";
  EXPECT_EQ(definition.AncillaryTypes(), (std::vector<std::string>{"UPPER"}));
  EXPECT_EQ(definition.FindAncillaryType("UPPER"), 0) << "the slots move up with the list";
  EXPECT_EQ(definition.FindAncillaryType("SIZE"), -1);
  EXPECT_EQ(*definition.FindAncillaryValues({"N", "P1"}), (std::vector<double>{95.0}));
  EXPECT_TRUE(definition.FindAncillaryValues({"N", "P2"})->empty());

  definition.SetAncillaryValue({"N", "P2"}, "SHELF", 3.5, kMissing);
  EXPECT_EQ(definition.AncillaryTypes(), (std::vector<std::string>{"UPPER", "SHELF"}));
  EXPECT_EQ(definition.FindAncillaryType("SHELF"), 1);
  EXPECT_EQ(*definition.FindAncillaryValues({"N", "P2"}), (std::vector<double>{kMissing, 3.5}));
  definition.SetAncillaryValue({"N", "P3"}, "UPPER", 90.0, kMissing);
  EXPECT_EQ(*definition.FindAncillaryValues({"N", "P3"}), (std::vector<double>{90.0, kMissing}));
  EXPECT_EQ(definition.AncillaryTypes().size(), 2u) << "a known type is not added again";

  definition.ClearAncillaryTypes();
  EXPECT_EQ(definition.FindAncillaryType("UPPER"), -1);
}

TEST(ProjectDefinitionTest, ARemovedDefinitionNameGivesTheColumnItHad) {
  ProjectDefinition definition;
  definition.ReplaceDefinitionNames({"LEADTIME", "LOWER", "WEIGHT"});
  EXPECT_EQ(definition.RemoveDefinitionName("LOWER"), std::optional<std::size_t>{1});
  EXPECT_EQ(definition.RemoveDefinitionName("LOWER"), std::nullopt);
  EXPECT_TRUE(definition.HasDefinitionName("WEIGHT"));
  EXPECT_FALSE(definition.HasDefinitionName("LOWER"));
  EXPECT_EQ(definition.DefinitionNames(), (std::vector<std::string>{"LEADTIME", "WEIGHT"}));
}

TEST(ProjectDefinitionTest, AChildTakesItsParentsTypesButKeepsItsOwnValuesAndNames) {
  ProjectDefinition parent;
  parent.ReplaceFilterTypes({"Colour"});
  parent.ReplaceAncillaryTypes({"SIZE"});
  parent.ReplaceAncillaryValues({{{"P1"}, {7.0}}});
  parent.ReplaceDefinitionNames({"WEIGHT"});
  ProjectDefinition child;
  child.ReplaceFilterTypes({"Region"});
  child.ReplaceDefinitionNames({"LEADTIME"});

  child.CopyTypesFrom(parent);
  EXPECT_EQ(child.FilterTypes(), (std::vector<std::string>{"Colour"}));
  EXPECT_EQ(child.FindFilterType("colour"), 0);
  EXPECT_EQ(child.FindFilterType("Region"), -1);
  EXPECT_EQ(child.FindAncillaryType("SIZE"), 0);
  EXPECT_TRUE(child.ItemAncillaryValues().empty());
  EXPECT_EQ(child.DefinitionNames(), (std::vector<std::string>{"LEADTIME"}));
}

} // namespace
} // namespace vantrel
