// The layout test between two layouts: which fields count, which do not, and that it reads
// the left layout's sets; and a stored place scaled to another window area and held in it.
#include "app/commands/layouts/layout_match.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/commands/layouts/layout_commands.h"

namespace vantrel {
namespace {

// A layout that keeps the forecast report's and graph 1's settings and shows both, the
// report at (10, 20, 400, 300).
CBookmark Kept() {
  // The first three tests start from the layout built here, change a copy of it and ask
  // LayoutsMatch whether the pair still matches. One walks a table of single changes to the
  // right-hand layout; the next two also vary the left one, whose switches and sets decide which
  // fields are compared. The last test uses bare layouts that carry at most a window area and
  // checks ScaledPlacementInArea. Layouts are built anew for each check or test, so no result
  // depends on an earlier one.
  CBookmark layout;
  layout.name = "Plan A";
  layout.description = "weekly";
  layout.Hierarchy = "0-1-2";
  layout.Units = "Units";
  layout.Decimals = 2;
  layout.MainFrmWidth = 1000;
  layout.MainFrmHeight = 600;
  layout.BookmarkId = 7;
  layout.UseHotList = 1;
  layout.hotListItems = {3, 4};
  // The switch and the value go together: activeItem is compared because this is 1.
  layout.UseSelItem = 1;
  layout.activeItem = {"R1", "C1"};
  layout.openViews = {kViewKindForecastReport, 1};
  // View 1 is graph 1, whose options sit in graphs[0]. The table relies on that offset: a change
  // to graphs[0] counts, one to graphs[1] does not.
  layout.settingsViews = {kViewKindForecastReport, 1};
  WindowPlacement place;
  place.showCmd = 1;
  place.left = 10;
  place.top = 20;
  place.right = 400;
  place.bottom = 300;
  layout.views[kViewKindForecastReport].open = true;
  // Only this record gets a place. The table's place cases dereference views[0].placement, so they
  // need it set here and the report's kind to be 0.
  layout.views[kViewKindForecastReport].placement = place;
  layout.views[1].open = true;
  return layout;
}

// One row of the table: a change to the right-hand layout and the result expected for it. The text
// names the row in a failure, through SCOPED_TRACE.
struct MatchCase {
  const char* change;
  std::function<void(CBookmark&)> apply; // changes the right-hand layout
  bool matches;
};

TEST(LayoutMatchTest, TheLayoutTestComparesWhatALayoutKeepsAndNothingElse) {
  // The rows that expect true matter as much as the others: they pin what the match ignores, such
  // as a place's show command, while its left edge counts. The last row adds a record for view 9
  // that is not even open, and that alone breaks the match.
  const std::vector<MatchCase> cases = {
      {"nothing", [](CBookmark&) {}, true},
      {"the name", [](CBookmark& b) { b.name = "plan a"; }, false},
      {"the hierarchy order", [](CBookmark& b) { b.Hierarchy = "1-0-2"; }, false},
      {"the units", [](CBookmark& b) { b.Units = "Cases"; }, false},
      {"the description", [](CBookmark& b) { b.description = "monthly"; }, false},
      {"the decimals", [](CBookmark& b) { b.Decimals = 3; }, false},
      {"the area's width", [](CBookmark& b) { b.MainFrmWidth = 1200; }, false},
      {"the database's number", [](CBookmark& b) { b.BookmarkId = 8; }, false},
      {"the hot list",
       [](CBookmark& b) {
         // The same two items in the other order: {3, 4} against {4, 3} is a difference.
         b.hotListItems = {4, 3};
       },
       false},
      {"the navigator's width", [](CBookmark& b) { b.NavigatorWidth = 300; }, true},
      {"the hot list's height", [](CBookmark& b) { b.HotListHeight = 90; }, true},
      {"the navigator layout",
       [](CBookmark& b) {
         // The items and their switch both change here, and neither counts.
         b.navigatorItems = {1, 2};
         b.UseNavLayout = 0;
       },
       true},
      {"whether the hierarchy goes along", [](CBookmark& b) { b.ProjState = 1; }, true},
      {"the selected item", [](CBookmark& b) { b.activeItem = {"R2"}; }, false},
      {"the kept report's options", [](CBookmark& b) { b.options.ReportSettings.ForecastDetail = 9; }, false},
      {"the kept graph's options", [](CBookmark& b) { b.graphs[0].items = {5}; }, false},
      {"options of a view not kept", [](CBookmark& b) { b.options.OutlierStats = 4; }, true},
      {"a graph not kept", [](CBookmark& b) { b.graphs[1].items = {5}; }, true},
      {"the open views", [](CBookmark& b) { b.openViews.insert(3); }, false},
      {"the kept views", [](CBookmark& b) { b.settingsViews.erase(1); }, false},
      {"a place's show command", [](CBookmark& b) { b.views[0].placement->showCmd = 3; }, true},
      {"a place's left edge", [](CBookmark& b) { b.views[0].placement->left = 11; }, false},
      {"a place that is gone", [](CBookmark& b) { b.views[0].placement.reset(); }, false},
      {"a view's columns", [](CBookmark& b) { b.views[0].columns[2].sortTime = 5; }, false},
      {"a view's descriptions switch", [](CBookmark& b) { b.views[0].inclDesc = 0; }, false},
      {"a view's update hint", [](CBookmark& b) { b.views[1].pendingHint = 2; }, false},
      {"a view's working rows", [](CBookmark& b) { b.views[0].rowItems[3] = 4; }, true},
      {"a record more", [](CBookmark& b) { b.views[9].open = false; }, false},
  };
  for (const MatchCase& check : cases) {
    SCOPED_TRACE(check.change);
    CBookmark right = Kept();
    check.apply(right);
    EXPECT_EQ(LayoutsMatch(Kept(), right), check.matches);
  }
}

TEST(LayoutMatchTest, TheTestReadsTheLeftLayoutsSwitchesAndSets) {
  // The selected item counts only when the left layout keeps it.
  CBookmark left = Kept();
  left.UseSelItem = 0;
  CBookmark right = Kept();
  // Off on both sides, so the switch itself is equal and only activeItem differs between left and
  // right.
  right.UseSelItem = 0;
  right.activeItem = {"R2"};
  EXPECT_TRUE(LayoutsMatch(left, right));
  EXPECT_FALSE(LayoutsMatch(Kept(), right)) << "the left layout keeps its selected item";
  // The product mapping report's settings count while the left layout shows it.
  CBookmark mapping = Kept();
  // View 23 goes into openViews but not into settingsViews: showing the report is enough to bring
  // its settings into the comparison.
  mapping.openViews.insert(23);
  CBookmark changed = mapping;
  changed.ProductMappingSettings.InclVol = 4;
  EXPECT_FALSE(LayoutsMatch(mapping, changed));
  // The same change to InclVol goes unnoticed when view 23 is open on neither side.
  EXPECT_TRUE(LayoutsMatch(Kept(), [] {
    CBookmark other = Kept();
    other.ProductMappingSettings.InclVol = 4;
    return other;
  }()));
}

TEST(LayoutMatchTest, ALayoutKeepingNoSettingsMatchesWhateverSettingsItHolds) {
  CBookmark left = Kept();
  left.settingsViews.clear();
  // Copied after the clear, so both sets are empty and the three changes below are the only
  // differences.
  CBookmark right = left;
  right.options.ReportSettings.ForecastDetail = 9;
  right.graphs[0].options.GraphTitle = "other";
  right.exceptions[0].ExceptionsType = 3;
  EXPECT_TRUE(LayoutsMatch(left, right));
  // The sets are compared in their own right: {} against {7} differs although the left layout
  // keeps no settings.
  right.settingsViews.insert(7);
  EXPECT_FALSE(LayoutsMatch(left, right)) << "the kept sets still differ";
}

TEST(LayoutMatchTest, AStoredPlaceIsScaledToTheAreaAndHeldInsideIt) {
  CBookmark layout;
  layout.MainFrmWidth = 1000;
  layout.MainFrmHeight = 600;
  WindowPlacement place;
  place.right = 500;
  place.bottom = 300;
  // Each edge scales by the ratio of the areas in its direction: 500 x 2000 / 1000 = 1000 and 300
  // x 1200 / 600 = 600.
  const WindowPlacement scaled = ScaledPlacementInArea(place, layout, {2000, 1200});
  EXPECT_EQ(scaled.left, 0);
  EXPECT_EQ(scaled.top, 0);
  EXPECT_EQ(scaled.right, 1000);
  EXPECT_EQ(scaled.bottom, 600);
  // 333 x 667 / 1,000 = 222.1, rounded.
  place.left = 333;
  EXPECT_EQ(ScaledPlacementInArea(place, layout, {667, 400}).left, 222);

  // Without the area it was taken in, a place from a screen 5,000 pixels wide, with negative
  // or inverted edges, is held inside the area and never turned inside out.
  const CBookmark unknown;
  struct Case {
    WindowPlacement stored;
    int left, top, right, bottom;
  };
  const auto rect = [](int l, int t, int r, int b) {
    WindowPlacement p;
    p.left = l;
    p.top = t;
    p.right = r;
    p.bottom = b;
    return p;
  };
  // In an area of 800 x 600, 4200 and 4900 both stop at 800, which leaves no width. -300 and -50
  // rise to 0. The inverted right edge 50 is raised to the left edge 100, and the bottom 20 to the
  // top 100. 5000 and 4000 are cut to 800 and 600.
  for (const Case& c : std::vector<Case>{{rect(4200, 100, 4900, 400), 800, 100, 800, 400},
                                         {rect(-300, -50, 200, 100), 0, 0, 200, 100},
                                         {rect(100, 100, 50, 20), 100, 100, 100, 100},
                                         {rect(10, 20, 5000, 4000), 10, 20, 800, 600}}) {
    const WindowPlacement held = ScaledPlacementInArea(c.stored, unknown, {800, 600});
    EXPECT_EQ(held.left, c.left);
    EXPECT_EQ(held.top, c.top);
    EXPECT_EQ(held.right, c.right);
    EXPECT_EQ(held.bottom, c.bottom);
  }
}

} // namespace
} // namespace vantrel
