// The formula evaluator: tokens, validation, reduction, variables and lagged references.
// Expected values are worked by hand from the operator rules (precedence levels ^, * /, + -,
// =, < >, <= >=, <> with left association; every intermediate printed with 14 decimals).

#include "app/core/formulas/formula_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/core/items/formula_test_support.h"

namespace vantrel {
namespace {

using formula_test::ExpectResult;
using formula_test::FormulaCase;
using formula_test::Kind;

class FormulaEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    formula_test::UseSeparators(formula_test::kPointAndComma);
    CFormulaEngine::SetRowReferences({"{SALES}", "{NET SALES}"});
  }
  void TearDown() override { CFormulaEngine::SetRowReferences({}); }

  std::vector<std::string> Tokens(const char* text) {
    std::vector<std::string> tokens;
    CFormulaEngine::Tokenize(text, tokens, false);
    return tokens;
  }

  CFormulaEngine engine_;
};

} // namespace

// Operators, unary minus, NULL and ERR propagation, guards and number forms.
namespace formula_test {
const FormulaCase kOperatorCases[] = {
    {"=1+2*3", Kind::kNumber, 7},
    {"=(1+2)*3", Kind::kNumber, 9},
    {"=8-3-2", Kind::kNumber, 3},  // left association
    {"=2^3^2", Kind::kNumber, 64}, // (2^3)^2
    {"=2*3^2", Kind::kNumber, 18},
    {"=2^-1", Kind::kNumber, 0.5},
    {"=2*-3", Kind::kNumber, -6},
    {"=-3+5", Kind::kNumber, 2},
    {"=5-(-3)", Kind::kNumber, 8},
    {"=-2^2", Kind::kError}, // the minus is folded first: (-2)^2 is refused
    {"=0^2", Kind::kError},  // powers need a base above 0
    {"=10^300", Kind::kNumber, 1e300},
    {"=10^400", Kind::kError}, // ln(10)*400 = 921 exceeds ln(DBL_MAX) = 709.78
    {"=--3", Kind::kError},    // two tokens are left
    {"=5--3", Kind::kError},
    {"=3>2=1", Kind::kNumber, 1}, // "=" before ">": 3 > (2=1)
    {"=1<2<3", Kind::kNumber, 1},
    {"=1+2=3", Kind::kNumber, 1},
    {"=2<=2", Kind::kNumber, 1},
    {"=1>=2", Kind::kNumber, 0},
    {"=3<>3", Kind::kNumber, 0},
    {"=1/0", Kind::kError},
    {"=1/3*3", Kind::kNumber, 0.99999999999999}, // 1/3 is carried as 0.33333333333333
    {"=NULL+1", Kind::kNumber, 1},               // NULL is 0 for operators
    {"=NULL=0", Kind::kNumber, 1},
    {"=NULL", Kind::kNull},
    {"=\"\"", Kind::kNull},          // an empty pair of quotes is NULL
    {"=\"  \"+2", Kind::kNumber, 2}, // blanks after a quote are dropped
    {"=ERR", Kind::kError},
    {"=ERR*0", Kind::kError},
    {"=ERR>1", Kind::kError},
    {"=1E3+1", Kind::kNumber, 1001},
    {"=2.5e2", Kind::kNumber, 250},
    {"=1E-3", Kind::kError},          // the "-" splits the exponent off
    {"=1E308*10", Kind::kError},      // overflow to infinity is no result
    {"=-9999", Kind::kNumber, -9999}, // a missing value written as a number passes
    {"=-9999+1", Kind::kError},       // but arithmetic on it is an error
    {"=0-9999", Kind::kError},        // a computed -9999 is an error
    {"=1+SUM()", Kind::kNumber, 1},
    {"=PI()", Kind::kNumber, 3.14159265358979},
    {"=SUM()", Kind::kError}, // no operand
    {"1+2", Kind::kError},    // no leading "="
    {"", Kind::kError},
    {"=", Kind::kError},
    {"==1", Kind::kError},
    {"=1+", Kind::kError},
    {"=(1+2", Kind::kError},
    {"=1,2", Kind::kError}, // a list outside a call leaves three tokens
    {"=2 3", Kind::kError}, // one token that is no number
    {"=FOO(1)", Kind::kError},
    // Groups side by side and inside one another, each reduced on its own.
    {"=2*(3+4)-(1+1)*(2)", Kind::kNumber, 10},
    {"=1-(2)-(3)", Kind::kNumber, -4},
    {"=-(2)", Kind::kNumber, -2}, // the group leaves 2, then the minus folds
    {"=ABS(-(3))", Kind::kNumber, 3},
    {"=(1)(2)", Kind::kError},           // two values are left
    {"=(ABS)(-1)", Kind::kError},        // a call needs its name directly before its "("
    {"=MAX((1,5),3)", Kind::kNumber, 5}, // the inner list joins the call's arguments
    {"=((1,2))", Kind::kError},
};
std::span<const FormulaCase> OperatorCases() { return kOperatorCases; }
} // namespace formula_test

namespace {

TEST_F(FormulaEngineTest, OperatorTable) {
  for (const FormulaCase& c : formula_test::OperatorCases()) ExpectResult(engine_.EvaluateText(c.formula), c);
}

// Nesting is refused beyond its limit, and long or deeply nested formulas give the same
// results as short ones (their evaluation takes time in proportion to their length; the
// benchmark measures it).
TEST_F(FormulaEngineTest, NestingLimitAndLongFormulas) {
  const std::size_t limit = CFormulaEngine::kMaxFormulaNesting;
  auto parentheses = [](std::size_t depth) {
    return "=" + std::string(depth, '(') + "7" + std::string(depth, ')');
  };
  auto nested_abs = [](std::size_t depth) {
    std::string text = "=";
    for (std::size_t i = 0; i < depth; ++i) text += "ABS(";
    return text + "-1" + std::string(depth, ')');
  };
  auto long_sum = [](std::size_t terms) {
    std::string text = "=1";
    for (std::size_t i = 0; i < terms; ++i) text += "+1";
    return text;
  };
  auto sum_of_groups = [](std::size_t groups) {
    std::string text = "=(1)";
    for (std::size_t i = 1; i < groups; ++i) text += "+(1)";
    return text;
  };
  struct Case {
    std::string formula;
    Kind kind;
    double value = 0;
  };
  const Case cases[] = {
      {parentheses(limit), Kind::kNumber, 7},
      {parentheses(limit + 1), Kind::kError},
      {parentheses(100000), Kind::kError},
      {nested_abs(limit), Kind::kNumber, 1},
      {nested_abs(limit + 1), Kind::kError},
      {nested_abs(100000), Kind::kError},
      {"=" + std::string(limit, '(') + "1)" + std::string(limit - 1, ')') + "+" + std::string(limit, '(') +
           "2" + std::string(limit, ')'),
       Kind::kNumber, 3}, // the limit holds for the depth, not for the count of groups
      {long_sum(100000), Kind::kNumber, 100001},
      {sum_of_groups(20000), Kind::kNumber, 20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula.substr(0, 40));
    ExpectResult(engine_.EvaluateText(c.formula), {c.formula.c_str(), c.kind, c.value});
  }
  std::vector<std::string> tokens;
  CFormulaEngine::Tokenize(parentheses(limit + 1).substr(1), tokens, false);
  EXPECT_FALSE(engine_.Validate(tokens));
}

TEST_F(FormulaEngineTest, LiteralMissingValueHasNoFlag) {
  const FormulaValue result = engine_.EvaluateText("=-9999");
  EXPECT_EQ(result.value, -9999);
  EXPECT_FALSE(result.error);
  EXPECT_FALSE(result.null);
}

TEST_F(FormulaEngineTest, NullResultCarriesTheMissingValue) {
  EXPECT_EQ(engine_.EvaluateText("=NULL").value, -9999);
}

TEST_F(FormulaEngineTest, VariablesAreUpperCasedAndSubstituted) {
  engine_.SetVariable("Sales", 5);
  engine_.SetVariable("{Sales}", 4, -1);
  engine_.SetVariable("MISSING", FormulaValue(-9999.0));
  engine_.SetVariable("NOTHING", FormulaValue::Null());
  FormulaValue broken = FormulaValue::Error();
  engine_.SetVariable("BROKEN", broken);
  const FormulaCase cases[] = {
      {"=sales*2", Kind::kNumber, 10},
      {"={SALES}[-1]*2", Kind::kNumber, 8},
      {"=MISSING+1", Kind::kError}, // a variable made from -9999 is an error
      {"=NOTHING+1", Kind::kNumber, 1},
      {"=NOTHING", Kind::kNull},
      {"=BROKEN", Kind::kError},
      {"={NET SALES}+1", Kind::kError}, // a known row without a value cannot be reduced
  };
  for (const FormulaCase& c : cases) ExpectResult(engine_.EvaluateText(c.formula), c);
  EXPECT_TRUE(engine_.Variables().contains("{SALES}[-1]"));
}

TEST_F(FormulaEngineTest, GetVariableReadsNullAsZeroAndAbsentAsPlainZero) {
  engine_.SetVariable("N", FormulaValue::Null());
  const FormulaValue null_value = engine_.GetVariable("N");
  EXPECT_EQ(null_value.value, 0);
  EXPECT_TRUE(null_value.null);
  const FormulaValue absent = engine_.GetVariable("ABSENT");
  EXPECT_EQ(absent.value, 0);
  EXPECT_FALSE(absent.error || absent.null);
}

TEST_F(FormulaEngineTest, EnginesAreCopiedWithTheirVariables) {
  engine_.SetVariable("X", 2);
  CFormulaEngine copy = engine_;
  copy.SetVariable("X", 3);
  EXPECT_EQ(engine_.EvaluateText("=X*10").value, 20);
  EXPECT_EQ(copy.EvaluateText("=X*10").value, 30);
}

// One text evaluated again and again (as over the periods of a row) follows every change of
// values, of variable names and of the separators.
TEST_F(FormulaEngineTest, RepeatedTextFollowsValuesNamesAndSeparators) {
  const char* formula = "=X*2+Y";
  EXPECT_TRUE(engine_.EvaluateText(formula).error); // X and Y unknown
  engine_.SetVariable("X", 1.5);
  EXPECT_TRUE(engine_.EvaluateText(formula).error); // Y still unknown
  engine_.SetVariable("Y", 1);
  EXPECT_EQ(engine_.EvaluateText(formula).value, 4);
  engine_.SetVariable("X", 10);
  EXPECT_EQ(engine_.EvaluateText(formula).value, 21);
  engine_.SetVariable("X", FormulaValue::Null());
  EXPECT_EQ(engine_.EvaluateText(formula).value, 1);
  engine_.ClearVariables();
  EXPECT_TRUE(engine_.EvaluateText(formula).error);

  engine_.SetVariable("X", 2);
  EXPECT_EQ(engine_.EvaluateText("=SUM(X;1)").error, true); // ";" is no separator here
  formula_test::UseSeparators(formula_test::kCommaAndSemicolon);
  EXPECT_EQ(engine_.EvaluateText("=SUM(X;1)").value, 3);
  formula_test::UseSeparators(formula_test::kPointAndComma);
  EXPECT_TRUE(engine_.EvaluateText("=SUM(X;1)").error);
}

TEST_F(FormulaEngineTest, TokenizerKeepsReferencesWhole) {
  EXPECT_EQ(Tokens("=IF({NET SALES}[-1]>0,{A+B}/2,NULL)"),
            (std::vector<std::string>{"=", "IF", "(", "{NET SALES}[-1]", ">", "0", ",", "{A+B}", "/", "2",
                                      ",", "NULL", ")"}));
  EXPECT_EQ(Tokens("1<=2<>3>=4"), (std::vector<std::string>{"1", "<=", "2", "<>", "3", ">=", "4"}));
  EXPECT_EQ(Tokens(" a b + c "), (std::vector<std::string>{"a b", "+", "c"}));
  std::vector<std::string> operands;
  CFormulaEngine::Tokenize("=SUM({X}[-2],3)*{Y}", operands, true);
  EXPECT_EQ(operands, (std::vector<std::string>{"SUM", "{X}[-2]", "3", "{Y}"}));
}

struct ValidationCase {
  const char* text; // without the leading "="
  bool valid;
};

TEST_F(FormulaEngineTest, ValidatorTable) {
  engine_.SetVariable("PRICE", 2);
  const ValidationCase cases[] = {
      {"SUM()", false},                                            // a call without operands
      {"PI()", true},                                              // PI and RAND count as operands
      {"RAND()", true},      {"SUM(1,2)", true}, {"sum(1)", true}, // function names in any case
      {"SUM(1,)", false},                                          // an argument is still expected
      {"1+", false},         {"+1", false},                        // an operator before any operand
      {"-1", true},                                                // a leading minus may be unary
      {"FOO(1)", false},                                           // unknown name
      {"{SALES}", true},                                           // a known row reference
      {"{SALES}[-1]", true},                                       // its lag
      {"{OTHER}", false},    {"PRICE*2", true},                    // a variable of the engine
      {"NULL", true},        {"ERR", true},      {"(1", false},
      {"1)", false},         {")1(", false}, // depth below zero on the way
      {"((1))", true},       {"1 2", false},
  };
  for (const ValidationCase& c : cases) {
    std::vector<std::string> tokens;
    CFormulaEngine::Tokenize(c.text, tokens, false);
    EXPECT_EQ(engine_.Validate(tokens), c.valid) << c.text;
  }
}

TEST(FormulaReferenceTest, ParseLaggedReference) {
  EXPECT_EQ(ParseLaggedReference("{X}[-2]", "{x}"), -2);
  EXPECT_EQ(ParseLaggedReference("{X}", "{X}"), 0);
  EXPECT_EQ(ParseLaggedReference("{X}[3]", "{X}"), 3);
  EXPECT_EQ(ParseLaggedReference("{X}[]", "{X}"), -9999);
  EXPECT_EQ(ParseLaggedReference("{XY}", "{X}"), -9999);
  EXPECT_EQ(ParseLaggedReference("{X}[ -1]", "{X}"), -9999); // only the canonical spelling
  EXPECT_EQ(ParseLaggedReference("{X}[+1]", "{X}"), -9999);
  EXPECT_EQ(ParseLaggedReference("{X}[-01]", "{X}"), -9999);
  EXPECT_EQ(ParseLaggedReference("{X", "{X}"), -9999);
}

TEST(FormulaReferenceTest, CollectReferenceOffsets) {
  EXPECT_EQ(CollectReferenceOffsets({"{A}", "{A}[-1]", "{B}[-12]"}), (std::set<int>{-12, -1, 0}));
  EXPECT_EQ(CollectReferenceOffsets({}), (std::set<int>{0}));
  EXPECT_EQ(CollectReferenceOffsets({"{A}[x]"}), (std::set<int>{0}));
}

TEST(FormulaReferenceTest, CollectFormulaReferences) {
  formula_test::UseSeparators(formula_test::kPointAndComma);
  std::set<std::string> references;
  std::set<std::string> names;
  CollectFormulaReferences({"={a}[-1]+{B}", "=SUM({a},2)"}, references, names);
  EXPECT_EQ(references, (std::set<std::string>{"{A}[-1]", "{B}", "SUM", "{A}", "2"}));
  EXPECT_EQ(names, (std::set<std::string>{"{A}", "{B}", "SUM", "2"}));
}

// Several engines on parallel threads, each with its own variables, give the results of one
// engine on one thread.
TEST_F(FormulaEngineTest, ParallelEnginesAgreeWithOneThread) {
  const std::vector<std::string> formulas = {"={SALES}*1.5+{SALES}[-1]/3-2",
                                             "=IF({SALES}>{SALES}[-1],{SALES}-{SALES}[-1],NULL)",
                                             "=ROUND({SALES}/7,2)",
                                             "=SUM({SALES},{SALES}[-1],NULL)*_PERIOD(3)",
                                             "=MEDIAN({SALES},4,{SALES}[-1])",
                                             "=STDEV({SALES},{SALES}[-1],10)"};
  auto run = [&](int thread_number, std::vector<double>& out) {
    CFormulaEngine engine;
    engine.SetPeriodsPerYear(12);
    for (int period = 1; period <= 200; ++period) {
      engine.SetCurrentPeriod(period);
      engine.SetVariable("{SALES}", period * 1.25);
      engine.SetVariable("{SALES}", (period % 7) * 3.0, -1);
      for (const std::string& f : formulas) {
        const FormulaValue v = engine.EvaluateText(f);
        out.push_back(v.error ? -1e300 : v.null ? -2e300 : v.value);
      }
    }
    (void)thread_number;
  };
  std::vector<double> expected;
  run(0, expected);
  constexpr int kThreads = 4;
  std::vector<std::vector<double>> results(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back(run, t, std::ref(results[t]));
  // Publishing tables while engines evaluate (as the document does when it fills its row
  // references) hands the engines a new snapshot without disturbing a running evaluation.
  for (int i = 0; i < 50; ++i) CFormulaEngine::SetRowReferences({"{SALES}", "{NET SALES}"});
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(results[t], expected) << "thread " << t;
}

} // namespace
} // namespace vantrel
