/*
 * Checks the decisions taken after an options edit by comparing two copies of _inivalex, one kept
 * and one edited. CompareOptionWatchers sorts the differences into six flags, and
 * DecideOptionsFollowUps joins the same two copies with a few facts about the project to choose
 * the follow-up, the reread, the reforecast and the warning. RollBackFailedReread goes the other
 * way and puts the kept copy back. The tests work on plain values without a document, and each
 * table row starts from fresh defaults, so rows cannot influence one another.
 */
#include "app/document/options/options_decisions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace vantrel {
namespace {

struct WatcherCase {
  std::string name;
  // Must set a value that differs from the default, or the case compares two equal copies.
  std::function<void(_inivalex&)> edit;
  OptionsWatcherChanges expected;
};

TEST(OptionsDecisions, EachWatcherSeesOnlyItsFields) {
  // The expected flags are positional: fileGroup, data, forecast, overrides, zeroDemand, integer.
  // The zero demand row sets the second, third and fifth, so one field can trip several watchers.
  // The last row is a real change that none of them reports.
  const std::vector<WatcherCase> cases = {
      {"file group", [](_inivalex& o) { o.InclFileGrp = 1; }, {true, false, false, false, false, false}},
      {"decimal char", [](_inivalex& o) { o.DecimalChar = ','; }, {false, true, false, false, false, false}},
      {"horizon", [](_inivalex& o) { o.Horizon = 18; }, {false, false, true, false, false, false}},
      {"sigma",
       [](_inivalex& o) { o.Outliers.SigmaThreshold = 3.5; },
       {false, false, true, false, false, false}},
      {"override rows", [](_inivalex& o) { o.OverrideRows = 5; }, {false, false, false, true, false, false}},
      {"zero demand",
       [](_inivalex& o) { o.ZeroDemandThreshold = 6; },
       {false, true, true, false, true, false}},
      {"integer", [](_inivalex& o) { o.IntFCSeedYrs = 2; }, {false, false, false, false, false, true}},
      {"pareto level", [](_inivalex& o) { o.ParetoLevel = 2; }, {false, false, false, false, false, false}},
  };
  for (const auto& c : cases) {
    _inivalex kept;
    _inivalex edited = kept;
    c.edit(edited);
    const auto w = CompareOptionWatchers(kept, edited);
    EXPECT_EQ(w.fileGroup, c.expected.fileGroup) << c.name;
    EXPECT_EQ(w.data, c.expected.data) << c.name;
    EXPECT_EQ(w.forecast, c.expected.forecast) << c.name;
    EXPECT_EQ(w.overrides, c.expected.overrides) << c.name;
    EXPECT_EQ(w.zeroDemand, c.expected.zeroDemand) << c.name;
    EXPECT_EQ(w.integer, c.expected.integer) << c.name;
  }
}

TEST(OptionsDecisions, WatchersCompareBytesSoAnUnchangedNanIsNoChange) {
  _inivalex kept;
  // NaN is unequal to itself, so comparing this field with == would report a forecast change
  // although nobody touched it. The copy below carries the same bytes.
  kept.Outliers.SigmaThreshold = std::nan("");
  const _inivalex edited = kept;
  EXPECT_FALSE(CompareOptionWatchers(kept, edited).forecast);
}

struct FollowUpCase {
  std::string name;
  std::function<void(_inivalex&)> edit;
  OptionsDecisionContext context;
  OptionsFollowUp followUp;
  bool reread;
  bool reforecast;
  bool warn;
};

// The common starting point: state 3, where a forecast exists. The contexts below change one field
// each, so a different outcome can be traced to that field.
OptionsDecisionContext Forecasted() {
  OptionsDecisionContext c;
  c.projectState = 3;
  c.dataRead = true;
  c.hasProjectSources = true;
  return c;
}

TEST(OptionsDecisions, FollowUpsOfTypicalChanges) {
  OptionsDecisionContext readOnly = Forecasted();
  // State 2 means that data is read but not yet forecast; it has nothing to do with write
  // protection. The same horizon edit still asks for a reforecast, but without a warning.
  readOnly.projectState = 2;
  OptionsDecisionContext locked = Forecasted();
  locked.forecastsLocked = true;
  OptionsDecisionContext child = Forecasted();
  child.collaborationType = 1;
  OptionsDecisionContext folder = Forecasted();
  folder.folderChanged = true;
  const auto none = [](_inivalex&) {};
  // The values after the context are followUp, reread, reforecast and warn. In the locked and
  // child rows the flags stay true while followUp is ViewsOnly or NoFollowUp, so the flags alone
  // do not tell what is to be done. The pareto row is Apply although no watcher reports that
  // field: Unchanged needs equal options and an unchanged folder.
  const std::vector<FollowUpCase> cases = {
      {"nothing", none, Forecasted(), OptionsFollowUp::Unchanged, false, false, false},
      {"pareto only", [](_inivalex& o) { o.ParetoLevel = 2; }, Forecasted(), OptionsFollowUp::Apply, false,
       false, false},
      {"horizon with forecast", [](_inivalex& o) { o.Horizon = 24; }, Forecasted(), OptionsFollowUp::Apply,
       false, true, true},
      {"horizon before forecast", [](_inivalex& o) { o.Horizon = 24; }, readOnly, OptionsFollowUp::Apply,
       false, true, false},
      {"decimal char", [](_inivalex& o) { o.DecimalChar = ','; }, Forecasted(), OptionsFollowUp::Apply, true,
       true, true},
      {"folder only", none, folder, OptionsFollowUp::Apply, true, true, true},
      {"file group", [](_inivalex& o) { o.InclFileGrp = 1; }, Forecasted(), OptionsFollowUp::ResetHierarchy,
       false, false, false},
      {"locked", [](_inivalex& o) { o.Horizon = 24; }, locked, OptionsFollowUp::ViewsOnly, false, true, true},
      {"child unlocked", [](_inivalex& o) { o.Horizon = 24; }, child, OptionsFollowUp::NoFollowUp, false,
       true, true},
      {"mapping mode", [](_inivalex& o) { o.ProdMappingMode = 1; }, Forecasted(), OptionsFollowUp::Apply,
       false, true, true},
  };
  for (const auto& c : cases) {
    _inivalex kept;
    _inivalex edited = kept;
    c.edit(edited);
    const auto d = DecideOptionsFollowUps(kept, edited, c.context);
    EXPECT_EQ(d.followUp, c.followUp) << c.name;
    EXPECT_EQ(d.reread, c.reread) << c.name;
    EXPECT_EQ(d.reforecast, c.reforecast) << c.name;
    EXPECT_EQ(d.warnBeforeApplying, c.warn) << c.name;
  }
}

TEST(OptionsDecisions, SideDecisions) {
  _inivalex kept;
  // Set before the copy is made, so that the data mode is not itself a difference in the first
  // decision.
  kept.DataMode = 5;
  _inivalex edited = kept;
  // Several edits at once show that the side decisions do not shut one another out.
  edited.Missing = 2;
  edited.OverrideMode83 = 1;
  edited.IntFCRoundLogic = 1;
  edited.ParetoLevel = 1;
  edited.PrefHierLevel = 2;
  auto d = DecideOptionsFollowUps(kept, edited, Forecasted());
  EXPECT_TRUE(d.convertOverrides);
  EXPECT_TRUE(d.showOverrideView);
  EXPECT_TRUE(d.recomputeIntegers);
  EXPECT_TRUE(d.refreshPareto);
  EXPECT_TRUE(d.preferredLevelChanged);
  EXPECT_FALSE(d.closeInputConnection) << "database data mode 5 keeps its input connection";
  // Nothing else changes between the two decisions, so moving from mode 5 to 1 is what closes the
  // connection.
  edited.DataMode = 1;
  EXPECT_TRUE(DecideOptionsFollowUps(kept, edited, Forecasted()).closeInputConnection);

  // A zero-demand threshold hides items from the navigator unless it shows discontinued ones.
  _inivalex zero = kept;
  zero.ZeroDemandThreshold = 4;
  zero.InclDiscItemsNav = 1;
  OptionsDecisionContext dataOnly = Forecasted();
  dataOnly.projectState = 2;
  EXPECT_FALSE(DecideOptionsFollowUps(kept, zero, dataOnly).rebuildNavigator);
  // With a forecast the same edit rebuilds the navigator even though discontinued items are shown.
  // Only state 2 together with InclDiscItemsNav = 1 goes without.
  EXPECT_TRUE(DecideOptionsFollowUps(kept, zero, Forecasted()).rebuildNavigator);
  zero.InclDiscItemsNav = 0;
  EXPECT_TRUE(DecideOptionsFollowUps(kept, zero, dataOnly).rebuildNavigator);

  // The file group change: back to state 1 with sources, else 0.
  _inivalex grouped = kept;
  grouped.InclFileGrp = 1;
  OptionsDecisionContext noSources = Forecasted();
  noSources.hasProjectSources = false;
  EXPECT_EQ(DecideOptionsFollowUps(kept, grouped, Forecasted()).stateAfterReset, 1);
  EXPECT_EQ(DecideOptionsFollowUps(kept, grouped, noSources).stateAfterReset, 0);
}

TEST(OptionsDecisions, FailedRereadRestoresTheKeptOptions) {
  _inivalex kept;
  kept.DecimalChar = '.';
  _inivalex options = kept;
  options.DecimalChar = ',';
  // The kept copy is the source and the second argument is overwritten.
  EXPECT_EQ(RollBackFailedReread(kept, options), 1);
  EXPECT_TRUE(options == kept);
}

} // namespace
} // namespace vantrel
