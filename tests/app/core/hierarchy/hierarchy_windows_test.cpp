// Discontinuation and period-window queries. Project: monthly, last historic period 2024/6,
// so F = 2024 x 12 + 6 = 24294 without holdout; every item has history 2020/1 .. 2024/6.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "app/core/items/item_queries.h"
#include "app/core/series/variable.h"
#include "tests/app/core/hierarchy/hierarchy_test_support.h"

namespace vantrel::testing_support {
namespace {

// Periods are numbered year x 12 + month, so the first forecast period is kF + 1 = 24295. History
// value k belongs to period 24241 + k, which puts index 53 at kF.
constexpr int kF = 24294;

// Shorthands that look an item up by name. Inside these tests Period(name) hides the two-argument
// Period that the base fixture calls, so dates are written as period numbers.
class WindowsTest : public HierarchyTest {
 protected:
  void DiscontinueAfter(const char* name, int period) {
    Item(IndexOf(name)).line.options.nDiscontAfter = period;
  }
  void Discontinue(const char* name) { Item(IndexOf(name)).line.options.bDiscont = 1; }
  bool IsDiscontinued(const char* name) { return hierarchy.IsDiscontinued(IndexOf(name), false); }
  int Period(const char* name) { return hierarchy.GetDiscontinuePeriod(IndexOf(name), false); }
  bool Before(const char* name, int period) {
    return hierarchy.IsDiscontinuedBefore(IndexOf(name), period, false);
  }
};

// An item's own discontinuation settings and the period they must give; an after of -1 means no
// DISCONTAFT period.
struct OwnCase {
  const char* name;
  bool discont;
  int after;
  int holdout;
  int expected;
};

class OwnDiscontinuationTest : public WindowsTest, public ::testing::WithParamInterface<OwnCase> {};

TEST_P(OwnDiscontinuationTest, PeriodIsTheLaterOfFAndDiscontAft) {
  const OwnCase& c = GetParam();
  doc.holdout = c.holdout;
  Build({"X"});
  Item(0).line.options.bDiscont = c.discont ? 1 : 0;
  Item(0).line.options.nDiscontAfter = c.after;
  EXPECT_TRUE(hierarchy.IsDiscontinued(0, false));
  EXPECT_EQ(hierarchy.GetDiscontinuePeriod(0, false), c.expected);
}

// The result is the larger of F and the DISCONTAFT period: 24291 is raised to 24294, while 24302
// stays. DISCONT alone gives F, and a holdout of 3 moves F back to 24291.
INSTANTIATE_TEST_SUITE_P(Items, OwnDiscontinuationTest,
                         ::testing::Values(OwnCase{"AfterWithinHistory", false, 24291, 0, kF},
                                           OwnCase{"AfterBeyondHistory", false, 24302, 0, 24302},
                                           OwnCase{"Discont", true, -1, 0, kF},
                                           OwnCase{"DiscontWithHoldout", true, -1, 3, 24291}),
                         [](const auto& param) { return std::string(param.param.name); });

// Y's own 24302 wins over the DISCONT of G, although it is the later period; X has none and ends
// at F with G.
TEST_F(WindowsTest, GroupCarrierDecidesUnlessTheMemberCarriesItsOwn) {
  Build({"_GROUP=G", "X", "Y", "_END", "Z"});
  Discontinue("G");
  DiscontinueAfter("Y", 24302);
  EXPECT_TRUE(IsDiscontinued("X"));
  EXPECT_EQ(Period("X"), kF);
  EXPECT_EQ(Period("Y"), 24302);
  EXPECT_FALSE(IsDiscontinued("Z"));
  EXPECT_EQ(Period("Z"), -1);
}

// One live member keeps the whole group live. Once both have ended, the group takes the later of
// 24300 and 24310.
TEST_F(WindowsTest, GroupIsDiscontinuedWhenAllItsMembersAre) {
  Build({"_GROUP=G", "X", "Y", "_END"});
  DiscontinueAfter("X", 24300);
  EXPECT_FALSE(IsDiscontinued("G")); // Y is live
  DiscontinueAfter("Y", 24310);
  EXPECT_TRUE(IsDiscontinued("G"));
  EXPECT_EQ(Period("G"), 24310);
}

// An empty group counts as discontinued but has no period, so -1 from GetDiscontinuePeriod does
// not by itself mean live. The row of kind 2 is not discontinued even with its flag set.
TEST_F(WindowsTest, GroupWithoutMembersAndHelperKinds) {
  hierarchy.AppendLine("_GROUP=E");
  hierarchy.AppendLine("_END");
  CItem& row = hierarchy.AppendLine("R");
  row.line.nKind = 2;
  row.line.options.bDiscont = 1;
  hierarchy.LinkGroupParents();
  EXPECT_TRUE(hierarchy.IsDiscontinued(0, false));
  EXPECT_EQ(hierarchy.GetDiscontinuePeriod(0, false), -1);
  EXPECT_FALSE(hierarchy.IsDiscontinued(2, false));
}

// The uncached answer used to compare the raw DISCONTAFT period and said "no longer live" at
// 24292, while the cache (discontinue period 24294) said live: both now read 24294.
TEST_F(WindowsTest, DiscontinuedBeforeAgreesWithAndWithoutTheCache) {
  Build({"X"});
  DiscontinueAfter("X", 24291);
  // 24292 lies between the raw 24291 and the effective 24294, so it tells the two apart. The item
  // is gone only for periods after 24294, hence true at 24295.
  EXPECT_FALSE(Before("X", 24292));
  EXPECT_TRUE(Before("X", 24295));
  EXPECT_TRUE(hierarchy.CacheDiscontinuePeriods());
  EXPECT_FALSE(Before("X", 24292));
  EXPECT_TRUE(Before("X", 24295));
  EXPECT_FALSE(hierarchy.CacheDiscontinuePeriods()); // nothing changed in between
}

// Being inactive does not end X early: it stays live up to 24302, the period of G.
TEST_F(WindowsTest, InactiveMemberBelowACarrierFollowsTheCarrier) {
  Build({"_GROUP=G", "X", "_END"});
  DiscontinueAfter("G", 24302);
  Item(IndexOf("X")).bInactive = true;
  EXPECT_FALSE(Before("X", 24300));
  EXPECT_TRUE(IsDiscontinued("X"));
  EXPECT_FALSE(hierarchy.IsActiveAt(IndexOf("X"), 24303)); // the carrier is asked
}

struct ZeroCase {
  const char* name;
  std::vector<double> lastThree;
  bool discontinued;
};

class ZeroDemandTest : public WindowsTest, public ::testing::WithParamInterface<ZeroCase> {};

TEST_P(ZeroDemandTest, TrailingZerosDiscontinue) {
  doc.options.ZeroDemandDiscontinue = 1;
  doc.options.ZeroDemandThreshold = 3;
  Build({"X"});
  double* history = Item(0).series[0]->GetData();
  // Overwrites indexes 51 to 53, the periods 24292 to 24294. The values before them are 1 to 51,
  // so no zero run can start earlier.
  for (int k = 0; k < 3; ++k) history[51 + k] = GetParam().lastThree[static_cast<std::size_t>(k)];
  EXPECT_EQ(hierarchy.IsDiscontinued(0, false), GetParam().discontinued);
  // The discontinue period is F, the end of the history, and not the period where the zeros begin.
  EXPECT_EQ(hierarchy.GetDiscontinuePeriod(0, false), GetParam().discontinued ? kF : -1);
}

// A missing value breaks the run of zeros just as a sale does.
INSTANTIATE_TEST_SUITE_P(Histories, ZeroDemandTest,
                         ::testing::Values(ZeroCase{"AllZero", {0, 0, 0}, true},
                                           ZeroCase{"OneSale", {0, 5, 0}, false},
                                           ZeroCase{"Missing", {0, kMissingValue, 0}, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(WindowsTest, LastForecastPeriodStopsAtTheDiscontinuePeriod) {
  Build({"X"});
  // No forecast is run here, so the fit window is set by hand; the end of the horizon is counted
  // from it.
  Item(0).nFitOffset = 0;
  Item(0).SetFitLength(54);
  EXPECT_EQ(hierarchy.GetLastForecastPeriod(0), 24306); // 24241 + 54 + 12 - 1
  DiscontinueAfter("X", 24300);
  EXPECT_EQ(hierarchy.GetLastForecastPeriod(0), 24300);
}

TEST_F(WindowsTest, ForecastStartTakesTheLatestLaunchOnThePath) {
  Build({"_GROUP=R", "_GROUP=G", "X", "_END", "_END"});
  const int x = IndexOf("X");
  EXPECT_EQ(hierarchy.GetForecastStartPeriod(x), 24295);
  // A launch two levels above X counts. The start is the latest of 24295 and the launches on the
  // path, so 24303 moves it and 24290 does not.
  Item(IndexOf("R")).line.options.nLaunch = 24303;
  EXPECT_EQ(hierarchy.GetForecastStartPeriod(x), 24303);
  Item(IndexOf("R")).line.options.nLaunch = 24290;
  EXPECT_EQ(hierarchy.GetForecastStartPeriod(x), 24295);
  EXPECT_EQ(hierarchy.GetForecastStartPeriod(-1), 24295);
}

TEST_F(WindowsTest, StartPeriodTakesTheLatestStartOnThePath) {
  Build({"_GROUP=G", "X", "Y", "_END"});
  EXPECT_EQ(hierarchy.GetStartPeriod(IndexOf("X")), doc.firstHistoric);
  Item(IndexOf("G")).line.options.nStart = 24265; // 2022/1
  Item(IndexOf("Y")).line.options.nStart = 24270;
  EXPECT_EQ(hierarchy.GetStartPeriod(IndexOf("X")), 24265);
  EXPECT_EQ(hierarchy.GetStartPeriod(IndexOf("Y")), 24270);
  // An unknown index gives -1 here, whereas GetForecastStartPeriod falls back to the project's
  // 24295.
  EXPECT_EQ(hierarchy.GetStartPeriod(99), -1);
  EXPECT_EQ(hierarchy.GetFirstFittedPeriod(IndexOf("X")), 24265); // expert model: no start-up periods
}

// A mixed tree: every query gives the same answer from the caches as without them.
class CachedAgreementTest : public WindowsTest {
 protected:
  // Mixes the ways an item can end: A through its group, B, C and D by their own periods, H
  // through its members, F by two trailing zeros. E is inactive and L stays live. H and C both
  // carry a start, so the latest on the path matters.
  void SetUp() override {
    doc.options.ZeroDemandDiscontinue = 1;
    doc.options.ZeroDemandThreshold = 2;
    Build({"_GROUP=R", "_GROUP=G", "A", "B", "_END", "_GROUP=H", "C", "D", "_END", "E", "_END", "F", "L"});
    Discontinue("G");
    DiscontinueAfter("B", 24310);
    DiscontinueAfter("C", 24280);
    DiscontinueAfter("D", 24299);
    Item(IndexOf("E")).bInactive = true;
    double* history = Item(IndexOf("F")).series[0]->GetData();
    history[52] = history[53] = 0.0;
    Item(IndexOf("H")).line.options.nStart = 24250;
    Item(IndexOf("C")).line.options.nStart = 24260;
  }

  struct Answers {
    std::vector<int> discontinued, periods, starts, lastForecast;
    std::vector<std::vector<int>> before;
    bool operator==(const Answers&) const = default;
  };

  // Takes a snapshot in index order, so two of them compare entry by entry. Items that are not
  // forecastable are left out, and a live item records -1 without asking for its period.
  Answers Ask() const {
    Answers a;
    for (int i = 0; i < hierarchy.Count(); ++i) {
      if (!IsForecastable(hierarchy.GetItem(i)->bDefined, hierarchy.GetItem(i)->line.nKind, 0)) continue;
      const bool d = hierarchy.IsDiscontinued(i, false);
      a.discontinued.push_back(d ? 1 : 0);
      a.periods.push_back(d ? hierarchy.GetDiscontinuePeriod(i, false) : -1);
      a.starts.push_back(hierarchy.GetStartPeriod(i));
      a.lastForecast.push_back(hierarchy.GetLastForecastPeriod(i));
      std::vector<int> before;
      // 24275 to 24315 spans the DISCONTAFT periods of the tree, 24280 to 24310, with five periods
      // to spare on either side.
      for (int p = 24275; p <= 24315; ++p)
        before.push_back(hierarchy.IsDiscontinuedBefore(i, p, false) ? 1 : 0);
      a.before.push_back(before);
    }
    return a;
  }
};

TEST_F(CachedAgreementTest, CachedAndUncachedAnswersAgree) {
  // Must be taken before the caches are filled. The two Contains checks make sure the tree gives
  // both answers, as agreement on a single one would show little.
  const Answers uncached = Ask();
  EXPECT_THAT(uncached.discontinued, ::testing::Contains(1));
  EXPECT_THAT(uncached.discontinued, ::testing::Contains(0));
  EXPECT_TRUE(hierarchy.CacheDiscontinuePeriods());
  EXPECT_TRUE(hierarchy.CacheStartPeriods());
  EXPECT_EQ(Ask(), uncached);
}

// Worker threads of a forecast run ask these queries at the same time on a cached
// collection; run under ThreadSanitizer this proves the queries read only.
TEST_F(CachedAgreementTest, ConcurrentReadOnlyQueries) {
  // The depth and both caches are requested before the workers start, so that work is done on one
  // thread.
  hierarchy.GetMaxDepth();
  hierarchy.CacheDiscontinuePeriods();
  hierarchy.CacheStartPeriods();
  const Answers expected = Ask();
  std::vector<int> forecastStart;
  for (int i = 0; i < hierarchy.Count(); ++i) forecastStart.push_back(hierarchy.GetForecastStartPeriod(i));
  std::vector<int> mismatches(4, 0);
  std::vector<std::thread> workers;
  for (std::size_t t = 0; t < mismatches.size(); ++t) {
    // t is captured by value because the loop goes on changing it. Each worker writes only its own
    // element of mismatches, which is never resized meanwhile, so no lock is needed.
    workers.emplace_back([&, t] {
      for (int round = 0; round < 20; ++round) {
        if (!(Ask() == expected)) ++mismatches[t];
        for (int i = 0; i < hierarchy.Count(); ++i) {
          if (hierarchy.GetForecastStartPeriod(i) != forecastStart[static_cast<std::size_t>(i)])
            ++mismatches[t];
          (void)hierarchy.IsActiveAt(i, 24300);
          (void)hierarchy.IsInactiveOrDiscontinued(i);
          (void)hierarchy.GetDepth(i);
          (void)hierarchy.InheritsTopDown(i);
        }
      }
    });
  }
  // Joining comes before mismatches is read and before the locals the workers refer to go away.
  for (auto& worker : workers) worker.join();
  EXPECT_THAT(mismatches, ::testing::Each(0));
}

TEST_F(CachedAgreementTest, LiveChildrenAndDroppedItems) {
  // H's members: C ends 24294 (DISCONTAFT inside history), D ends 24299.
  EXPECT_THAT(hierarchy.CollectLiveChildren(IndexOf("H"), 24296), ::testing::ElementsAre(IndexOf("D")));
  // The period itself still counts as live: C, whose last period is 24294, is kept at 24294 and
  // gone at 24296.
  EXPECT_THAT(hierarchy.CollectLiveChildren(IndexOf("H"), 24294),
              ::testing::ElementsAre(IndexOf("C"), IndexOf("D")));
  std::vector<int> items{IndexOf("A"), IndexOf("B"), IndexOf("D"), IndexOf("F")};
  hierarchy.DropDiscontinuedItems(items);
  // A follows G (F); F is zero-demand discontinued at F; B and D end after F.
  EXPECT_EQ(Names(items), (std::vector<std::string>{"B", "D"}));
  EXPECT_TRUE(hierarchy.CollectInactiveOrDiscontinued().contains(IndexOf("E")));
}

// The item's display rows ask the hierarchy through its one-argument query: a discontinued
// item's forecast row stops at its discontinue period, not at the end of the horizon.
TEST_F(WindowsTest, ForecastRowOfADiscontinuedItemStopsAtItsDiscontinuePeriod) {
  Build({"X"});
  CItem& item = Item(0);
  item.ResizeForecastSeries(0, true);
  for (int k = 1; k <= 12; ++k) item.SetSeriesValue(kSeriesAdjusted, kF + k, 100.0 + k, false);
  // Starts from a fresh RowDef on each call, so no values carry over from the earlier one. The
  // values are ordered by period, which makes the last key the row's end; an empty row gives -1.
  const auto lastRowPeriod = [&] {
    RowDef row;
    row.nKind = 4; // the forecast
    EXPECT_TRUE(item.FillRowValues(0, hierarchy, row));
    return row.values.empty() ? -1 : row.values.rbegin()->first;
  };
  EXPECT_EQ(lastRowPeriod(), kF + 12);
  DiscontinueAfter("X", kF + 4);
  const ItemHierarchyQueries& queries = hierarchy;
  EXPECT_EQ(queries.GetDiscontinuePeriod(0), kF + 4);
  EXPECT_EQ(lastRowPeriod(), kF + 4);
}

} // namespace
} // namespace vantrel::testing_support
