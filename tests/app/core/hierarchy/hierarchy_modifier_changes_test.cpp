// Bulk modifier changes: the reset to expert selection, the helper check (an unknown name is
// reported once) and the removal of EVENT= and WGT= references to a deleted helper.

#include <gtest/gtest.h>

#include "tests/app/core/hierarchy/hierarchy_test_support.h"

namespace vantrel::testing_support {
namespace {

class ModifierChangesTest : public HierarchyTest {};

TEST_F(ModifierChangesTest, HelperCheckAcceptsKnownNamesAndReportsUnknownOnce) {
  Build({"A"});
  // The map keeps only the address of this local item, so the item has to live as long as the
  // checks that use the map.
  CItem helper(&doc);
  doc.helpers["PROMO"] = &helper;
  std::set<std::string> unknown;
  std::set<std::string> known;

  // The name is upper-cased before the lookup, so "promo" finds PROMO and is noted in that form.
  EXPECT_TRUE(hierarchy.CheckHelperVariable(0, "promo", unknown, known));
  EXPECT_EQ(known, std::set<std::string>{"PROMO"});
  EXPECT_FALSE(hierarchy.CheckHelperVariable(0, "gone", unknown, known));
  // Both spellings become GONE. The second call finds it in the unknown set, so it fails again but
  // adds no message.
  EXPECT_FALSE(hierarchy.CheckHelperVariable(0, "GONE", unknown, known));
  ASSERT_EQ(shell.messages.size(), 1U);
  EXPECT_EQ(shell.messages[0], (std::pair<std::string, int>{"The helper variable GONE was not found.", 0}));
}

TEST_F(ModifierChangesTest, DeletedHelperLeavesEveryLineThatNamedIt) {
  Build({"_GROUP=G", "A \\EVENT=promo", "B \\WGT=Promo \\LEADTIME=2", "C \\EVENT=OTHER", "_END"});
  // The flags are cleared first, so that a set flag afterwards can only come from the removal.
  for (int i = 0; i < hierarchy.Count(); ++i) Item(i).bForecastPending = false;

  // Counts the changed lines, A and B. The names are matched without regard to case, as the lines
  // say "promo" and "Promo".
  EXPECT_EQ(hierarchy.RemoveHelperReferences("PROMO"), 2);

  const CItem& a = Item(1);
  const CItem& b = Item(2);
  EXPECT_TRUE(a.line.options.szEvents.empty());
  EXPECT_EQ(a.line.options.bEvents, 0);
  // The options and the line's text must agree, otherwise the removed modifier would come back
  // when the text is parsed again.
  EXPECT_EQ(a.line.szText.find("EVENT"), std::string::npos) << a.line.szText;
  EXPECT_EQ(b.line.szText.find("WGT"), std::string::npos) << b.line.szText;
  EXPECT_NE(b.line.szText.find("LEADTIME"), std::string::npos) << "other modifiers stay: " << b.line.szText;
  EXPECT_TRUE(a.bForecastPending);
  // C names another helper, so it is not forecast again.
  EXPECT_FALSE(Item(3).bForecastPending);
  EXPECT_EQ(Item(3).line.options.szEvents, "OTHER");
}

TEST_F(ModifierChangesTest, ResetToExpertKeepsLimitsAndDropsModelDrivers) {
  Build({"_GROUP=G \\TOPDOWN",
         "A \\EXSM \\EVENT=PROMO \\WGT=W \\LEADTIME=2 \\TIMEFENCE=3 \\FIXEDAFT(2024,1,7.5)", "B", "_END"});

  EXPECT_EQ(hierarchy.ResetModifiersToExpert(), 1) << "only A had a model of its own";

  const CParsedLine& a = Item(1).line;
  EXPECT_EQ(a.pModel, nullptr);
  EXPECT_EQ(a.options.bExSm, 0);
  EXPECT_TRUE(a.options.szEvents.empty());
  EXPECT_TRUE(a.options.szWeights.empty());
  // -1 stands for no FIXEDAFT period.
  EXPECT_EQ(a.options.nFixedAfter, -1);
  EXPECT_EQ(a.options.bLeadTime, 1);
  EXPECT_DOUBLE_EQ(a.options.dLeadTime, 2);
  EXPECT_EQ(a.options.bTimeFence, 1);
  EXPECT_EQ(a.options.nTimeFence, 3);
  for (const char* gone : {"EXSM", "EVENT", "WGT", "FIXEDAFT"})
    EXPECT_EQ(a.szText.find(gone), std::string::npos) << gone << " in " << a.szText;
  EXPECT_NE(a.szText.find("LEADTIME"), std::string::npos) << a.szText;
  // The group loses TOPDOWN as well, although it is not part of the returned count of 1.
  EXPECT_EQ(Item(0).line.bTopDown, 0);
  ASSERT_EQ(shell.exported.size(), 1U);
  // All items are written in a single export, G and B included; only the _END line is left out.
  EXPECT_EQ(shell.exported[0], (std::vector<int>{0, 1, 2}));
}

} // namespace
} // namespace vantrel::testing_support
