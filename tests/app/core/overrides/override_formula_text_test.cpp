// The formula text the program writes for an override value is read back by the formula
// engine as the same value, in the user's decimal character: a share of 17.8899763486 written
// into a descendant's formula under a comma-decimal locale stays 17.8899763486, and the
// point (the thousands character there) does not cut it to 17.
#include <gtest/gtest.h>

#include <string>

#include "app/core/formulas/formula_engine.h"
#include "app/core/overrides/override_record.h"
#include "tests/app/core/items/formula_test_support.h"
#include "tests/platform/locale/scoped_decimal.h"

namespace vantrel {
namespace {

class OverrideFormulaTextTest : public ::testing::Test {
 protected:
  void TearDown() override { formula_test::UseSeparators(formula_test::kPointAndComma); }
};

TEST_F(OverrideFormulaTextTest, ValuesComeBackWholeInEitherDecimalCharacter) {
  const struct {
    const char* decimal;
    formula_test::Separators separators;
    double value;
    const char* text;
  } cases[] = {
      {".", formula_test::kPointAndComma, 17.8899763486, "=17.8899763486"},
      {",", formula_test::kCommaAndSemicolon, 17.8899763486, "=17,8899763486"},
      {",", formula_test::kCommaAndSemicolon, 0.1072324709, "=0,1072324709"},
      {",", formula_test::kCommaAndSemicolon, -2.5, "=-2,5"},
      {",", formula_test::kCommaAndSemicolon, 300.0, "=300"},
      {",", formula_test::kCommaAndSemicolon, -0.0, "=0"},
  };
  for (const auto& c : cases) {
    testing_support::ScopedDecimal decimal(c.decimal);
    formula_test::UseSeparators(c.separators);
    const std::string text = FormatOverrideFormula(c.value);
    EXPECT_EQ(text, c.text) << c.decimal;
    CFormulaEngine engine;
    const FormulaValue read = engine.EvaluateText(text);
    ASSERT_FALSE(read.error) << text;
    EXPECT_NEAR(read.value, c.value, 1e-12) << text;
  }
}

TEST_F(OverrideFormulaTextTest, RecordsWriteTheirValueInTheUserDecimal) {
  testing_support::ScopedDecimal decimal(",");
  formula_test::UseSeparators(formula_test::kCommaAndSemicolon);
  OverrideRecord record;
  record.SetValue(12.5);
  EXPECT_EQ(record.strText1, "=12,5");
  CFormulaEngine engine;
  EXPECT_DOUBLE_EQ(engine.EvaluateText(record.strText1).value, 12.5);
}

} // namespace
} // namespace vantrel
