// Whether a formula result is a number that can be used: no error, not NULL and not the
// missing value -9999.
#include "app/core/values/formula_value.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(FormulaValueTest, OnlyAPlainPresentNumberIsUsable) {
  struct Case {
    FormulaValue value;
    bool usable;
    const char* what;
  };
  FormulaValue missingWithoutFlags;
  missingWithoutFlags.error = false;
  missingWithoutFlags.null = false;
  FormulaValue flaggedNumber(4.0);
  flaggedNumber.null = true;
  const Case cases[] = {
      {FormulaValue(2.5), true, "a number"},
      {FormulaValue(0.0), true, "zero"},
      {FormulaValue::Plain(-9999.0), false, "the missing value given as a literal"},
      {missingWithoutFlags, false, "-9999 without either flag"},
      {FormulaValue(-9999.0), false, "the missing value"},
      {FormulaValue::Error(), false, "an error"},
      {FormulaValue::Null(), false, "NULL"},
      {flaggedNumber, false, "a number that is flagged as no plain number"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.HoldsNumber(), c.usable) << c.what;
}

} // namespace
} // namespace vantrel
