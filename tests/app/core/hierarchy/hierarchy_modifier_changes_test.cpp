// Helper references in modifiers: the helper check reports an unknown name once, and deleting
// a helper strips its EVENT= and WGT= references from the lines.

#include <gtest/gtest.h>

#include "tests/app/core/hierarchy/hierarchy_test_support.h"

namespace vantrel::testing_support {
namespace {

class ModifierChangesTest : public HierarchyTest {};

TEST_F(ModifierChangesTest, HelperCheckAcceptsKnownNamesAndReportsUnknownOnce) {
  Build({"A"});
  CItem helper(&doc);
  doc.helpers["PROMO"] = &helper;
  std::set<std::string> unknown;
  std::set<std::string> known;

  EXPECT_TRUE(hierarchy.CheckHelperVariable(0, "promo", unknown, known));
  EXPECT_EQ(known, std::set<std::string>{"PROMO"});
  EXPECT_FALSE(hierarchy.CheckHelperVariable(0, "gone", unknown, known));
  EXPECT_FALSE(hierarchy.CheckHelperVariable(0, "GONE", unknown, known));
  ASSERT_EQ(shell.messages.size(), 1U);
  EXPECT_EQ(shell.messages[0], (std::pair<std::string, int>{"The helper variable GONE cannot be found.", 0}));
}

TEST_F(ModifierChangesTest, DeletedHelperLeavesEveryLineThatNamedIt) {
  Build({"_GROUP=G", "A \\EVENT=promo", "B \\WGT=Promo \\LEADTIME=2", "C \\EVENT=OTHER", "_END"});
  for (int i = 0; i < hierarchy.Count(); ++i) Item(i).bForecastPending = false;

  EXPECT_EQ(hierarchy.RemoveHelperReferences("PROMO"), 2);

  const CItem& a = Item(1);
  const CItem& b = Item(2);
  EXPECT_TRUE(a.line.options.szEvents.empty());
  EXPECT_EQ(a.line.options.bEvents, 0);
  EXPECT_EQ(a.line.szText.find("EVENT"), std::string::npos) << a.line.szText;
  EXPECT_EQ(b.line.szText.find("WGT"), std::string::npos) << b.line.szText;
  EXPECT_NE(b.line.szText.find("LEADTIME"), std::string::npos) << "other modifiers stay: " << b.line.szText;
  EXPECT_TRUE(a.bForecastPending);
  EXPECT_FALSE(Item(3).bForecastPending);
  EXPECT_EQ(Item(3).line.options.szEvents, "OTHER");
}

} // namespace
} // namespace vantrel::testing_support
