// Formula text helpers: references, range aggregates, separator conversion, digits, median
// and mode. Expected values are worked by hand.

#include "app/core/formulas/formula_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace vantrel {
namespace {

TEST(FormulaTextTest, MakeFormulaReference) {
  EXPECT_EQ(MakeFormulaReference("Net sales", true), "{NET SALES}");
  EXPECT_EQ(MakeFormulaReference("Net sales", false), "{Net sales}");
}

struct AggregateCase {
  const char* text;
  char separator;
  bool found;
  const char* call = "";
  const char* function = "";
  const char* row = "";
  const char* start = "";
  const char* end = "";
  int startPosition = -1;
  int endPosition = -1;
};

TEST(FormulaTextTest, FindRangeAggregateTable) {
  const AggregateCase cases[] = {
      {"=2*SUM({S},1:12)+1", ',', true, "SUM({S},1:12)", "SUM", "{S}", "1", "12", 3, 15},
      {"=AVERAGE ( {A B} ; -3 : 0 )", ';', true, "AVERAGE ( {A B} ; -3 : 0 )", "AVERAGE", "{A B}", "-3", "0",
       1, 26},
      {"=ROUND(MEDIAN({X},1:(2)),1)", ',', true, "MEDIAN({X},1:(2))", "MEDIAN", "{X}", "1", "(2)", 7, 23},
      {"=SUM({S},1:12:3)", ',', false}, // two colons
      {"=SUM({S})", ',', false},        // no separator
      {"=SUM(1:12)", ',', false},
      {"=SUM({S},:12)", ',', false},          // empty range start
      {"=SUM({S},1:12", ',', false},          // no closing parenthesis
      {"=SUM({S};1:12)", ',', false},         // another separator than the one given
      {"=SUM(1,2)+MAX({S},1:3)", ',', false}, // only the first aggregate call is examined
      {"=XSUM({S},1:2)", ',', false},         // not one of the names
      {"=MYSUM({S},1:2)+MIN({T},2:4)", ',', true, "MIN({T},2:4)", "MIN", "{T}", "2", "4", 16, 27},
      {"=sum({S},1:2)", ',', false}, // names are exact upper case
      {"", ',', false},
  };
  for (const AggregateCase& c : cases) {
    SCOPED_TRACE(c.text);
    RangeAggregateCall found;
    ASSERT_EQ(FindRangeAggregate(c.text, c.separator, found), c.found);
    EXPECT_EQ(found.call, c.call);
    EXPECT_EQ(found.function, c.function);
    EXPECT_EQ(found.row, c.row);
    EXPECT_EQ(found.rangeStart, c.start);
    EXPECT_EQ(found.rangeEnd, c.end);
    EXPECT_EQ(found.startPosition, c.startPosition);
    EXPECT_EQ(found.endPosition, c.endPosition);
  }
}

struct ConversionCase {
  const char* text;
  char savedDecimal, saved_list, currentDecimal, current_list;
  const char* converted;
  int replaced;
};

TEST(FormulaTextTest, ConvertSeparatorsTable) {
  const ConversionCase cases[] = {
      {"=SUM(1,5;2)", ',', ';', '.', ',', "=SUM(1.5,2)", 2},           // swapped settings
      {"=SUM(1.5,2)", '.', ',', ',', ';', "=SUM(1,5;2)", 2},           // and back
      {"=SUM(1.5;2;3)", '.', ';', '.', ',', "=SUM(1.5,2,3)", 2},       // only the list separator
      {"=SUM(1,5;2)", ',', ';', '.', ';', "=SUM(1.5;2)", 1},           // only the decimal character
      {"=SUM(1.5,2)", '.', ',', '.', ',', "=SUM(1.5,2)", 0},           // nothing to do
      {"=IF(1,5;\"2,5\")", ',', ';', '.', ',', "=IF(1.5,\"2,5\")", 2}, // a quoted text stays
      {"=SUM(1,5,2)", ',', ',', '.', ',', "=SUM(1,5,2)", 0},           // one character for both: left
      {"=SUM(1.5,2)", '.', ',', ',', ',', "=SUM(1.5,2)", 0},           // nor written ambiguously
      {"=SUM(1'5;2)", '\'', ';', ' ', '|', "=SUM(1 5|2)", 2},          // any other characters
  };
  for (const ConversionCase& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(ConvertSeparators(text, c.savedDecimal, c.saved_list, c.currentDecimal, c.current_list),
              c.replaced)
        << c.text;
    EXPECT_EQ(text, c.converted) << c.text;
  }
}

TEST(FormulaTextTest, DigitsToInt) {
  EXPECT_EQ(DigitsToInt("Event 12b"), 12);
  EXPECT_EQ(DigitsToInt("-7"), 7);
  EXPECT_EQ(DigitsToInt("a1b2c3"), 123);
  EXPECT_EQ(DigitsToInt("none"), 0);
  EXPECT_EQ(DigitsToInt("99999999999"), INT_MAX);
}

TEST(FormulaTextTest, MedianOfValues) {
  const std::vector<FormulaValue> odd = {3.0, FormulaValue::Null(), 1.0};
  EXPECT_EQ(MedianOfValues(odd).value, 2);
  const std::vector<FormulaValue> even = {4.0, 1.0, 3.0, 2.0, FormulaValue::Plain(-9999.0)};
  EXPECT_EQ(MedianOfValues(even).value, 2.5);
  EXPECT_TRUE(MedianOfValues(std::vector<FormulaValue>{FormulaValue::Null()}).error);
  EXPECT_TRUE(MedianOfValues(std::vector<FormulaValue>{1.0, FormulaValue::Error()}).error);
  EXPECT_TRUE(
      MedianOfValues(std::vector<FormulaValue>{1.0, FormulaValue(-9999.0)}).error); // made from -9999: ERR
  EXPECT_TRUE(MedianOfValues({}).error);
}

TEST(FormulaTextTest, ModeOfValues) {
  EXPECT_EQ(ModeOfValues(std::vector<FormulaValue>{1.0, 1.0, 2.0, 2.0}).value, 2); // largest of a tie
  EXPECT_EQ(ModeOfValues(std::vector<FormulaValue>{5.0, 1.0, 5.0, 2.0, 2.0, 5.0}).value, 5);
  EXPECT_TRUE(ModeOfValues(std::vector<FormulaValue>{1.0, 2.0}).error); // nothing occurs twice
  EXPECT_TRUE(ModeOfValues(std::vector<FormulaValue>{1.0, 1.0, FormulaValue::Error()}).error);
  EXPECT_TRUE(ModeOfValues(std::vector<FormulaValue>{FormulaValue::Null()}).error);
}

} // namespace
} // namespace vantrel
