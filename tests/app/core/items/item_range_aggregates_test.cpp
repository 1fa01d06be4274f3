// Range aggregates in item formulas. History 1, 2, 3, ... from 2020-01, so 2022 holds 25 to
// 36; adjusted forecast 100, 101, 102 from 2023-01. Sums are worked by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/app/core/items/item_formula_test_support.h"

namespace vantrel {
namespace {

using testing_support::FormulaFakeDocument;
using testing_support::MakeRow;
using testing_support::Period;

// Checks how calls such as SUM(row,from:to) in an item formula are computed and replaced by
// generated names. ParseFormula rewrites the text in place and puts the values into a map under
// those names, while failures leave the call standing and add messages to the fake document. Tests
// compare three things: the text, the value and the messages.
constexpr int kFirstForecast = Period(2023, 1);

// The history runs to 2022-12 and the forecast starts right after it, so ranges around offset 0
// cross from one to the other. PROMO is a hierarchy row with gaps, which shows that missing
// periods are skipped.
class ItemRangeAggregatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::RegisterFormulaFunctions();
    item = testing_support::MakeForecastItem(doc, 36);
    for (int k = 0; k < 3; ++k) item->SetSeriesValue(kSeriesAdjusted, kFirstForecast + k, 100.0 + k, false);
    // PROMO has its values at offsets -3 and -1, that is 2022-10 and 2022-12, and none from the
    // first forecast period on.
    doc.rowTypes[3] = {MakeRow(3, 0, "PROMO")};
    doc.hierarchyRows[{3, 0}] = {{kFirstForecast - 3, 4.0}, {kFirstForecast - 1, 8.0}};
  }

  // The formula with its calls replaced, and the single aggregate's value (-9999: none).
  std::pair<std::string, double> Parse(const std::string& formula, int period = kFirstForecast) {
    std::vector<std::string> texts{formula};
    RangeAggregateMap aggregates;
    // The return value is 1 for failed calls too, so success has to be judged by the rewritten
    // text and the messages.
    EXPECT_EQ(item->ParseFormula(0, texts, period, aggregates), 1);
    // With no aggregate, or more than one, there is no single value to return, and the helper
    // gives the missing value.
    const double value = aggregates.size() == 1 ? aggregates.begin()->second.value : kMissingValue;
    return {texts.front(), value};
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : doc.messages) texts.push_back(message.text);
    return texts;
  }

  FormulaFakeDocument doc;
  std::unique_ptr<CItem> item;
};

TEST_F(ItemRangeAggregatesTest, AggregatesOverSignedOffsetsAndLabelsWithSwapAndClamp) {
  const struct {
    const char* formula;
    double value;
  } cases[] = {
      {"=SUM(HISTFC,-12:-1)", 366},            // 25 + ... + 36
      {"=SUM(HISTFC,-1:-12)", 366},            // bounds swapped
      {"=SUM(HISTFC,-1:1)", 237},              // 36, then the forecast 100 + 101
      {"=SUM(FORECAST,0:2)", 303},             // unsigned 2 is p + 2
      {"=SUM(FORECAST,+1:2)", 203},            // a leading plus sign is an offset too
      {"=SUM(HISTFC,2019-01:2020-03)", 6},     // clamped to the first historic period
      {"=SUM(FORECAST,2023-02:2030-01)", 203}, // clamped to the end of the horizon
      {"=AVERAGE(PROMO,-6:-1)", 6},            // two of six periods have values: (4 + 8) / 2
      {"=AVERAGE({PROMO},-6:-1)", 6},          // braces are dropped
      {"=MIN(PROMO,-6:-1)", 4},
      {"=MAX(PROMO,-6:-1)", 8},
  };
  // The first range covers offsets -12 to -1, the twelve values 25 to 36 with a mean of 30.5: 12 *
  // 30.5 = 366.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    const auto [text, value] = Parse(c.formula);
    // The generated name in place of the call proves that it was recognised; the value alone would
    // not show that the text was changed.
    EXPECT_EQ(text.rfind("=__", 0), 0u) << text;
    EXPECT_DOUBLE_EQ(value, c.value);
  }
  EXPECT_TRUE(doc.messages.empty());
}

TEST_F(ItemRangeAggregatesTest, EachFailureGivesItsMessageAndLeavesTheCall) {
  const struct {
    const char* formula;
    std::vector<std::string> messages;
  } cases[] = {
      {"=SUM(HISTFC,2024-13:1)", {"Error - unrecognized date '2024-13' in =SUM(HISTFC,2024-13:1)"}},
      {"=SUM(HISTFC,1:x)", {"Error - unrecognized date 'x' in =SUM(HISTFC,1:x)"}},
      {"=SUM(XYZ,1:2)", {"Error - unrecognized data type XYZ in =SUM(XYZ,1:2)"}},
      {"=SUM(stat,1:3)",
       {"Error - invalid formula syntax in =SUM(stat,1:3)", "Error - no values found for =SUM(stat,1:3)"}},
      {"=SUM(PROMO,1:3)", {"Error - no values found for =SUM(PROMO,1:3)"}},
      {"=MEDIAN(STAT,1:3)", {"Error - unrecognized function MEDIAN in =MEDIAN(STAT,1:3)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    // The document is shared by all cases and collects messages, so it is emptied before the next
    // parse.
    doc.messages.clear();
    // A failed call stays in the text exactly as written, including the case of its letters.
    EXPECT_EQ(Parse(c.formula).first, c.formula);
    EXPECT_EQ(MessageTexts(), c.messages);
  }
}

TEST_F(ItemRangeAggregatesTest, LowerCaseFunctionNamesAreNotCalls) {
  // Unlike the unknown MEDIAN above, a name in small letters is not taken for a call at all, so
  // there is no message either.
  EXPECT_EQ(Parse("=sum(STAT,1:3)").first, "=sum(STAT,1:3)");
  EXPECT_TRUE(doc.messages.empty());
}

TEST_F(ItemRangeAggregatesTest, GeneratedNamesAreWrittenIntoTheText) {
  std::vector<std::string> texts{"=SUM(HISTFC,-12:-1)+AVERAGE(STAT,1:2)"};
  RangeAggregateMap aggregates;
  item->ParseFormula(0, texts, kFirstForecast, aggregates);
  // The number at the end runs on across the whole formula and does not restart for another
  // function: 0 for SUM, 1 for AVERAGE.
  EXPECT_EQ(texts.front(), "=__SUM_HISTFC_0+__AVERAGE_STAT_1");
  ASSERT_EQ(aggregates.size(), 2u);
  EXPECT_EQ(aggregates.at("__SUM_HISTFC_0").call, "SUM(HISTFC,-12:-1)");
  EXPECT_DOUBLE_EQ(aggregates.at("__SUM_HISTFC_0").value, 366);
  EXPECT_DOUBLE_EQ(aggregates.at("__AVERAGE_STAT_1").value, 0); // the statistical forecast is 0
}

TEST_F(ItemRangeAggregatesTest, CallsOfSeveralFormulasInOneMapKeepTheirOwnValues) {
  // One map serves three formulas. The second call has the same function and row but another
  // range, so it needs a new name, or its 35 would replace the 36. The third repeats the first
  // call and shares its entry, which leaves two.
  RangeAggregateMap aggregates;
  item->ParseFormulaText(0, "=SUM(HISTFC,-1:-1)", kFirstForecast, aggregates);
  item->ParseFormulaText(0, "=SUM(HISTFC,-2:-2)", kFirstForecast, aggregates);
  item->ParseFormulaText(0, "=SUM(HISTFC,-1:-1)*2", kFirstForecast, aggregates);
  ASSERT_EQ(aggregates.size(), 2u);
  EXPECT_DOUBLE_EQ(aggregates.at("__SUM_HISTFC_0").value, 36);
  EXPECT_DOUBLE_EQ(aggregates.at("__SUM_HISTFC_1").value, 35);
}

} // namespace
} // namespace vantrel
