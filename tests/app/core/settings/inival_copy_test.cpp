// Copies of the options record share nothing; assignment through the base part copies only
// the base fields.
#include <gtest/gtest.h>

#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

// A record with something in every kind of storage: texts, sets, maps, vectors, sub-records.
_inivalex FilledRecord() {
  // Begins as a new record, so whatever is not set below keeps its constructor value.
  // GraphPanes[0].GraphType stays 1, which the assignment test reads back.
  _inivalex options;
  options.Horizon = 18;
  options.Upper = 95.0;
  options.ForecastPrefix = "!";
  options.DataDirectory = "/data/in";
  options.ReservedIntSet = {1, 2};
  options.ReservedList1 = {"a"};
  options.OverrideLabels = {{0, "Sales"}, {1, "Marketing"}};
  options.Exceptions.ExceptVsHist = {"Forecast"};
  options.Exceptions.ExceptPOFC = {{1, 2}};
  options.BatchJob.Title = "Nightly";
  options.BatchJob.ReservedSet = {"x"};
  options.GraphPanes[2].GraphTitle = "Pane two";
  options.ReportSettings.ColsForecast = 10;
  options.Pareto.ParetoAListPercent = 20;
  options.Outliers.MaxIterations = 4;
  // Each call returns a separate record with the same contents, so a second call can serve as the
  // unspoilt reference after a test has edited a copy.
  return options;
}

TEST(OptionsRecordCopy, CopyEqualsSourceAndSharesNothing) {
  const _inivalex source = FilledRecord();
  _inivalex copy = source;
  // Has to come before the edits below, which make the two records differ.
  EXPECT_TRUE(copy == source);

  // The edits work in place, by appending, inserting, overwriting and clearing, because storage
  // shared between the two records would then show the change in source as well.
  copy.ForecastPrefix += "x";
  copy.ReservedIntSet.insert(9);
  copy.ReservedList1.push_back("b");
  copy.OverrideLabels[0] = "Finance";
  copy.Exceptions.ExceptVsHist.insert("Baseline");
  copy.Exceptions.ExceptPOFC[1] = 3;
  copy.BatchJob.Title = "Weekly";
  copy.BatchJob.ReservedSet.clear();
  copy.GraphPanes[2].GraphTitle = "Other";

  const _inivalex untouched = FilledRecord();
  EXPECT_EQ(source.ForecastPrefix, "!");
  EXPECT_EQ(source.ReservedIntSet, untouched.ReservedIntSet);
  EXPECT_EQ(source.ReservedList1, untouched.ReservedList1);
  EXPECT_EQ(source.OverrideLabels, untouched.OverrideLabels);
  EXPECT_EQ(source.Exceptions.ExceptVsHist, untouched.Exceptions.ExceptVsHist);
  EXPECT_EQ(source.Exceptions.ExceptPOFC, untouched.Exceptions.ExceptPOFC);
  // Title and ReservedSet are outside the record's comparison, so the final equality check could
  // not reveal a change in them.
  EXPECT_EQ(source.BatchJob.Title, "Nightly");
  EXPECT_EQ(source.BatchJob.ReservedSet, untouched.BatchJob.ReservedSet);
  EXPECT_EQ(source.GraphPanes[2].GraphTitle, "Pane two");
  EXPECT_TRUE(source == untouched);
}

// Equality cannot vouch for Password, ParetoByDistAttr or ColsReorderPoint, since it skips them;
// each is read back by name.
TEST(OptionsRecordCopy, AssignmentCopiesTheWholeRecordIncludingUncomparedFields) {
  _inivalex source = FilledRecord();
  source.BatchJob.Password = "secret";
  source.Pareto.ParetoByDistAttr = 3;
  source.ReportSettings.ColsReorderPoint = 10;
  _inivalex target;
  target = source;
  EXPECT_TRUE(target == source);
  EXPECT_EQ(target.BatchJob.Password, "secret");
  EXPECT_EQ(target.Pareto.ParetoByDistAttr, 3);
  EXPECT_EQ(target.ReportSettings.ColsReorderPoint, 10);
  EXPECT_EQ(target.GraphPanes[0].GraphType, 1);
}

TEST(OptionsRecordCopy, BaseAssignmentChangesOnlyTheBasePart) {
  const _inivalex source = FilledRecord();
  _inivalex target;
  target.ForecastPrefix = "#";
  target.OverrideLabels = {{5, "Kept"}};
  target.BatchJob.Title = "Kept";
  target.GraphPanes[1].GraphTitle = "Kept";
  target.Exceptions.ExceptVsHist = {"Kept"};

  // The cast selects the base part's assignment, and source is taken as its base part too. Without
  // the cast the whole record would be copied and every "Kept" text lost.
  static_cast<_inival&>(target) = source;

  EXPECT_EQ(target.Horizon, 18);
  EXPECT_EQ(target.Upper, 95.0);
  EXPECT_EQ(target.ForecastPrefix, "#");
  EXPECT_EQ(target.OverrideLabels.at(5), "Kept");
  EXPECT_EQ(target.BatchJob.Title, "Kept");
  EXPECT_EQ(target.GraphPanes[1].GraphTitle, "Kept");
  EXPECT_EQ(target.Exceptions.ExceptVsHist.count("Kept"), 1u);
  EXPECT_TRUE(static_cast<const _inival&>(target) == source);
  // The base parts now match, but ForecastPrefix is still "#" against "!".
  EXPECT_FALSE(target == source);
}

TEST(OptionsRecordCopy, RemovingAnOverrideRowMovesTheLaterLabelsDown) {
  _inivalex options;
  options.OverrideLabels = {{0, "Sales"}, {1, "Marketing"}, {2, "Finance"}, {4, "Ops"}};
  // Label 1 goes, 2 becomes 1 and 4 becomes 3; the gap before "Ops" remains.
  options.RemoveOverrideRowLabel(1);
  const std::map<int, std::string> expected = {{0, "Sales"}, {1, "Finance"}, {3, "Ops"}};
  EXPECT_EQ(options.OverrideLabels, expected);
  // A row without a label still closes the gap.
  options.RemoveOverrideRowLabel(2);
  const std::map<int, std::string> closed = {{0, "Sales"}, {1, "Finance"}, {2, "Ops"}};
  EXPECT_EQ(options.OverrideLabels, closed);
}

TEST(Colour, PacksRedLowThenGreenThenBlue) {
  // RGB(212, 175, 55): 0xD4 | 0xAF << 8 | 0x37 << 16.
  constexpr Colour gold = MakeColour(212, 175, 55);
  // The three values differ, so a swapped order shows: with red and blue exchanged the result
  // would be 0x00D4AF37.
  EXPECT_EQ(gold, 0x0037AFD4u);
  EXPECT_EQ(ColourRed(gold), 212);
  EXPECT_EQ(ColourGreen(gold), 175);
  EXPECT_EQ(ColourBlue(gold), 55);
}

} // namespace
} // namespace vantrel
