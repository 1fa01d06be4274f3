#include "app/document/document/command_predicates.h"

#include <gtest/gtest.h>

#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/item_document_fixture.h"

namespace vantrel::testing {
namespace {

// Main items: 0 top group (depth 1), 1 group under it (depth 2), 2 and 3 end items under 1
// (depth 3); two helper series. Last historic period: 12 x 2022 + 12 - holdout 2 = 24274.
class CommandPredicatesTest : public ItemDocumentTest {
 protected:
  static constexpr int kLastHistoric = 12 * 2022 + 12 - 2;

  std::unique_ptr<CScriptDoc> MakeTree() {
    auto doc = MakeItemDocument(4, 2);
    const int parents[] = {-1, 0, 1, 1};
    const int kinds[] = {kLineGroup, kLineGroup, kLineItem, kLineItem};
    for (int i = 0; i < 4; ++i) {
      main_->items[static_cast<std::size_t>(i)]->nParent = parents[i];
      main_->items[static_cast<std::size_t>(i)]->line.nKind = kinds[i];
    }
    for (auto& helper : helper_->items) helper->line.nKind = 2;
    doc->Calendar().periodsPerYear = 12;
    doc->Calendar().lastYear = 2022;
    doc->Calendar().lastPeriod = 12;
    doc->Calendar().Holdout = 2;
    doc->AssignProjectState(kStateDataRead);
    return doc;
  }
};

TEST_F(CommandPredicatesTest, CanModifyItemFollowsProjectRoleLockAndLevelLimit) {
  struct Case {
    const char* name;
    int collabType;
    int locked;
    int levelLimit;
    int discontinuedAt;     // of item 3; 0: not discontinued
    std::vector<bool> want; // indexes -1, 0, 1, 2, 3, 4 (a helper)
  };
  const Case cases[] = {
      {"ordinary project", 0, 0, 3, 0, {false, true, true, true, true, false}},
      {"ordinary project ignores the discontinue period",
       0,
       0,
       3,
       kLastHistoric,
       {false, true, true, true, true, false}},
      {"child project, not locked", 1, 0, 0, 0, {false, false, false, false, false, false}},
      {"locked forecasts", 0, 1, 0, 0, {false, false, false, false, false, false}},
      {"collaboration, level limit 3", 2, 0, 3, 0, {false, false, false, true, true, false}},
      {"collaboration, discontinued at the last historic period",
       2,
       0,
       3,
       kLastHistoric,
       {false, false, false, true, false, false}},
      {"collaboration, discontinued after it",
       2,
       0,
       3,
       kLastHistoric + 1,
       {false, false, false, true, true, false}},
  };
  for (const Case& c : cases) {
    auto doc = MakeTree();
    doc->ProjectSettings().ProjCollabType = c.collabType;
    doc->HierarchyEditing().RestoreForecastsLockedFlag(c.locked);
    doc->ProjectSettings().HierLevelLimit = c.levelLimit;
    if (c.discontinuedAt != 0) main_->discontinued[3] = c.discontinuedAt;
    for (int index = -1; index <= 4; ++index) {
      EXPECT_EQ(CanModifyItem(*doc, index), c.want[static_cast<std::size_t>(index + 1)])
          << c.name << ", " << index;
    }
    EXPECT_EQ(CanModifyProject(*doc), c.collabType != 1 && c.locked == 0) << c.name;
  }
}

TEST_F(CommandPredicatesTest, CanUseTimeFenceNeedsPendingForecasts) {
  struct Case {
    const char* name;
    int collabType;
    int state;
    int mode;
    bool pending;
    bool want;
  };
  const Case cases[] = {
      {"forecast-all mode", 0, kStateDataRead, 3, false, true},
      {"an item pending", 0, kStateForecastMade, 0, true, true},
      {"nothing pending", 0, kStateForecastMade, 2, false, false},
      {"before data are read", 0, kStateScriptDefined, 3, true, false},
      {"child project", 1, kStateForecastMade, 3, true, false},
      {"collaboration parent", 2, kStateForecastMade, 3, false, true},
  };
  for (const Case& c : cases) {
    auto doc = MakeTree();
    doc->ProjectSettings().ProjCollabType = c.collabType;
    doc->AssignProjectState(c.state);
    doc->RunState().RequestForecast(c.mode);
    main_->forecastPending = c.pending;
    EXPECT_EQ(CanUseTimeFence(*doc), c.want) << c.name;
  }
}

TEST_F(CommandPredicatesTest, LevelLimitHoldsForHelpersButNotForShallowOrInactiveItems) {
  auto doc = MakeTree();
  doc->ProjectSettings().HierLevelLimit = 3;
  main_->items[3]->nExclusion = 54;
  const std::vector<bool> want = {false, false, false, true, false, true, true, false}; // -1 .. 6
  for (int index = -1; index <= 6; ++index) {
    EXPECT_EQ(IsAtOrBelowLevelLimit(*doc, index), want[static_cast<std::size_t>(index + 1)]) << index;
  }
  // The index one past the main items counts as a helper even without helper series.
  auto bare = MakeItemDocument(2, 0);
  EXPECT_TRUE(IsAtOrBelowLevelLimit(*bare, 2));
  EXPECT_FALSE(IsAtOrBelowLevelLimit(*bare, 3));
}

TEST_F(CommandPredicatesTest, StatisticsAndActiveItemPredicates) {
  auto doc = MakeTree();
  doc->HierarchyEditing().LockForecasts();
  EXPECT_FALSE(CanShowStatistics(*doc));
  doc->Options().DisplayStatsAlways = 1;
  EXPECT_TRUE(CanShowStatistics(*doc));
  doc->ProjectSettings().ProjCollabType = 2; // a collaboration project also needs it unlocked
  EXPECT_FALSE(CanShowStatistics(*doc));

  EXPECT_FALSE(HasValidActiveMainItem(*doc));
  doc->AssignActiveIndex(4); // a helper
  EXPECT_FALSE(HasValidActiveMainItem(*doc));
  doc->AssignActiveIndex(2);
  EXPECT_TRUE(HasValidActiveMainItem(*doc));
  doc->ProjectSettings().AttributeMaps = {1, 0};
  EXPECT_FALSE(CanUseActiveItemAttributes(*doc)) << "no attribute values, not the default order";
  doc->ProjectSettings().AttributeMaps = {0, 1};
  EXPECT_TRUE(CanUseActiveItemAttributes(*doc));
}

TEST_F(CommandPredicatesTest, ChildProjectSetsCountOnlyInAProjectThatIsNotACollaborationProject) {
  auto doc = MakeTree();
  EXPECT_FALSE(doc->HasChildProjectSets()) << "no sets";
  doc->Collaboration().ChildSets().emplace_back();
  EXPECT_TRUE(doc->HasChildProjectSets());
  doc->ProjectSettings().ProjCollabType = 1;
  EXPECT_FALSE(doc->HasChildProjectSets()) << "a collaboration project keeps no child-project sets";
}

using ProgressTest = ItemDocumentTest;

TEST_F(ProgressTest, PositionNeverPassesTheRange) {
  auto doc = MakeItemDocument(0, 0);
  doc->BeginProgress(6, "Reading");
  doc->SetProgressPos(5);
  doc->StepProgress(2);
  EXPECT_EQ(doc->GetProgressState().position, 5);
  doc->SetProgressPos(7);
  EXPECT_EQ(doc->GetProgressState().position, 5);
  doc->StepProgress(1);
  EXPECT_EQ(doc->GetProgressState().position, 6);
  EXPECT_EQ(viewFrame_->progressPositions, (std::vector<int>{5, 6}));
}

TEST_F(ProgressTest, ZeroStepsChangeOnlyTheTextAndStateRestores) {
  auto doc = MakeItemDocument(0, 0);
  doc->BeginProgress(10, "Outer");
  doc->SetProgressPos(4);
  const CScriptDoc::ProgressState saved = doc->GetProgressState();
  doc->BeginProgressWithString(0, 0);
  EXPECT_EQ(doc->StatusProgress().Steps(), 10);
  EXPECT_EQ(viewFrame_->texts.back(), "Processing\u2026");
  doc->BeginProgress(3, "Inner");
  doc->EndProgress();
  EXPECT_EQ(doc->StatusProgress().Steps(), 0);
  EXPECT_EQ(viewFrame_->texts.back(), platform::GetResourceString(platform::kIdsReady));
  doc->RestoreProgressState(saved);
  const CScriptDoc::ProgressState restored = doc->GetProgressState();
  EXPECT_EQ(restored.position, 4);
  EXPECT_EQ(restored.range, 10);
  EXPECT_EQ(restored.text, "Outer");
}

TEST_F(ProgressTest, QuietDocumentTouchesNothing) {
  auto doc = MakeItemDocument(0, 0);
  doc->SetQuiet(true);
  doc->BeginProgress(5, "Hidden");
  doc->StepProgress(1);
  doc->SetStatusText("x");
  doc->EndProgress();
  EXPECT_TRUE(viewFrame_->texts.empty());
  EXPECT_TRUE(viewFrame_->progressBars.empty());
  EXPECT_EQ(doc->GetProgressState().position, 0);
}

} // namespace
} // namespace vantrel::testing
