// Pareto rankings, the Pareto basis and the item text search. Classes, ranks and shares are
// worked by hand in the comments: items are walked from the smallest basis up, R = (1 - running
// sum / level total) x 100 is the share held by the items ranked above.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/series/variable.h"
#include "tests/app/core/hierarchy/reconcile_test_support.h"

namespace vantrel::testing_support {
namespace {

class ParetoTest : public ReconcileTest {
 protected:
  ParetoTest() {
    ParetoOptions& s = Options().Pareto;
    s.ParetoUseForecast = 1;
    s.ParetoForecastPeriodsMin = 1;
    s.ParetoForecastPeriodsMax = 1;
    s.ParetoAListVolumePerc = 80;
    s.ParetoBListVolumePerc = 15;
    s.ParetoAListPercent = 20;
    s.ParetoBListPercent = 50;
    s.ParetoInclDList = 1;
    Options().ParetoLevel = 1;
  }
  // One group G over end items I0, I1, ... whose basis (adjusted forecast at the first forecast
  // period) is the value given; G holds their sum.
  void BuildLevel(const std::vector<double>& values) {
    std::vector<std::string> names;
    for (std::size_t k = 0; k < values.size(); ++k) names.push_back("I" + std::to_string(k));
    std::vector<const char*> lines{"_GROUP=G"};
    for (const std::string& name : names) lines.push_back(name.c_str());
    lines.push_back("_END");
    BuildWithForecasts(lines);
    double sum = 0;
    for (std::size_t k = 0; k < values.size(); ++k) {
      Set(names[k].c_str(), kSeriesAdjusted, kP, values[k]);
      sum += values[k];
    }
    Set("G", kSeriesAdjusted, kP, sum);
  }
  std::string Classes() {
    std::string out;
    for (int i = 0; i < hierarchy.Count(); ++i) {
      const CItem& item = Item(i);
      if (item.line.nKind != kLineItem) continue;
      const std::string letter = item.GetClassLetter();
      out += letter.empty() ? "-" : letter;
    }
    return out;
  }
  bool Refresh() {
    std::vector<int> all;
    hierarchy.CollectItemsInScope(all, kScopeAll, true, -1);
    return hierarchy.RefreshParetoRankings(all);
  }
};

// Level of 100: f 0 (R 100, D), e 4 (R 96, C), d 6 (R 90, B), c 10 (R 80, A: it crosses 80 %
// but R is measured before it), b 30 (R 50, A), a 50 (R 0, A).
TEST_F(ParetoTest, VolumeBasisClassesRanksAndShares) {
  BuildLevel({50, 30, 10, 6, 4, 0});

  EXPECT_TRUE(Refresh());

  EXPECT_EQ(Classes(), "AAABCD");
  const std::vector<int> ranks{1, 2, 3, 4, 5, 6};
  const std::vector<double> shares{50, 30, 10, 6, 4, 0};
  const std::vector<double> cumulative{50, 80, 90, 96, 100, 100}; // S + R
  for (int k = 0; k < 6; ++k) {
    const CItem& item = Item(Index(("I" + std::to_string(k)).c_str()));
    EXPECT_EQ(item.nParetoRank, ranks[k]) << k;
    EXPECT_NEAR(item.dParetoPercentage, shares[k], 1e-9) << k;
    EXPECT_NEAR(item.dParetoPercentile, cumulative[k], 1e-9) << k;
  }
  EXPECT_EQ(Item(Index("G")).nParetoClass, -1) << "not the Pareto level";
  EXPECT_EQ(Item(Index("G")).nParetoRank, 1);
  EXPECT_DOUBLE_EQ(hierarchy.GetParetoTotal(), 100);
  EXPECT_EQ(hierarchy.GetParetoCount(), 6);
  EXPECT_EQ(hierarchy.GetParetoCounts(), (std::map<int, int>{{0, 1}, {1, 6}}));
}

TEST_F(ParetoTest, WithoutAParetoLevelNoItemIsClassifiedButAllAreRanked) {
  Options().ParetoLevel = -1;
  BuildLevel({50, 30, 10, 6, 4, 0});
  Refresh();
  EXPECT_EQ(Classes(), "------");
  EXPECT_EQ(Item(Index("I0")).nParetoRank, 1);
  EXPECT_NEAR(Item(Index("I1")).dParetoPercentage, 30, 1e-9);
}

TEST_F(ParetoTest, AllZeroLevelHasTotalOneAndOnlyDItems) {
  BuildLevel({0, 0, 0});
  Refresh();
  EXPECT_EQ(Classes(), "DDD");
  EXPECT_DOUBLE_EQ(hierarchy.GetParetoTotal(), 1);
  EXPECT_DOUBLE_EQ(Item(Index("I0")).dParetoPercentage, 0);
}

// A 3, B 5 on six non-zero items: A' = min(3, 6 - 5) = 1, B' = min(5, 6 - 1) = 5.
TEST_F(ParetoTest, CountBasis) {
  Options().Pareto.ParetoRankBasis = 1;
  Options().Pareto.ParetoAListCount = 3;
  Options().Pareto.ParetoBListCount = 5;
  BuildLevel({50, 30, 10, 6, 3, 1});
  Refresh();
  EXPECT_EQ(Classes(), "ABBBBB");
}

// Ten items at 20 % / 50 %: tA = trunc(10 x 20 / 100) + 1 = 3, tAB = trunc(70 x 10 / 100) + 1 =
// 8; ranks 1-2 A, 3-7 B, 8-10 C.
TEST_F(ParetoTest, PercentBasis) {
  Options().Pareto.ParetoRankBasis = 2;
  BuildLevel({10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
  Refresh();
  EXPECT_EQ(Classes(), "AABBBBBCCC");
}

TEST_F(ParetoTest, EqualBasisFirstInTheSetGetsTheLargerRankNumber) {
  BuildLevel({5, 5});
  Refresh();
  EXPECT_EQ(Item(Index("I0")).nParetoRank, 2);
  EXPECT_EQ(Item(Index("I1")).nParetoRank, 1);
}

// The same name under two groups: level total 40, shares 75 and 25, all-share 100 for both;
// the distinct name X holds the whole level (R 0, class A).
TEST_F(ParetoTest, SameNameUnderTwoParentsSharesItsAllShare) {
  BuildWithForecasts({"_GROUP=G", "X", "_END", "_GROUP=H", "X", "_END"});
  Item(1).SetSeriesValue(kSeriesAdjusted, kP, 30, false);
  Item(4).SetSeriesValue(kSeriesAdjusted, kP, 10, false);
  Refresh();
  EXPECT_NEAR(Item(1).dParetoPercentage, 75, 1e-9);
  EXPECT_NEAR(Item(1).dParetoBasis, 100, 1e-9);
  EXPECT_NEAR(Item(4).dParetoBasis, 100, 1e-9);
  const auto& result = hierarchy.GetParetoResults().at(1).at("X");
  EXPECT_EQ(result.cls, 0);
  EXPECT_DOUBLE_EQ(result.share, 100);
  EXPECT_DOUBLE_EQ(result.value, 40);
}

// History 1, 2, 3, ... from 2020/1 (24241): periods 24289 .. 24294 hold 49 .. 54.
TEST_F(ParetoTest, WindowVolumeOverHistoryAndForecastWindows) {
  BuildLevel({1, 1});
  for (int k = 0; k < 3; ++k) Set("I0", kSeriesAdjusted, kP + k, k + 1.0);
  const int a = Index("I0");
  using Basis = CItemHierarchy::VolumeBasis;
  EXPECT_DOUBLE_EQ(hierarchy.GetWindowVolume(a, Basis{1, 6, 0, 0, 0}, 0), 309); // 49 + ... + 54
  EXPECT_DOUBLE_EQ(hierarchy.GetWindowVolume(a, Basis{0, 0, 1, 1, 3}, 0), 6);   // 1 + 2 + 3
  EXPECT_DOUBLE_EQ(hierarchy.GetWindowVolume(a, Basis{1, 6, 1, 2, 3}, 0), 314); // 309 + 2 + 3

  Item(a).series[kSeriesHistory]->m_nCount = 51;                                // history ends at 24291
  EXPECT_DOUBLE_EQ(hierarchy.GetWindowVolume(a, Basis{1, 6, 0, 0, 0}, 0), 150); // 49 + 50 + 51

  Item(a).line.options.nDiscontAfter = kP + 1;                                // 24296: the window ends there
  EXPECT_DOUBLE_EQ(hierarchy.GetWindowVolume(a, Basis{0, 0, 1, 1, 3}, 0), 3); // 1 + 2

  Item(a).bInactive = true;
  EXPECT_DOUBLE_EQ(hierarchy.GetWindowVolume(a, Basis{0, 0, 1, 1, 3}, 0), 0);
}

// Units index 0 takes the adjusted forecast times the current units' factor.
TEST_F(ParetoTest, WindowVolumeInCurrentUnits) {
  BuildLevel({5, 1});
  doc.unitsIndex = 1;
  Item(Index("I0")).SetUnitConstant(1, 2.0);
  EXPECT_DOUBLE_EQ(hierarchy.GetWindowVolume(Index("I0"), CItemHierarchy::VolumeBasis{0, 0, 1, 1, 1}, 0), 10);
  Item(Index("I0")).SetUnitConstant(1, -9999.0);
  EXPECT_DOUBLE_EQ(hierarchy.GetWindowVolume(Index("I0"), CItemHierarchy::VolumeBasis{0, 0, 1, 1, 1}, 0), 0);
}

class ItemSearchTest : public ReconcileTest {
 protected:
  void SetUp() override {
    BuildWithForecasts({"_GROUP=G", "BOX", "NY2", "N12X", "OTHER", "_END"});
    const std::vector<std::pair<const char*, int>> counts{
        {"G", 3}, {"BOX", 12}, {"NY2", 13}, {"N12X", 0}, {"OTHER", 5}};
    for (const auto& [name, count] : counts) Item(Index(name)).series[kSeriesHistory]->m_nCount = count;
    Options().ParetoLevel = 1;
    Item(Index("G")).nParetoClass = 0;
    Item(Index("BOX")).nParetoClass = 0;
    Item(Index("NY2")).nParetoClass = 1;
    Item(Index("N12X")).nParetoClass = 2;
    for (int i = 0; i < hierarchy.Count(); ++i) {
      if (Item(i).line.nKind == kLineItem || Item(i).line.nKind == kLineGroup) candidates.push_back(i);
    }
  }
  std::string Find(const std::string& text, CItemHierarchy::SearchFields fields = {true}) {
    std::vector<int> result;
    hierarchy.FindItemsByText(candidates, result, fields, text);
    std::string names;
    for (const int i : result) names += (names.empty() ? "" : ",") + Item(i).line.szName;
    return names;
  }
  std::vector<int> candidates;
};

TEST_F(ItemSearchTest, EveryForm) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"N>=12", "BOX,NY2"},
      {"N>12", "NY2"},
      {"N<>0", "G,BOX,NY2,OTHER"},
      {"n != 0", "G,BOX,NY2,OTHER"},
      {"N=5", "OTHER"},
      {"N<5", "G,N12X"},
      {"N12", "N12X"}, // no operator: the pattern *N12*
      {"NY2", "NY2"},  // an operator that is not a comparison: plain text
      {"P=AB", "BOX,NY2"},
      {"pareto = c", "N12X"},
      {"P=XY", ""},
      {"box", "BOX"},
      {"*box", "BOX"},
      {"box*", "BOX"},
      {"*box*", "BOX"},
      {"BO?", "BOX"},
      {"", "G,BOX,NY2,N12X,OTHER"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Find(text), expected) << "search \"" << text << "\"";
}

TEST_F(ItemSearchTest, FieldsChooseTheTextsSearched) {
  Item(Index("OTHER")).strDescription = "crate 7";
  ItemComment comment;
  comment.strText = "late delivery";
  Item(Index("N12X")).comments.push_back(comment);
  EXPECT_EQ(Find("crate"), "");
  EXPECT_EQ(Find("crate #", {true, false, true}), "OTHER");
  EXPECT_EQ(Find("G > BOX", {true, true}), "BOX");
  EXPECT_EQ(Find("delivery", {true, false, false, false, false, true}), "N12X");
}

} // namespace
} // namespace vantrel::testing_support
