#include "engine/stats/distributions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "vantrel/engine_api.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

// Tolerances per regime: the closed forms differ from the exact distributions by known
// amounts (A&S 7.1.28 about 1.5e-7, the inverse about 2e-6, the gamma polynomial 1e-4
// relative, Wilson-Hilferty 2e-4 in this range, the large-df shortcuts of F up to 1e-2).
constexpr double kExact = 1e-11;     // even-df series and other exact finite sums
constexpr double kNormal = 3e-7;     // forms built on the normal approximation
constexpr double kInverse = 3e-6;    // inverse normal
constexpr double kGammaRatio = 2e-5; // F with both df odd and df1 > 1
constexpr double kWilson = 3e-4;     // chi-square with df > 30
constexpr double kLargeDf = 3e-2;    // F with a df above 120

struct DistributionCase {
  std::string function;
  double x;
  int df1;
  int df2;
  double expected;
  double tolerance;
};

// Expected values: Python 3 with mpmath 1.3.0 at 30 digits, rounded to 12 digits:
//   ncdf(z); -sqrt(2)*erfinv(1-2p); gammainc(df/2, 0, x/2, regularized=True);
//   betainc(m/2, n/2, 0, m*x/(m*x+n), regularized=True). Where the issue quoted R (pnorm,
//   pchisq, pf) the values agree with R to the 8 digits R printed.
const DistributionCase kCases[] = {
    {"cumnor", 0.5, 0, 0, 0.691462461274, kNormal},
    {"cumnor", 1.0, 0, 0, 0.841344746069, kNormal},  // R pnorm(1) = 0.84134475
    {"cumnor", 1.96, 0, 0, 0.975002104852, kNormal}, // R pnorm(1.96) = 0.97500210
    {"cumnor", 3.0, 0, 0, 0.998650101968, kNormal},  // R pnorm(3) = 0.99865010
    {"cumnor", -1.0, 0, 0, 0.158655253931, kNormal},
    {"cumnor", -3.0, 0, 0, 0.00134989803163, kNormal},
    {"cumnor", -0.25, 0, 0, 0.401293674317, kNormal},
    {"cumnor", 5.0, 0, 0, 0.999999713348, kNormal},
    {"cumnor", 0.0, 0, 0, 0.5, 0.0},
    {"invcumnor", 0.5, 0, 0, 0.0, 0.0},
    {"invcumnor", 0.975, 0, 0, 1.95996398454, kInverse},
    {"invcumnor", 0.025, 0, 0, -1.95996398454, kInverse},
    {"invcumnor", 0.9, 0, 0, 1.28155156554, kInverse},
    {"invcumnor", 0.001, 0, 0, -3.09023230617, kInverse},
    {"invcumnor", 1e-5, 0, 0, -4.26489079392, kInverse},
    {"invcumnor", 0.99999, 0, 0, 4.26489079392, kInverse},
    {"invcumnor", 1e-9, 0, 0, -5.99780701501, kInverse},
    // Clamps: 1 behaves as 0.9999999999, 0 and 1e-12 as 1.1921e-7.
    {"invcumnor", 1.0, 0, 0, 6.3613408897, kInverse},
    {"invcumnor", 0.0, 0, 0, -5.16657700531, kInverse},
    {"invcumnor", 1e-12, 0, 0, -5.16657700531, kInverse},
    {"cumchisq", 3.84, 1, 0, 0.949956478751, kNormal}, // R pchisq(3.84,1) = 0.9499565
    {"cumchisq", 0.5, 1, 0, 0.520499877813, kNormal},
    {"cumchisq", 7.81, 3, 0, 0.94989394365, kNormal}, // R pchisq(7.81,3) = 0.9498939
    {"cumchisq", 2.0, 3, 0, 0.427593295529, kNormal},
    {"cumchisq", 11.07, 5, 0, 0.949990381378, kNormal}, // R pchisq(11.07,5) = 0.9499904
    {"cumchisq", 20.0, 29, 0, 0.107072911244, kNormal},
    {"cumchisq", 5.0, 2, 0, 0.917915001376, kExact},
    {"cumchisq", 9.49, 4, 0, 0.950046868777, kExact},
    {"cumchisq", 10.0, 6, 0, 0.875347980517, kExact},
    {"cumchisq", 43.77, 30, 0, 0.949969169134, kExact}, // R pchisq(43.77,30) = 0.9499692; even series
    {"cumchisq", 40.0, 30, 0, 0.895135718892, kExact},  // df 30: still the exact even series
    {"cumchisq", 45.0, 31, 0, 0.950149884852, kWilson}, // df 31: Wilson-Hilferty
    {"cumchisq", 60.0, 50, 0, 0.842757972762, kWilson},
    {"cumchisq", 176.0, 4, 0, 1.0, 0.0}, // above 175 the even series is exactly 1
    {"cumchisq", 0.0, 1, 0, 0.0, 0.0},
    {"cumchisq", 0.0, 3, 0, 0.0, 0.0}, // the odd series would divide 0 by 0
    {"cumchisq", 0.0, 31, 0, 0.0, 0.0},
    {"cumchisq", -1.0, 5, 0, 0.0, 0.0},
    {"cumchisq", 3.0, 0, 0, 0.0, 0.0},
    {"cumf", 4.0, 1, 1, 0.704832764699, kExact},      // R pf(4,1,1) = 0.70483276
    {"cumf", 1.1, 1, 7, 0.670877959287, kExact},      // both odd, df1 = 1
    {"cumf", 3.0, 3, 5, 0.866145279301, kGammaRatio}, // R pf(3,3,5) = 0.86614528
    {"cumf", 3.1, 5, 7, 0.913804967129, kGammaRatio}, // R pf(3.1,5,7) = 0.91380497
    {"cumf", 2.0, 7, 3, 0.694036387569, kGammaRatio},
    {"cumf", 2.5, 3, 10, 0.880960437342, kExact}, // R pf(2.5,3,10) = 0.88096044; df2 even
    {"cumf", 1.5, 2, 3, 0.646446609407, kExact},  // df1 even, df2 odd
    {"cumf", 2.0, 4, 5, 0.767117305334, kExact},
    {"cumf", 3.0, 6, 9, 0.932286079539, kExact},
    {"cumf", 2.5, 10, 1, 0.541279517075, kExact},
    {"cumf", 2.2, 3, 120, 0.908403030292, kExact},   // df2 120: exact even series
    {"cumf", 2.2, 3, 121, 0.908450711994, kLargeDf}, // df2 121: chi-square shortcut
    {"cumf", 0.8, 5, 121, 0.448238674499, kLargeDf},
    {"cumf", 1.2, 130, 20, 0.669654741962, kLargeDf}, // df1 above 120
    {"cumf", 0.0, 3, 5, 0.0, 0.0},
    {"cumf", 2.0, 0, 5, -999999.0, 0.0},
    {"cumf", 2.0, 3, 0, -999999.0, 0.0},
    {"cumf", -1.0, 3, 5, -999999.0, 0.0},
    {"GammaApprox", 0.5, 0, 0, 1.77245385091, 2e-4},
    {"GammaApprox", 1.0, 0, 0, 1.0, 1e-6},
    {"GammaApprox", 2.5, 0, 0, 1.32934038818, 2e-4},
    {"GammaApprox", 3.7, 0, 0, 4.1706517838, 4e-4},
    {"GammaApprox", 0.0, 0, 0, -999999.0, 0.0},
    {"GammaApprox", -1.5, 0, 0, -999999.0, 0.0},
};

double Evaluate(const DistributionCase& row) {
  if (row.function == "cumnor") return cumnor(&row.x);
  if (row.function == "invcumnor") return invcumnor(row.x);
  if (row.function == "cumchisq") return cumchisq(&row.x, row.df1);
  if (row.function == "cumf") return cumf(&row.x, row.df1, row.df2);
  return GammaApprox(&row.x);
}

TEST(DistributionsTest, AgreeWithIndependentValuesPerRegime) {
  ClearStatError();
  for (const DistributionCase& row : kCases) {
    SCOPED_TRACE(row.function + "(" + std::to_string(row.x) + ", " + std::to_string(row.df1) + ", " +
                 std::to_string(row.df2) + ")");
    EXPECT_NEAR(Evaluate(row), row.expected, row.tolerance);
  }
  EXPECT_EQ(GetStatError(), VNT_OK) << "distribution functions raise nothing";
}

TEST(DistributionsTest, RegimeSwitchesAndSymmetries) {
  // Beyond |z| = 14.14 the normal tail is held at t = 10.
  // Only the lower tail shows it: above, both sides round to 1.
  const double a = -14.15;
  const double b = -100.0;
  EXPECT_EQ(cumnor(&a), cumnor(&b));
  const double c = -14.14;
  EXPECT_GT(cumnor(&c), cumnor(&a));
  const double d = 100.0;
  EXPECT_EQ(cumnor(&d), 1.0 - cumnor(&b));
  // invcumnor is odd in p around 0.5 and clamps at both ends.
  EXPECT_DOUBLE_EQ(invcumnor(0.3), -invcumnor(0.7));
  EXPECT_EQ(invcumnor(1.0), invcumnor(0.9999999999));
  EXPECT_EQ(invcumnor(0.0), invcumnor(1.1921e-7));
  EXPECT_EQ(invcumnor(1e-12), invcumnor(1.1921e-7));
  EXPECT_LT(invcumnor(1e-9), invcumnor(1e-12)) << "1e-9 is below the clamp value";
  // df2 above 120 is the chi-square of df1 * x, df1 above 120 its complement.
  const double x = 2.2;
  const double scaled = 3 * x;
  EXPECT_EQ(cumf(&x, 3, 121), cumchisq(&scaled, 3));
  const double y = 1.2;
  const double inverse = 20 / y;
  EXPECT_EQ(cumf(&y, 130, 20), 1.0 - cumchisq(&inverse, 20));
  // F(1, 1) is 2 atan(sqrt(x)) / pi.
  const double z = 3.0;
  EXPECT_NEAR(cumf(&z, 1, 1), 2.0 * std::atan(std::sqrt(3.0)) / 3.141592653589793, 1e-15);
}

TEST(DistributionsTest, TProbabilityIsFOfTheSquare) {
  // P(|T| <= t) for t = 2.228 and 10 df is 0.95 (t-table value, two-sided 5 %).
  const double t2 = 2.228138851986 * 2.228138851986;
  EXPECT_NEAR(cumf(&t2, 1, 10), 0.95, 1e-9);
}

} // namespace
} // namespace vantrel
