// The number texts of a real document under fixed number formats (English, German, French
// with a narrow no-break space), never the process locale: decimals, two significant digits,
// percentages, grouping and currency, and the missing-value text.
#include "app/document/document/reports/number_formatting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/locale/number_format.h"
#include "tests/app/document/read_data_fixture.h"

namespace vantrel::testing {
namespace {

platform::NumberFormat English() { return {}; }
// In order: decimal separator, group separator, group size and currency symbol. The last two
// values make the symbol follow the number after a space.
platform::NumberFormat German() { return {",", ".", 3, "\u20AC", false, true}; }
// The narrow no-break space takes three bytes in UTF-8, so a separator cannot be handled as a
// single char.
platform::NumberFormat French() { return {",", "\u202F", 3, "\u20AC", false, true}; }

class NumberFormattingTest : public ReadDataTest {
 protected:
  void SetUp() override {
    doc_ = MakeRealDocument();
    // These two apply when a call passes no digit count, as in FormatValue(*doc_, 1234567.0).
    doc_->Options().Decimals = 2;
    doc_->Options().PercentPrecision = 1;
    platform::SetFixedNumberFormat(English());
  }
  // The fixed format outlives the document, so it is removed here to keep it from reaching later
  // tests in the same process.
  void TearDown() override { platform::SetFixedNumberFormat(std::nullopt); }
  std::unique_ptr<CScriptDoc> doc_;
};

TEST_F(NumberFormattingTest, SignificantDigitsAndPercentagesWithoutGrouping) {
  // Digits before the decimal point are never dropped: the result is 1235, not 1200.
  EXPECT_EQ(FormatValueSignificant(*doc_, 1234.6), "1235");
  EXPECT_EQ(FormatValueSignificant(*doc_, 0.01234), "0.012");
  EXPECT_EQ(FormatValueSignificant(*doc_, 0.0), "0.00");
  EXPECT_EQ(FormatValueSignificant(*doc_, 0.996), "1.0"); // counts as 1: one decimal
  EXPECT_EQ(FormatPercent(*doc_, 0.125, 1), "12.5%");
  EXPECT_EQ(FormatPercent(*doc_, 0.125), "12.5%"); // PercentPrecision 1
  EXPECT_EQ(FormatValue(*doc_, 1234567.0), "1234567.00");
  EXPECT_EQ(FormatInteger(*doc_, -1234567), "-1234567");
}

// Too many or negative decimals are pulled to the nearest limit, not refused: 20 becomes 12 and -5
// becomes 0.
TEST_F(NumberFormattingTest, DecimalsAreClampedToZeroThroughTwelve) {
  EXPECT_EQ(FormatValue(*doc_, 1.0 / 3.0, 20), "0.333333333333");
  EXPECT_EQ(FormatValue(*doc_, 2.4, -5), "2");
  EXPECT_EQ(FormatPercent(*doc_, 0.5, 30), "50.000000000000%");
}

TEST_F(NumberFormattingTest, MissingAndNonFiniteValuesShowTheMissingText) {
  // -9999.0 is an ordinary finite number that stands for a missing value, so it cannot be shown as
  // a real one.
  for (const double value :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), -9999.0}) {
    EXPECT_EQ(FormatValue(*doc_, value), "NA") << value;
    EXPECT_EQ(FormatValueSignificant(*doc_, value), "NA") << value;
    EXPECT_EQ(FormatPercent(*doc_, value), "NA") << value;
    EXPECT_EQ(FormatCurrency(*doc_, value, ""), "NA") << value;
  }
}

// 1e300 has 301 digits before the point. It has no exact double, so only the length and the
// leading digits are compared.
TEST_F(NumberFormattingTest, AHugeValueIsWrittenWhole) {
  const std::string text = FormatValue(*doc_, 1e300, 0);
  EXPECT_EQ(text.size(), 301u);
  EXPECT_EQ(text.substr(0, 2), "10");
}

struct LocaleCase {
  const char* name;
  platform::NumberFormat format;
  const char* integer;
  const char* value;
  const char* currency;
};

TEST_F(NumberFormattingTest, GroupingAndCurrencyFollowTheFixedLocale) {
  doc_->Options().ShowThousands = 1;
  const LocaleCase cases[] = {
      {"English", English(), "1,234,567", "-1,234,567.89", "-$1,234.50"},
      {"German", German(), "1.234.567", "-1.234.567,89", "-1.234,50 \u20AC"},
      {"French", French(), "1\u202F234\u202F567", "-1\u202F234\u202F567,89", "-1\u202F234,50 \u20AC"},
  };
  for (const LocaleCase& c : cases) {
    platform::SetFixedNumberFormat(c.format);
    EXPECT_EQ(FormatInteger(*doc_, 1234567), c.integer) << c.name;
    EXPECT_EQ(FormatValue(*doc_, -1234567.891, 2), c.value) << c.name;
    // An empty symbol selects the one of the fixed format. In English the minus sign goes before
    // the symbol.
    EXPECT_EQ(FormatCurrency(*doc_, -1234.5, "", 2), c.currency) << c.name;
  }
  // The loop ends with the French format still set.
  platform::SetFixedNumberFormat(English());
  EXPECT_EQ(FormatValue(*doc_, 999.0, 0), "999");
  EXPECT_EQ(FormatValue(*doc_, 1000.0, 0), "1,000");
  // A symbol passed in replaces the format's own and is cut to 15 characters, here losing "NG".
  EXPECT_EQ(FormatCurrency(*doc_, 12.0, "EUROSYMBOLTOOLONG", 0), "EUROSYMBOLTOOLO12");
}

} // namespace
} // namespace vantrel::testing
