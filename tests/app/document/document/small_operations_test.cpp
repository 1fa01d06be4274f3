/*
 * Checks the small value types and helpers around a document: filter values, watched options, date
 * ranges, name sets, row lists, the end of the forecast and the tokens formulas refer to rows by.
 * The first tests need no document and build their values in place. The last two use the fixture,
 * because the forecast end is worked out from the document's calendar and options, and the row
 * tokens from its project settings.
 */
#include "app/document/document/small_operations.h"

#include <gtest/gtest.h>

#include "app/core/formulas/formula_tables.h"
#include "app/document/document/project_queries.h"
#include "platform/strings/string_ids.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

// The other value picks the rule, so the comparison is not symmetric. If it has text, texts are
// compared; if not, a number of exactly -9999 means codes are compared, and any other number means
// numbers are. In the first row code and number both differ, yet equal texts make the values
// equal.
TEST(FilterValue, DiffersByTextThenCodeThenNumber) {
  struct Row {
    FilterValue mine, other;
    bool differs;
  };
  const Row table[] = {
      {{1, 5.0, "a"}, {2, 6.0, "a"}, false}, // the other's text decides
      {{1, 5.0, "a"}, {1, 5.0, "b"}, true},
      {{1, 5.0, ""}, {2, -9999.0, ""}, true}, // no text, number exactly -9999: codes
      {{1, 5.0, ""}, {1, -9999.0, ""}, false},
      {{1, 5.0, ""}, {2, -9998.9999, ""}, true}, // any other number: numbers
      {{1, 5.0, ""}, {2, 5.0, ""}, false},
  };
  for (const Row& row : table) EXPECT_EQ(row.mine.Differs(row.other), row.differs);
}

TEST(FilterValueMap, MergeAndDiffers) {
  FilterValueMap map;
  map.values["A"] = {1, 1.0, ""};
  FilterValueMap source;
  source.values["A"] = {2, 2.0, ""};
  source.values["B"] = {3, 3.0, ""};
  EXPECT_TRUE(map.Differs(source));
  // Merge overwrites as well as adds: A takes over the source's 2.0 and B is new. Without the
  // overwrite the Differs check below would still find A unequal.
  EXPECT_EQ(map.Merge(source), 1);
  EXPECT_EQ(map.values.size(), 2u);
  EXPECT_FALSE(map.Differs(source));
  FilterValueMaps a;
  FilterValueMaps b;
  b.maps[2].values["X"] = {1, 1.0, ""};
  EXPECT_FALSE(a.Differs(b)) << "keys missing from this map never differ";
  // Both now have the key, and the numbers 2.0 and 1.0 decide although the codes are equal.
  a.maps[2].values["X"] = {1, 2.0, ""};
  EXPECT_TRUE(a.Differs(b));
}

TEST(OptionsWatch, ComparesOnlyWatchedFields) {
  _inivalex base;
  OptionsWatch<_inivalex> none(base);
  _inivalex other;
  other.Horizon = 99;
  EXPECT_TRUE(none.IsUnchanged(other)) << "nothing watched";
  OptionsWatch<_inivalex> watch(base);
  // The fields passed in are members of base itself, and the same fields are then compared in the
  // other object. The one with Watch64 is tried separately at the end, with Horizon equal again,
  // so that Upper alone makes the difference.
  watch.Watch32(base.Horizon);
  watch.Watch64(base.Upper);
  EXPECT_EQ(watch.Size(), 2u);
  EXPECT_FALSE(watch.IsUnchanged(other));
  other.Horizon = base.Horizon;
  other.Decimals = 7; // not watched
  EXPECT_TRUE(watch.IsUnchanged(other));
  other.Upper = 0.5;
  EXPECT_FALSE(watch.IsUnchanged(other));
}

TEST(SmallOperations, DateRangeNamesAndSets) {
  // FillDefaults replaces the 0 with the value given and the step of -1 with 1. The last value of
  // 5 is kept even though it now lies below the first.
  DateRange range{0, -1, 5};
  range.FillDefaults(12);
  EXPECT_EQ(range.first, 12);
  EXPECT_EQ(range.step, 1);
  EXPECT_EQ(range.last, 5);
  EXPECT_EQ(FormatFvaVersus("Stat Forecast"), "FVA versus Stat Forecast");
  std::set<std::string> names;
  AddStringIdToSet(names, platform::kIdsRowFinalForecast);
  // An id without text adds nothing, not even an empty name, and is not found afterwards either.
  AddStringIdToSet(names, 1); // no text
  EXPECT_EQ(names, std::set<std::string>{"Final Forecast"});
  EXPECT_TRUE(SetHasStringId(names, platform::kIdsRowFinalForecast));
  EXPECT_FALSE(SetHasStringId(names, 1));
  EXPECT_TRUE(SharesNameNoCase({"Cases", "Eaches"}, {"EACHES"}));
  EXPECT_FALSE(SharesNameNoCase({"Cases"}, {}));
  const auto paths = PathMapFromNameMap(std::map<std::string, int>{{"Temp", 3}});
  EXPECT_EQ(paths.at(KeyPath{"Temp"}), 3);
}

TEST(RowList, ShownRowsAndItemTexts) {
  RowList list;
  ExtType a;
  ExtType b;
  ExtType c;
  a.name = "A";
  // Display 2 and 1 both count as shown; B keeps its default and does not.
  a.Display = 2;
  a.itemTexts = {{"x", "One"}};
  b.name = "B";
  b.itemTexts = {{"y", "Two"}};
  c.name = "C";
  c.Display = 1;
  c.itemTexts = {{"x", "ONE"}, {"z", "Three"}};
  list.rows = {a, b, c};
  EXPECT_EQ(list.GetShownRows().size(), 2u);
  EXPECT_EQ(list.GetShownRowNames(), (std::set<std::string>{"A", "C"}));
  EXPECT_EQ(list.GetItemCodes(), (std::set<std::string>{"x", "y", "z"}));
  // This is looser than comparing the maps: C also has the code z, which A lacks, and the texts
  // still count as the same. After CopyItemTexts the maps are equal in full.
  EXPECT_TRUE(a.HasSameItemTexts(c)) << "texts compare without regard to case";
  c.itemTexts["x"] = "Uno";
  EXPECT_FALSE(a.HasSameItemTexts(c));
  a.CopyItemTexts(c);
  EXPECT_EQ(a.itemTexts, c.itemTexts);
  StatusTypeList s1;
  StatusTypeList s2;
  s1.Add({1, "Open", 0, 0, 0});
  s2.Add({1, "Open", 0, 0, 0});
  EXPECT_FALSE(s1.Differs(s2));
  s2.types[0].backgroundColour = 5;
  EXPECT_TRUE(s1.Differs(s2));
}

using ForecastEndTest = DocumentTest;

// Periods count from 1, so the formula takes 1 off before dividing and adds it back to the
// remainder. Without that, period 12 of 2023 plus 12 would give 24300 and land in period 1 of 2025
// instead of period 12 of 2024. The row with 0 periods per year must give zeros without ever
// dividing.
TEST_F(ForecastEndTest, LastForecastPeriodWorkedByHand) {
  struct Row {
    int ppy, lastYear, lastPeriod, horizon, holdout;
    ForecastEndPeriod end;
  };
  const Row table[] = {
      // n = 12*2023 + 12 + 12 - 0 - 1 = 24299 -> 24299 / 12 = 2024, 24299 mod 12 + 1 = 12
      {12, 2023, 12, 12, 0, {2024, 12, 12, 12}},
      // n = 12*2023 + 5 + 3 - 2 - 1 = 24281 -> 2023, 5 + 1 = 6
      {12, 2023, 5, 3, 2, {2023, 6, 12, 12}},
      // annual: n = 2020 + 1 + 4 - 0 - 1 = 2024, period 1
      {1, 2020, 1, 4, 0, {2024, 1, 1, 1}},
      // no calendar yet
      {0, 2020, 1, 4, 0, {0, 0, 0, 0}},
  };
  const auto doc = MakeDocument();
  // One document serves all rows, so each round has to set all five inputs.
  for (const Row& row : table) {
    doc->Calendar().periodsPerYear = row.ppy;
    doc->Calendar().lastYear = row.lastYear;
    doc->Calendar().lastPeriod = row.lastPeriod;
    doc->Calendar().Holdout = row.holdout;
    doc->Options().Horizon = row.horizon;
    EXPECT_EQ(GetForecastEndPeriod(*doc), row.end) << row.ppy << " " << row.lastPeriod;
  }
  doc->Outputs().WidenWaterfallWindow(3, 3);
  doc->ResetWaterfallCache();
  EXPECT_EQ(doc->Outputs().WaterfallFirst(), -1);
}

TEST_F(ForecastEndTest, RowTokensReachTheFormulaEvaluator) {
  const auto doc = MakeDocument();
  ExtType promo;
  promo.kind = kRowExternal;
  promo.name = "Promo";
  doc->ProjectSettings().Rows(kRowExternal).rows.push_back(promo);
  EXPECT_EQ(GetAllRowTypes(*doc).size(), 6u); // five fixed rows and the external row
  // Needed after the row is added: this call carries the project's rows into the formula tables,
  // where each is found by its name in braces.
  doc->RefreshRowTokens();
  const auto references = CurrentFormulaTables()->rowReferences;
  EXPECT_EQ(references.size(), 6u);
  EXPECT_EQ(references.count("{Promo}"), 1u);
  EXPECT_EQ(references.count("{Integer Forecast}"), 1u);
}

} // namespace
} // namespace vantrel::testing
