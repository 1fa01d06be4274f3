// The stored text of a regression term and its parse back.
#include <gtest/gtest.h>

#include "app/core/items/regression_terms.h"

namespace vantrel {
namespace {

TEST(RegressionTermText, FormatAndParse) {
  struct Case {
    const char* text;
    const char* name;
    int lag;
    double power;
  };
  const Case cases[] = {
      {"PRICE[-2]\\POW=SQR", "PRICE", 2, 0.5}, {"ADS", "ADS", 0, 1.0},        {"X\\POW=LOG", "X", 0, 0.0},
      {"X[-12]\\POW=INV", "X", 12, -1.0},      {"T\\POW=1.25", "T", 0, 1.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DynRegrTermSpec term = ParseRegressionTerm(c.text, false);
    EXPECT_EQ(term.szName, c.name);
    EXPECT_EQ(term.nLag, c.lag);
    EXPECT_EQ(term.dPower, c.power);
    EXPECT_EQ(term.bActive, 0);
    EXPECT_EQ(FormatRegressionTermScript(term), c.text);
  }
  // Blanks left by a separator conversion, a comma decimal and an unreadable power.
  EXPECT_EQ(ParseRegressionTerm(" T [-1] \\POW=1,5 ", true).dPower, 1.5);
  EXPECT_EQ(ParseRegressionTerm(" T [-1] \\POW=1,5 ", true).szName, "T");
  EXPECT_EQ(ParseRegressionTerm("T\\POW=abc", true).dPower, 1.0);
  // The display form keeps its blank before the power.
  EXPECT_EQ(FormatRegressionTerm(ParseRegressionTerm("T\\POW=SQR", true)), "T \\POW=SQR");
}

} // namespace
} // namespace vantrel
