// The Group Level switches on the fixture project (North: A, B; South: C): TOPDOWN and CALL
// exclude each other on the group, the marks follow the flags or, while the compare-forecasts
// bar is shown, its text, and the bar's text takes or loses the keyword whatever its case.
#include "app/document/editing/group_flags.h"

#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "tests/app/document/imports/side_data/input_data_fixture.h"

namespace vantrel::testing {
namespace {

TEST(GroupFlagTextTest, TheKeywordIsAppendedOrItsFirstOccurrenceRemoved) {
  struct Case {
    const char* text;
    const char* toggled;
  };
  const Case cases[] = {
      {"", "\\TOPDOWN"},
      {"   ", "\\TOPDOWN"},
      {"\\EXSM", "\\EXSM \\TOPDOWN"},
      {" \\EXSM  ", "\\EXSM \\TOPDOWN"},
      {"\\TOPDOWN", ""},
      {"\\EXSM \\topdown", "\\EXSM"},
      {"\\TopDown \\EXSM", "\\EXSM"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ToggleModifierInText(c.text, "TOPDOWN"), c.toggled) << '"' << c.text << '"';
  EXPECT_EQ(ToggleModifierInText(ToggleModifierInText("\\EXSM", "INDEXES"), "INDEXES"), "\\EXSM")
      << "twice: as before";
}

class GroupFlagsTest : public InputDataTest {
 protected:
  void SetUp() override {
    doc_ = MakeProject();
    doc_->Options().SkipDeadSKUs = 1;
    north_ = 0;
    ASSERT_EQ(doc_->GetItem(north_)->line.szName, "North");
    doc_->AssignActiveIndex(north_);
  }
  const CItem& North() const { return *doc_->GetItem(north_); }

  std::unique_ptr<CScriptDoc> doc_;
  int north_ = -1;
};

TEST_F(GroupFlagsTest, TopDownAndCustomAllocationExcludeEachOther) {
  ASSERT_TRUE(ToggleGroupFlag(*doc_, GroupFlag::Call));
  EXPECT_TRUE(North().line.bCall);
  ASSERT_TRUE(ToggleGroupFlag(*doc_, GroupFlag::TopDown));
  EXPECT_TRUE(North().line.bTopDown);
  EXPECT_FALSE(North().line.bCall) << "TOPDOWN clears CALL";
  EXPECT_TRUE(North().bForecastPending);
  ASSERT_TRUE(ToggleGroupFlag(*doc_, GroupFlag::Indexes));
  EXPECT_TRUE(North().line.bIndexes);
  EXPECT_TRUE(North().line.bTopDown) << "INDEXES leaves TOPDOWN alone";
  ASSERT_TRUE(ToggleGroupFlag(*doc_, GroupFlag::Call));
  EXPECT_TRUE(North().line.bCall);
  EXPECT_FALSE(North().line.bTopDown) << "CALL clears TOPDOWN";
  ASSERT_TRUE(ToggleGroupFlag(*doc_, GroupFlag::Call));
  EXPECT_FALSE(North().line.bCall);
  doc_->AssignActiveIndex(-1);
  EXPECT_FALSE(ToggleGroupFlag(*doc_, GroupFlag::TopDown)) << "no active item";
}

TEST_F(GroupFlagsTest, TheMarksFollowTheGroupOrTheBarsText) {
  GroupFlagState state = OnUpdateGroupFlag(*doc_, GroupFlag::TopDown, nullptr);
  EXPECT_TRUE(state.enabled) << state.reason;
  EXPECT_FALSE(state.checked);
  ASSERT_TRUE(ToggleGroupFlag(*doc_, GroupFlag::TopDown));
  EXPECT_TRUE(OnUpdateGroupFlag(*doc_, GroupFlag::TopDown, nullptr).checked);

  doc_->Options().SkipDeadSKUs = 0;
  state = OnUpdateGroupFlag(*doc_, GroupFlag::TopDown, nullptr);
  EXPECT_FALSE(state.enabled);
  EXPECT_FALSE(state.reason.empty());
  doc_->Options().SkipDeadSKUs = 1;
  doc_->AssignActiveIndex(1); // A, an end item
  EXPECT_FALSE(OnUpdateGroupFlag(*doc_, GroupFlag::TopDown, nullptr).enabled);
  doc_->AssignActiveIndex(north_);

  // The bar's text decides while it is shown.
  const std::string bar = "\\EXSM \\indexes";
  state = OnUpdateGroupFlag(*doc_, GroupFlag::TopDown, &bar);
  EXPECT_TRUE(state.enabled);
  EXPECT_FALSE(state.checked) << "the text holds no TOPDOWN, whatever the item has";
  state = OnUpdateGroupFlag(*doc_, GroupFlag::Indexes, &bar);
  EXPECT_FALSE(state.enabled) << "Indexes only shows the text's mark";
  EXPECT_TRUE(state.checked);
  EXPECT_FALSE(OnUpdateGroupFlag(*doc_, GroupFlag::Call, &bar).enabled);

  doc_->ProjectSettings().ProjCollabType = 1;
  state = OnUpdateGroupFlag(*doc_, GroupFlag::TopDown, nullptr);
  EXPECT_FALSE(state.enabled);
  EXPECT_FALSE(state.checked);
}

TEST_F(GroupFlagsTest, CustomAllocationNeedsTheMembersAllocationTotal) {
  // The fixture's members carry no CALL attribute: no total to allocate by.
  const GroupFlagState state = OnUpdateGroupFlag(*doc_, GroupFlag::Call, nullptr);
  EXPECT_FALSE(state.enabled);
  EXPECT_FALSE(state.reason.empty());
  for (const int member : {1, 2}) {
    doc_->GetItem(member)->dWeight = 2.0;
    doc_->GetItem(member)->bWeightFlagB = false; // the value was read
  }
  EXPECT_TRUE(OnUpdateGroupFlag(*doc_, GroupFlag::Call, nullptr).enabled);
}

} // namespace
} // namespace vantrel::testing
