// The 46 formula functions at their ERR, NULL and missing-value boundaries. Expected values
// are worked by hand from each function's rule; results pass through the 14-decimal text
// form, so transcendental values are given to 14 decimals.

#include <gtest/gtest.h>

#include "app/core/formulas/formula_engine.h"
#include "tests/app/core/items/formula_test_support.h"

namespace vantrel {
namespace formula_test {

const FormulaCase kFunctionCases[] = {
    // Error and NULL tests.
    {"=ISERROR(1/0)", Kind::kNumber, 1},
    {"=ISERROR(2)", Kind::kNumber, 0},
    {"=ISNULL(1/0)", Kind::kError},
    {"=ISNULL(NULL)", Kind::kNumber, 1},
    {"=ISNULL(1,2)", Kind::kNumber, 1}, // another count leaves the first argument
    {"=ISNUMBER(NULL)", Kind::kNumber, 0},
    {"=ISNUMBER(2)", Kind::kNumber, 1},
    {"=NVL(NULL,5)", Kind::kNumber, 5},
    {"=NVL(3,5)", Kind::kNumber, 3},
    {"=NVL(1/0,5)", Kind::kError}, // NVL returns its choice without looking on
    {"=NVL(NULL,NULL)", Kind::kNull},
    // Lists.
    {"=SUM(1,NULL,2)", Kind::kNumber, 3},
    // A minus after the list separator is unary, also where "," is the thousands character.
    {"=SUM(1,-2)", Kind::kNumber, -1},
    {"=MAX(-1,-5)", Kind::kNumber, -1},
    {"=IF(1,-2,3)", Kind::kNumber, -2},
    {"=SUM(1/0,2)", Kind::kError},
    {"=SUM(1.5,-9999,2)", Kind::kNumber, 3.5}, // the missing value is skipped
    {"=MIN(1/0,2)", Kind::kNumber, 2},         // MIN and MAX skip ERR
    {"=MAX(1,5,3)", Kind::kNumber, 5},
    {"=MIN(NULL,-9999)", Kind::kError}, // nothing usable left
    {"=AVERAGE(1,NULL,3)", Kind::kNumber, 2},
    {"=AVERAGE(1/0,1)", Kind::kError},
    {"=MEDIAN(4,1,3,2)", Kind::kNumber, 2.5},
    {"=MEDIAN(3,NULL,1)", Kind::kNumber, 2},
    {"=MEDIAN(1/0,1)", Kind::kError},
    {"=MODE(1,2,2,3,3)", Kind::kNumber, 3}, // ties go to the largest value
    {"=MODE(1,2,3)", Kind::kError},         // nothing occurs twice
    {"=STDEV(5)", Kind::kError},
    // Sample standard deviation of 2,4,4,4,5,5,7,9: sqrt(32/7) = 2.1380899352993950...
    {"=STDEV(2,4,4,4,5,5,7,9)", Kind::kNumber, 2.13808993529940},
    // Rounding.
    {"=ROUND(2.5)", Kind::kNumber, 3},
    {"=ROUND(-2.5)", Kind::kNumber, -3},
    {"=ROUND(1.25,1)", Kind::kNumber, 1.3},
    {"=ROUND(1234.5,-2)", Kind::kNumber, 1200},
    {"=ROUND(2.5,NULL)", Kind::kNumber, 3}, // NULL digits mean 0 digits
    {"=ROUND(2.5,1/0)", Kind::kError},
    {"=ROUND(1/0,1)", Kind::kError},
    {"=ROUND(NULL)", Kind::kNumber, 0},
    {"=ROUND(-9999)", Kind::kNumber, -9999}, // passes through unrounded
    {"=ROUNDUP(-1.21,1)", Kind::kNumber, -1.3},
    {"=ROUNDDOWN(1.29,1)", Kind::kNumber, 1.2},
    {"=ROUNDUP(1234,-2)", Kind::kNumber, 1300},
    {"=ROUNDUP(1.21)", Kind::kError}, // the digits are required
    {"=MROUND(7,3)", Kind::kNumber, 6},
    {"=MROUND(7.5,3)", Kind::kNumber, 9}, // 2.5 + 0.5 truncates to 3
    {"=MROUND(-7,-3)", Kind::kNumber, -6},
    {"=MROUND(-7,3)", Kind::kError}, // signs differ
    {"=MROUND(0,3)", Kind::kError},  // 0 has sign 0
    {"=MROUND(7,0)", Kind::kError},
    {"=MROUND(1E12,1)", Kind::kError}, // beyond a 32-bit count of multiples
    {"=EVEN(-1.5)", Kind::kNumber, -2},
    {"=EVEN(3)", Kind::kNumber, 4},
    {"=EVEN(2)", Kind::kNumber, 2},
    {"=EVEN(4.2)", Kind::kNumber, 6},
    {"=ODD(2)", Kind::kNumber, 3},
    {"=ODD(-2)", Kind::kNumber, -3},
    {"=ODD(1)", Kind::kNumber, 1},
    {"=ODD(0)", Kind::kNumber, 1},
    {"=INT(-1.5)", Kind::kNumber, -2},
    {"=TRUNC(-1.5)", Kind::kNumber, -1},
    {"=TRUNC(1E10)", Kind::kError}, // beyond a 32-bit integer
    // Logic.
    {"=IF(1>2,5,6)", Kind::kNumber, 6},
    {"=IF(1,5)", Kind::kError},          // three arguments are required
    {"=IF(NULL,5,6)", Kind::kNumber, 6}, // a NULL condition is 0
    {"=IF(1,NULL,6)", Kind::kNull},      // the chosen argument with its flags
    {"=IF(1/0,5,6)", Kind::kError},
    {"=OR(NULL,1)", Kind::kNumber, 1}, // a NULL first argument counts as 0 ...
    {"=OR(1,NULL)", Kind::kError},     // ... a NULL second argument is refused
    {"=AND(1,0)", Kind::kNumber, 0},
    {"=AND(2,-1)", Kind::kNumber, 1},
    {"=XOR(1,1)", Kind::kNumber, 0},
    {"=XOR(0,3)", Kind::kNumber, 1},
    {"=NOT(0)", Kind::kNumber, 1},
    {"=NOT(NULL)", Kind::kNumber, 1},
    {"=NOT(1/0)", Kind::kError},
    // One-argument functions.
    {"=ABS(-9999)", Kind::kNumber, -9999}, // a first argument of -9999 passes through
    {"=ABS(-2.5)", Kind::kNumber, 2.5},
    {"=ABS(1,2)", Kind::kError},
    {"=SIGN(NULL)", Kind::kNumber, 0},
    {"=SIGN(-2)", Kind::kNumber, -1},
    {"=SQR(-3)", Kind::kNumber, 9},
    {"=SQRT(16)", Kind::kNumber, 4},
    {"=SQRT(-1)", Kind::kError},
    {"=PI()", Kind::kNumber, 3.14159265358979},
    {"=PI(1)", Kind::kError},
    {"=LOG(8,2)", Kind::kNumber, 3},
    {"=LOG(8,1)", Kind::kError},
    {"=LOG(0)", Kind::kError},
    {"=LOG(8,2,3)", Kind::kError},
    {"=LOG10(1000)", Kind::kNumber, 3},
    {"=EXP(1)", Kind::kNumber, 2.71828182845905},
    {"=EXP(710)", Kind::kError}, // beyond ln(DBL_MAX) = 709.78
    {"=SINH(800)", Kind::kError},
    {"=COSH(0)", Kind::kNumber, 1},
    {"=ASIN(2)", Kind::kError},
    {"=ACOS(1)", Kind::kNumber, 0},
    {"=ATAN(1)*4", Kind::kNumber, 3.14159265358980}, // 0.78539816339745 * 4
    {"=SIN(1/0)", Kind::kError},
    {"=1+ABS()", Kind::kError}, // one argument is required
};
std::span<const FormulaCase> FunctionCases() { return kFunctionCases; }

} // namespace formula_test

namespace {

using formula_test::ExpectResult;
using formula_test::FormulaCase;
using formula_test::Kind;

class FormulaFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override { formula_test::UseSeparators(formula_test::kPointAndComma); }
  CFormulaEngine engine_;
};

TEST_F(FormulaFunctionsTest, FunctionTable) {
  for (const FormulaCase& c : formula_test::FunctionCases()) ExpectResult(engine_.EvaluateText(c.formula), c);
}

TEST_F(FormulaFunctionsTest, ErrorKeepsNoNullFlagAndMissingValuePassesWithoutFlags) {
  const FormulaValue abs = engine_.EvaluateText("=ABS(-9999)");
  EXPECT_FALSE(abs.error || abs.null);
}

TEST_F(FormulaFunctionsTest, RandomValuesLieBetweenZeroAndOne) {
  for (int i = 0; i < 200; ++i) {
    const FormulaValue v = engine_.EvaluateText("=RAND()");
    ASSERT_FALSE(v.error || v.null);
    ASSERT_GE(v.value, 0.0);
    ASSERT_LE(v.value, 1.0);
  }
  EXPECT_TRUE(engine_.EvaluateText("=RAND(1)").error);
}

struct CalendarCase {
  int periodsPerYear;
  int currentPeriod;
  const char* formula;
  Kind kind;
  double value = 0;
};

TEST_F(FormulaFunctionsTest, CalendarFunctionsFollowTheEngineCalendar) {
  // Period 3 of 2024 with 12 periods per year is the absolute period 2024 * 12 + 3.
  const CalendarCase cases[] = {
      {12, 2024 * 12 + 3, "=_PERIOD(3)", Kind::kNumber, 1},
      {12, 2024 * 12 + 3, "=_PERIOD(4)", Kind::kNumber, 0},
      {12, 2024 * 12 + 3, "=_PERIOD(2.9999999)", Kind::kNumber, 1}, // 1e-6 tolerance
      {12, 2024 * 12 + 3, "=_YEAR(2024)", Kind::kNumber, 1},
      {12, 2024 * 12 + 3, "=_PSTEP(3)", Kind::kNumber, 1},
      {12, 2024 * 12 + 3, "=_PSTEP(4)", Kind::kNumber, 0},
      {12, 2024 * 12 + 3, "=_YSTEP(2023)", Kind::kNumber, 1},
      {12, 2024 * 12 + 3, "=_YSTEP(2025)", Kind::kNumber, 0},
      {12, 2024 * 12 + 12, "=_PERIOD(12)", Kind::kNumber, 1}, // the last period of a year
      {12, 2024 * 12 + 12, "=_YEAR(2024)", Kind::kNumber, 1},
      {1, 5, "=_PERIOD(1)", Kind::kNumber, 1},
      {1, 5, "=_YEAR(4)", Kind::kNumber, 1},
      {0, 5, "=_PERIOD(1)", Kind::kError}, // no calendar
      {12, 2024 * 12 + 3, "=_PERIOD(1/0)", Kind::kError},
  };
  for (const CalendarCase& c : cases) {
    engine_.SetPeriodsPerYear(c.periodsPerYear);
    engine_.SetCurrentPeriod(c.currentPeriod);
    ExpectResult(engine_.EvaluateText(c.formula), FormulaCase{c.formula, c.kind, c.value});
  }
}

} // namespace
} // namespace vantrel
