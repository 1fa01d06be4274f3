/*
 * Small report tables and value lists are built in memory to pin down how column filters decide
 * which rows stay visible. ProfileColumn gathers what a column holds, BuildFilterValueTable turns
 * a profile into selectable values, MatchFilterCondition splits such values into matching and
 * other ones, and CombineConditionMatches makes a selection out of two match results.
 * ApplyColumnFilters writes its outcome into the CSheetTable as excluded rows and hidden columns,
 * so the tests read it back from the table. Each stage is driven on its own with hand-made input,
 * and the equality tests fix which settings make two filters count as the same.
 */
#include "app/data/report_table/column_filters.h"

#include <gtest/gtest.h>

#include "app/data/report_table/report_sort.h"

namespace vantrel::app {
namespace {

// A report table: heading in row 0, data from row 1, one column.
CSheetTable OneColumn(const std::vector<double>& values) {
  CSheetTable table(NumberCharacters{".", ","});
  table.SetText(0, 0, "Value");
  // values[i] lands in row i + 1 because row 0 holds the heading, so {5, 9, 7, 9} fills rows 1 to
  // 4. The excluded rows expected below are numbered the same way.
  for (std::size_t i = 0; i < values.size(); ++i)
    table.SetNumber(static_cast<int>(i) + 1, 0, values[i], 0, 0);
  return table;
}

TEST(ColumnProfile, PercentAndTextColumns) {
  CSheetTable table(NumberCharacters{".", ","});
  table.SetText(0, 0, "Share");
  table.SetPercent(1, 0, 0.1234, 0, 2);
  table.SetNumber(2, 0, 0.5, 0, 2);
  table.SetText(0, 1, "Region");
  table.SetText(1, 1, "East");
  table.SetText(2, 1, "West");
  table.SetText(4, 1, "NA").notAvailable = true; // row 3 has no cell in this column
  ColumnProfile share;
  ProfileColumn(table, 0, share);
  // One percentage cell makes the whole column a percentage: the plain number 0.5 in row 2 is
  // listed as 50 beside 12.34. The smallest and largest values stay unscaled fractions, so the two
  // must not be compared with each other directly.
  EXPECT_EQ(share.numbers, (std::set<double>{12.34, 50.0}));
  EXPECT_EQ(share.smallestDouble, 0.1234);
  EXPECT_EQ(share.largestDouble, 0.5);
  EXPECT_TRUE(share.percent);
  ColumnProfile region;
  ProfileColumn(table, 1, region);
  EXPECT_EQ(region.name, "Region");
  // The not-available cell in row 4 is neither counted as a text nor listed among the distinct
  // ones; it only sets naSeen. The missing cell in row 3 is what sets blanks.
  EXPECT_EQ(region.textCount, 2);
  EXPECT_EQ(region.distinctTexts, (std::set<std::string>{"East", "West"}));
  EXPECT_TRUE(region.blanks);
  EXPECT_TRUE(region.naSeen);
  EXPECT_EQ(region.kinds, (std::set<int>{2}));
}

TEST(ColumnFilters, TopFilterModes) {
  // Numbers 5, 9, 7, 9 in rows 1..4 (sum 30).
  struct Case {
    int mode;
    double amount;
    bool fromLargest;
    std::set<int> excluded;
  };
  const Case cases[] = {
      {kTopCount, 2, true, {1, 3}},              // rows 4 and 2 (the later 9 first)
      {kTopPercentOfTotal, 50, true, {1, 3}},    // 9/30 = 30 %, then 18/30 = 60 %
      {kTopPercentOfRows, 50, true, {1, 3}},     // 2 of 4 rows; an integer quotient keeps all
      {kTopPercentOfRows, 25, false, {2, 3, 4}}, // the smallest row alone
      {kTopCount, 0, true, {1, 2, 3}},           // the walk always keeps the row that fulfils
  };
  for (const Case& c : cases) {
    // A fresh table for each case keeps the exclusions of one mode from reaching the next.
    CSheetTable table = OneColumn({5, 9, 7, 9});
    FilterSet filters;
    filters[0].topFilterOn = true;
    filters[0].topMode = c.mode;
    filters[0].topAmount = c.amount;
    filters[0].fromLargest = c.fromLargest;
    // With the last argument false the top filter is left out, although topFilterOn is set, and no
    // row is excluded.
    EXPECT_EQ(ApplyColumnFilters(table, filters, false), 0);
    EXPECT_TRUE(table.ExcludedRows().empty());
    // The result stays 0 even though rows are now excluded: rows dropped by the top filter are not
    // part of the returned count, unlike those dropped by value in the next test.
    EXPECT_EQ(ApplyColumnFilters(table, filters, true), 0);
    EXPECT_EQ(table.ExcludedRows(), c.excluded) << "mode " << c.mode << " amount " << c.amount;
  }
}

TEST(ColumnFilters, ValuesMarkersAndBlanks) {
  CSheetTable table(NumberCharacters{".", ","});
  table.SetText(0, 0, "Region");
  table.SetText(1, 0, "East");
  table.SetText(2, 0, "West");
  table.SetText(3, 0, "");
  table.SetText(4, 0, "ERR").error = true;
  table.SetText(5, 0, "West");
  FilterSet filters;
  // Markers are judged apart from the value selection, so the error row goes even while all values
  // are selected.
  filters[0].includeErrors = false; // all selected otherwise
  EXPECT_EQ(ApplyColumnFilters(table, filters, false), 1);
  EXPECT_EQ(table.ExcludedRows(), (std::set<int>{4}));
  filters[0].includeErrors = true;
  filters[0].allSelected = false;
  // Both West rows go. Row 4 stays although "ERR" is not selected, because includeErrors is true
  // again, and the empty text in row 3 stays through includeBlanks.
  filters[0].selectedValues = {"East"};
  filters[0].hideColumn = true;
  EXPECT_EQ(ApplyColumnFilters(table, filters, false), 2); // marks are cleared first
  EXPECT_EQ(table.ExcludedRows(), (std::set<int>{2, 5}));
  EXPECT_EQ(table.HiddenColumns(), (std::set<int>{0}));
  // The blank row 3 now joins rows 2 and 5, which makes three.
  filters[0].includeBlanks = false;
  EXPECT_EQ(ApplyColumnFilters(table, filters, false), 3);
}

TEST(ColumnFilters, Conditions) {
  // Builds a value list in the form the matcher expects: the key is the lower-case text, while the
  // entry keeps the original spelling, which is what the result sets return. The cast to unsigned
  // char is needed because std::tolower is undefined for negative char values.
  const auto list = [](std::initializer_list<std::pair<std::string, double>> entries) {
    FilterValueList values;
    for (const auto& [text, number] : entries) {
      std::string key = text;
      for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      values[key] = {text, number};
    }
    return values;
  };
  // The profile decides how operands compare. With texts in it, "9" > "100" holds character by
  // character; with numbers, 50 > 100 fails, although "50" would come after "100" as text.
  ColumnProfile textProfile;
  textProfile.distinctTexts = {"x"};
  ColumnProfile numberProfile;
  numberProfile.numbers = {1.0};
  const FilterValueList texts =
      list({{"East", -9999}, {"Europe", -9999}, {"west", -9999}, {"9", -9999}, {"100", -9999}});
  const FilterValueList numbers = list({{"50", 50}, {"100", 100}, {"150", 150}});
  const FilterValueList letters =
      list({{"A", -9999}, {"B", -9999}, {"C", -9999}, {"D", -9999}, {"NULL", -9999}, {"", -9999}});
  struct Case {
    const FilterValueList* values;
    const ColumnProfile* profile;
    int op;
    std::string operand;
    bool applies;
    std::set<std::string> matching;
  };
  // Matching ignores case throughout, and list operands are split at commas with the spaces around
  // them dropped. An empty operand switches kOpEquals off, whereas kOpNotNull needs none and still
  // applies. Operator 13 reports that it applies yet matches nothing.
  const Case cases[] = {
      {&texts, &textProfile, kOpEquals, "E*", true, {"East", "Europe"}},
      {&texts, &textProfile, kOpNotEquals, "E*", true, {"west", "9", "100"}},
      {&texts, &textProfile, kOpBeginsWith, "ea", true, {"East"}},
      {&texts, &textProfile, kOpNotBeginsWith, "Eastern", true, {"East", "Europe", "west", "9", "100"}},
      {&texts, &textProfile, kOpEndsWith, "ST", true, {"East", "west"}},
      {&texts, &textProfile, kOpContains, "ur", true, {"Europe"}},
      {&texts, &textProfile, kOpNotContains, "e", true, {"9", "100"}},
      {&texts, &textProfile, kOpGreater, "100", true, {"East", "Europe", "west", "9"}}, // text order: "9" >
                                                                                        // "100"
      {&numbers, &numberProfile, kOpGreater, "100", true, {"150"}},
      {&numbers, &numberProfile, kOpGreaterOrEqual, "100", true, {"100", "150"}},
      {&numbers, &numberProfile, kOpLess, "100", true, {"50"}},
      {&numbers, &numberProfile, kOpLessOrEqual, "100", true, {"50", "100"}},
      {&letters, &textProfile, kOpNotInList, "A, b, C", true, {"D", "NULL", ""}},
      {&letters, &textProfile, kOpNotNull, "", true, {"A", "B", "C", "D"}},
      {&letters, &textProfile, 13, "A", true, {}},
      {&letters, &textProfile, kOpEquals, "", false, {}},
      {&letters, &textProfile, kOpNone, "A", false, {}},
  };
  for (const Case& c : cases) {
    std::set<std::string> matching;
    std::set<std::string> other;
    EXPECT_EQ(MatchFilterCondition(*c.values, *c.profile, c.op, c.operand, matching, other), c.applies)
        << c.op << " " << c.operand;
    EXPECT_EQ(matching, c.matching) << c.op << " " << c.operand;
    // Where a condition applies, each value must land in exactly one of the two sets, so their
    // sizes add up to the list. Operator 13 and conditions that do not apply are left out of this
    // check.
    if (c.op != 13 && c.applies) {
      EXPECT_EQ(matching.size() + other.size(), c.values->size());
    }
  }
}

TEST(ColumnFilters, CombineAndEquality) {
  const std::set<std::string> a{"x", "y"};
  const std::set<std::string> b{"y", "z"};
  ColumnFilter filter;
  filter.operand1 = "1";
  filter.operand2 = "2";
  // Join 0 keeps the values found by both conditions, here just "y"; join 1 further down takes
  // those found by either. Combining also clears allSelected and includeBlanks, since otherwise
  // the narrowed selection would not take effect on its own.
  filter.join = 0;
  filter.CombineConditionMatches(a, b);
  EXPECT_EQ(filter.selectedValues, (std::set<std::string>{"y"}));
  EXPECT_FALSE(filter.allSelected);
  EXPECT_FALSE(filter.includeBlanks);
  filter.join = 1;
  filter.CombineConditionMatches(a, b);
  EXPECT_EQ(filter.selectedValues, (std::set<std::string>{"x", "y", "z"}));
  // Without a second operand the second set is ignored: join 0 would otherwise cut the result to
  // "y", but all of a is selected.
  filter.operand2.clear();
  filter.join = 0;
  filter.CombineConditionMatches(a, b);
  EXPECT_EQ(filter.selectedValues, a);

  FilterSet empty;
  FilterSet one;
  // A column with a default filter equals a column with no entry at all, so merely touching
  // filters[3] does not make two sets differ. The comparison is checked in both directions because
  // the entry may be on either side.
  one[3] = ColumnFilter{};
  EXPECT_TRUE(FilterSetsEqual(empty, one));
  one[3].topAmount = 5;
  EXPECT_FALSE(FilterSetsEqual(empty, one));
  EXPECT_FALSE(FilterSetsEqual(one, empty));
  one[3].Reset();
  EXPECT_TRUE(FilterSetsEqual(one, empty));
  one[3].decimals = 4; // decimals do not take part
  EXPECT_TRUE(FilterSetsEqual(one, empty));
}

TEST(ColumnFilters, EqualityLeavesOutTheSortTimeAndOperatorsWithoutOperands) {
  ColumnFilter a;
  ColumnFilter b;
  a.sortOn = b.sortOn = true;
  a.sortPriority = 100;
  b.sortPriority = 200; // the same column sorted again later
  EXPECT_TRUE(a.Equals(b));
  b.operator1 = kOpContains; // no operand: the operator does not count
  EXPECT_TRUE(a.Equals(b));
  // Once both sides have an operand, the differing operators count and the filters are no longer
  // equal.
  a.operand1 = b.operand1 = "x";
  EXPECT_FALSE(a.Equals(b));
  a.operator1 = kOpContains;
  a.join = 1; // one operand: the join does not count
  EXPECT_TRUE(a.Equals(b));
  // The second operand brings the join into play: a has 1 and b still has the default.
  a.operand2 = b.operand2 = "y";
  EXPECT_FALSE(a.Equals(b));
  b.join = 1;
  EXPECT_TRUE(a.Equals(b));
  // The sort direction does count while sortOn is set, unlike the sort priority above.
  b.ascending = true;
  EXPECT_FALSE(a.Equals(b));
}

TEST(ColumnFilters, ValueTableTakesTheFirstRuleThatFits) {
  ColumnProfile tie;
  tie.doubleCount = 2;
  tie.integerCount = 2;
  tie.numbers = {1.5};
  tie.integers = {7};
  tie.distinctTexts = {"Alpha", " alpha "};
  // Equal real and whole counts: the texts; " alpha " and "Alpha" share the key "alpha" and
  // the later text in the set's order stays.
  const FilterValueList texts = BuildFilterValueTable(tie, false);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts.begin()->first, "alpha");
  EXPECT_EQ(texts.begin()->second.first, "Alpha");
  EXPECT_EQ(texts.begin()->second.second, kMissingNumber);

  ColumnProfile whole = tie;
  // Whole numbers now outnumber the reals 3 to 2, so the integers are listed instead of the texts.
  whole.integerCount = 3;
  const FilterValueList integers = BuildFilterValueTable(whole, false);
  ASSERT_EQ(integers.size(), 1u);
  EXPECT_EQ(integers.at("7").second, 7.0);

  ColumnProfile real = tie;
  // With the reals ahead, keys are written with the profile's decimals: 1.5 becomes "1.50", while
  // the number beside it stays 1.5.
  real.doubleCount = 3;
  real.decimals = 2;
  const FilterValueList reals = BuildFilterValueTable(real, false);
  ASSERT_EQ(reals.size(), 1u);
  EXPECT_EQ(reals.at("1.50").second, 1.5);

  ColumnProfile periods;
  // A coded column lists its labels, and the number beside each label is its code, so "2026-Jan"
  // carries 13. Neither count is set here.
  periods.coded = true;
  periods.codeTexts = {{12, "2025-Dec"}, {13, "2026-Jan"}};
  const FilterValueList labels = BuildFilterValueTable(periods, false);
  EXPECT_EQ(labels.at("2026-jan").first, "2026-Jan");
  EXPECT_EQ(labels.at("2026-jan").second, 13.0);
}

TEST(ColumnFilters, ConditionEdgeCases) {
  ColumnProfile profile;
  profile.distinctTexts = {"x"};
  const auto table = [](std::initializer_list<std::string> texts) {
    FilterValueList values;
    for (const std::string& text : texts) {
      std::string key = text;
      for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      values[key] = {text, kMissingNumber};
    }
    return values;
  };
  struct Case {
    FilterValueList values;
    int op;
    std::string operand;
    std::set<std::string> matching;
    std::set<std::string> other;
  };
  // A star may stand for nothing ("a*c" fits "ac"), a question mark needs exactly one character,
  // and the pattern must cover the whole text, so "abcd" fails. "[" is an ordinary character.
  // Quotes keep a comma inside a list entry, making "'a, b', c" two entries, but are literal for
  // kOpEquals. The 10000-character operands check that patterns far longer than the text still
  // finish with the right split.
  const Case cases[] = {
      {table({"abc", "ac", "abcd"}), kOpEquals, "a*c", {"abc", "ac"}, {"abcd"}},
      {table({"ab", "b"}), kOpEquals, "?b", {"ab"}, {"b"}},
      {table({"ab", "abcd"}), kOpNotBeginsWith, "abc", {"ab"}, {"abcd"}},
      {table({"a", "NULL", ""}), kOpNotNull, "", {"a"}, {"NULL", ""}},
      {table({"null", "b"}), kOpNotNull, "", {"b"}, {"null"}},
      {table({"a, b", "c", "d"}), kOpNotInList, "'a, b', c", {"d"}, {"a, b", "c"}},
      {table({"b", "abc"}), kOpGreater, "abc", {"b"}, {"abc"}},
      {table({"*", "a"}), kOpEquals, "*", {"*", "a"}, {}},
      {table({"[", "a"}), kOpEquals, "[", {"["}, {"a"}},
      {table({"a'b", "ab"}), kOpEquals, "a'b", {"a'b"}, {"ab"}},
      {table({"ba", "b"}), kOpEquals, std::string(10000, '*') + "a", {"ba"}, {"b"}},
      {table({"abc"}), kOpContains, std::string(10000, 'x'), {}, {"abc"}},
  };
  for (const Case& c : cases) {
    std::set<std::string> matching;
    std::set<std::string> other;
    EXPECT_TRUE(MatchFilterCondition(c.values, profile, c.op, c.operand, matching, other)) << c.operand;
    EXPECT_EQ(matching, c.matching) << c.op << " " << c.operand;
    EXPECT_EQ(other, c.other) << c.op << " " << c.operand;
  }
  // An active condition that matches nothing leaves the values empty and every value shown.
  ColumnFilter filter;
  filter.operand1 = "zzz";
  std::set<std::string> none;
  filter.CombineConditionMatches(none, none);
  EXPECT_TRUE(filter.selectedValues.empty());
  EXPECT_TRUE(filter.allSelected);
  EXPECT_TRUE(filter.includeBlanks);
}

} // namespace
} // namespace vantrel::app
