// The text grammar of one dynamic-regression term, and what a definition's terms tell: the
// term list, whether explanatory data are read, and where the variables' data end.
#include "app/core/items/regression_terms.h"

#include <gtest/gtest.h>

#include <climits>

#include "app/core/items/model_definitions.h"

namespace vantrel {
namespace {

// Fixes how a term's text is read, including cut-off and misplaced parts, and what a definition
// built from such terms reports. ParseRegressionTerm turns text into a DynRegrTermSpec,
// FormatRegressionTerm writes one back, and the later tests push parsed terms into a
// DynRegrModelDef. Text that does not read raises no error: the lag falls back to 0 and the power
// to 1.0.
TEST(RegressionTermsGrammar, NamesLagsAndPowers) {
  struct Case {
    const char* text;
    const char* name;
    // The bracket's number with its sign turned: [-1] gives 1, a period back, and [2] gives -2.
    int lag;
    double power;
    bool constant;
  };
  // A bracket without its closing half gives lag 0, not a partly read number. _TREND drops its lag
  // while _DEPENDENT keeps it.
  const Case cases[] = {
      {"_const", "_const", 0, 1.0, true},
      {"_CONST[-3]\\POW=LOG", "_CONST", 0, 1.0, true}, // the constant takes nothing more
      {"SALES[-1]", "SALES", 1, 1.0, false},
      {"SALES[2]", "SALES", -2, 1.0, false},
      {"SALES[", "SALES", 0, 1.0, false},
      {"SALES[-1", "SALES", 0, 1.0, false},
      {"PRICE\\POW=LOG", "PRICE", 0, 0.0, false},
      {"PRICE\\POW=SQR", "PRICE", 0, 0.5, false},
      {"PRICE\\POW=INV", "PRICE", 0, -1.0, false},
      {"PRICE\\POW=_AUTO", "PRICE", 0, -99.0, false},
      {"PRICE\\POW=BAD", "PRICE", 0, 1.0, false},
      {"PRICE\\", "PRICE", 0, 1.0, false},
      {"PRICE[-2]\\POW=LOG", "PRICE", 2, 0.0, false},
      {"X\\POW=SQR", "X", 0, 0.5, false}, // a one-letter name keeps its power
      {"X[-3]", "X", 3, 1.0, false},      // and its lag
      {"\\POW=SQR", "", 0, 1.0, false},   // the backslash stands at position 0
      {"[-1]X", "", 0, 1.0, false},       // the bracket stands at position 0
      {"_TREND[-1]", "_TREND", 0, 1.0, false},
      {"_DEPENDENT[-12]", "_DEPENDENT", 12, 1.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DynRegrTermSpec term = ParseRegressionTerm(c.text, true);
    EXPECT_EQ(term.szName, c.name);
    EXPECT_EQ(term.nLag, c.lag);
    EXPECT_EQ(term.dPower, c.power);
    EXPECT_EQ(term.bConstant != 0, c.constant);
    EXPECT_EQ(term.bActive, 1);
  }
}

// A spike without its period stops after the name: nothing of an earlier term survives.
TEST(RegressionTermsGrammar, ADatedDummyThatDoesNotReadKeepsItsDefaults) {
  // The dummy lacks the second number that _STEP(2020;3) has, so the lag stays 0 instead of 2 and
  // the power 1.0 instead of 0.0. The active flag still comes from the caller.
  const DynRegrTermSpec spike = ParseRegressionTerm("_SPIKE(2020)[-2]\\POW=LOG", false);
  EXPECT_EQ(spike.nLag, 0);
  EXPECT_EQ(spike.dPower, 1.0);
  EXPECT_EQ(spike.bActive, 0);
  EXPECT_EQ(ParseRegressionTerm("_STEP(2020;3)", true).szName, "_STEP(2020;3)");
}

TEST(RegressionTermsGrammar, FormatWritesTheBareNameAndTheDependentSeries) {
  DynRegrTermSpec term = ParseRegressionTerm("PRICE", true);
  EXPECT_EQ(FormatRegressionTerm(term), "PRICE");
  term.nLag = 3;
  term.dPower = 0.0;
  EXPECT_EQ(FormatRegressionTerm(term), "PRICE[-3] \\POW=LOG");
  const DynRegrTermSpec dependent = ParseRegressionTerm("_DEPENDENT[-1]", true);
  EXPECT_EQ(FormatRegressionTerm(dependent), "_DEPENDENT[-1]");
  // The second argument replaces only the reserved name; the lag is written as before.
  EXPECT_EQ(FormatRegressionTerm(dependent, "SALES"), "SALES[-1]");
}

// Builds a definition whose terms are all active, in the order given, with termData left empty;
// tests needing an inactive term or loaded data set them afterwards.
DynRegrModelDef Definition(std::initializer_list<const char*> terms, int optimize) {
  DynRegrModelDef definition;
  definition.Optimize = static_cast<std::int16_t>(optimize);
  for (const char* text : terms) definition.terms.push_back(ParseRegressionTerm(text, true));
  return definition;
}

TEST(RegressionTermsDefinition, TheTermListLeavesReservedTermsOutWhileTheSearchPicks) {
  // With Optimize at 1 only PRICE[-1] is listed; with 0, _CONST is listed too.
  const DynRegrModelDef searched = Definition({"_CONST", "_AUTO1", "PRICE[-1]"}, 1);
  ASSERT_EQ(searched.ListTermTexts().size(), 1u);
  EXPECT_EQ(searched.ListTermTexts()[0].first, "PRICE[-1]");
  EXPECT_EQ(Definition({"_CONST", "PRICE"}, 0).ListTermTexts().size(), 2u);
}

TEST(RegressionTermsDefinition, ExplanatoryDataAreUsedByTheSearchOrAnActiveTermWithData) {
  // The search alone is enough, even with no terms at all.
  EXPECT_TRUE(Definition({}, 1).UsesExplanatoryData());
  EXPECT_TRUE(Definition({"PRICE"}, 0).UsesExplanatoryData());
  EXPECT_FALSE(Definition({"_AUTO1"}, 0).UsesExplanatoryData());
  DynRegrModelDef zero = Definition({"PRICE"}, 0);
  // This flag alone turns the answer to false, though the term is still active.
  zero.terms[0].bAllZero = 1;
  EXPECT_FALSE(zero.UsesExplanatoryData());
  DynRegrModelDef inactive = Definition({"PRICE"}, 0);
  inactive.terms[0].bActive = 0;
  EXPECT_FALSE(inactive.UsesExplanatoryData());
}

TEST(RegressionTermsDefinition, TheLatestDataPeriodComesFromTheHelperElseTheLoadedData) {
  DynRegrModelDef definition = Definition({"_CONST", "PRICE", "ADS"}, 0);
  // INT_MIN means that no dated value is known, so any real period is later than it.
  const auto noHelpers = [](const std::string&) { return INT_MIN; };
  EXPECT_EQ(definition.LatestDataPeriod(noHelpers), INT_MIN) << "no variable has a dated value";
  definition.termData["ADS"] = {{100, 1.0}, {130, 2.0}};
  EXPECT_EQ(definition.LatestDataPeriod(noHelpers), 130);
  // PRICE gets 140 from the helper, while ADS, unknown to it, falls back to its loaded data ending
  // at 130; the later of the two is the result.
  const auto priceHelper = [](const std::string& name) { return name == "PRICE" ? 140 : INT_MIN; };
  EXPECT_EQ(definition.LatestDataPeriod(priceHelper), 140);
  // Terms whose loaded data are all zero give nothing to extend.
  DynRegrModelDef zeros = Definition({"ADS"}, 0);
  // The keys reach 130, but without a nonzero value they do not count, so the result is INT_MIN.
  zeros.termData["ADS"] = {{100, 0.0}, {130, 0.0}};
  EXPECT_EQ(zeros.LatestDataPeriod(noHelpers), INT_MIN);
}

} // namespace
} // namespace vantrel
