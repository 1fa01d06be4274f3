// What Read Data leaves in the document: every own period label reads back as its period
// whichever way the labels changed, and the side records of the two kinds stay apart.
#include "app/document/document/state/document_read_state.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(DocumentReadStateTest, EveryOwnLabelReadsBackAsItsPeriodTheLaterOfTwoWinning) {
  DocumentReadState state;
  state.ReplaceDateLabels({{10, "Spring"}, {11, "Summer"}, {14, "Spring"}});
  EXPECT_EQ(state.FindLabelPeriod("Spring"), 14) << "of two periods with one label the later wins";
  EXPECT_EQ(state.FindLabelPeriod("Summer"), 11);

  // A period's new label replaces its old one, which then names the other period only.
  state.AddDateLabels({{14, "Autumn"}, {20, "Winter"}});
  EXPECT_EQ(state.FindLabelPeriod("Spring"), 10);
  EXPECT_EQ(state.FindLabelPeriod("Autumn"), 14);
  EXPECT_EQ(state.FindLabelPeriod("Winter"), 20);
  ASSERT_NE(state.FindDateLabel(14), nullptr);
  EXPECT_EQ(*state.FindDateLabel(14), "Autumn");
  EXPECT_EQ(state.FindDateLabel(12), nullptr);

  state.ReplaceDateLabels({{11, "Summer"}});
  EXPECT_EQ(state.FindLabelPeriod("Spring"), std::nullopt) << "a replaced label reads back no more";
  EXPECT_EQ(state.LabelPeriods(), (std::map<std::string, int>{{"Summer", 11}}));

  state.ClearDateLabels();
  EXPECT_TRUE(state.DateLabels().empty());
  EXPECT_EQ(state.FindLabelPeriod("Summer"), std::nullopt);
}

TEST(DocumentReadStateTest, HeldBackAndReservedRecordsOfOneKindLeaveTheOtherKindsAlone) {
  const app::InputRecordMap records{{{"A", "PRICE"}, InputItemRecord{}}};
  DocumentReadState state;
  state.HoldBackRecords(SideRecordKind::kExternal, records);
  state.ReserveRecords(SideRecordKind::kExplanatory, records);
  EXPECT_TRUE(state.HeldBackRecords(SideRecordKind::kExplanatory).empty());
  EXPECT_FALSE(state.HasReservedRecords(SideRecordKind::kExternal));

  state.DropHeldBackRecords(SideRecordKind::kExplanatory);
  EXPECT_EQ(state.HeldBackRecords(SideRecordKind::kExternal).size(), 1u);
  EXPECT_EQ(state.TakeReservedRecords(SideRecordKind::kExplanatory).size(), 1u);
  EXPECT_FALSE(state.HasReservedRecords(SideRecordKind::kExplanatory)) << "taken records are kept no longer";
}

TEST(DocumentReadStateTest, TheReadsLevelNamesNameTheInputLevelsOnceTheTreeIsInInputOrder) {
  DocumentReadState state;
  state.NameLevelsAsRead({"Region", "Product"});
  EXPECT_EQ(state.AttributeColumns(), state.LevelNames());
  EXPECT_TRUE(state.InputLevelNames().empty());
  state.KeepLevelNamesAsInputLevels();
  EXPECT_EQ(state.InputLevelNames(), (std::vector<std::string>{"Region", "Product"}));

  DocumentReadState reopened;
  reopened.RestoreLevelNames({"Market", "Item"});
  EXPECT_EQ(reopened.LevelNames(), reopened.InputLevelNames());
  reopened.CopyLevelNamesFrom(state);
  EXPECT_EQ(reopened.LevelNames(), state.LevelNames());
  EXPECT_TRUE(reopened.AttributeColumns().empty()) << "the attribute columns are the read's own";
}

} // namespace
} // namespace vantrel
