// Cumulative distribution functions: standard normal, its inverse, chi-square and F.
//
// The forms are fixed closed-form approximations (not library special functions) because
// callers compare results across releases: the same inputs must give the same digits.
#include "engine/stats/distributions.h"

#include <algorithm>
#include <cmath>

#include "engine/stats/numeric_limits.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoOverPi = 0.6366197723675814;
constexpr double kSqrtTwoOverPi = 0.7978845612587234;
// Loop bounds get this added so that a loop runs while its counter is at most the bound.
constexpr double kLoopSlack = 1e-25;

} // namespace

// Abramowitz and Stegun 7.1.28 for erfc; beyond |z| = 14.14 the tail is held at t = 10.
double NormalCdf(double z) {
  const double t = std::fabs(z) <= 14.14 ? std::fabs(z) * 0.7071067812 : 10.0;
  const double p =
      ((((((0.0000430638 * t + 0.0002765672) * t + 0.0001520143) * t + 0.0092705272) * t + 0.0422820123) * t +
        0.0705230784) *
           t +
       1.0);
  const double c = std::pow(p, -16.0); // erfc(t)
  return z > 0.0 ? 1.0 - c * 0.5 : c * 0.5;
}

namespace {

// Rational corrections of the inverse error function, w = e + e * R(e).
double FarTailCorrection(double e) {
  const double f = 1.0 / e;
  return ((0.01078639 * f - 0.1498384) * f - 0.002028152) * f /
             (((f - 0.06888301) * f + 0.5211733) * f + 0.09952975) +
         0.0001851159;
}

double TailCorrection(double e) {
  if (e < 2.5) {
    return ((0.05073975 * e - 0.2368201) * e - 0.1314774) * e /
               (((e - 7.586103) * e + 21.98546) * e - 44.27977) -
           0.1146666;
  }
  if (e < 4.0) {
    return ((0.06208963 * e - 0.3166501) * e + 0.3937021) * e /
               (((e - 2.962883) * e + 4.666263) * e - 6.266786) -
           0.05668422;
  }
  return FarTailCorrection(e);
}

constexpr double kDeepTail = 1.1921e-7;

} // namespace

double InverseNormal(double p) {
  double a = std::min(p, 0.9999999999);
  // Below 1e-10 the probability is raised to the deep-tail start: intended, the callers
  // rely on the bounded result.
  if (a < 1e-10) a = kDeepTail;
  if (a > kDeepTail) {
    double c = 1.0 - 2.0 * a;
    const double sign = c > 0.0 ? 1.0 : -1.0;
    c = std::fabs(c);
    double w = 0.0;
    if (c <= 0.85) {
      const double d = c * c;
      w = c + c * (-0.113773 -
                   0.5751703 * d / (d - 3.293474 - 1.896513 / (d - 2.374996 - 0.05496261 / (d - 1.187515))));
    } else {
      const double e = std::sqrt(-std::log((1.0 - c) * c + (1.0 - c))); // log(1 - c^2)
      w = e + e * TailCorrection(e);
    }
    return w * sign * -1.414214;
  }
  const double b = 2.0 * a;
  const double e = std::sqrt(-std::log(b - b * b + b));
  const double w = e + e * FarTailCorrection(e);
  return -w * 1.414214;
}

double ChiSquareCdf(double x, int df) {
  // x = 0 is 0 for every df (the odd-df series would divide 0 by 0).
  if (x <= 0.0 || df <= 0) return 0.0;
  if (df == 1) return 2.0 * NormalCdf(std::sqrt(x)) - 1.0;
  if (df > 30) { // Wilson-Hilferty
    const double v = 2.0 / (9.0 * df);
    const double z = (std::pow(x / df, 0.3333333) - (1.0 - v)) / std::sqrt(v);
    return NormalCdf(z);
  }
  double sum = 0.0;
  if (df % 2 == 1) {
    double oddProduct = 1.0;
    for (int k = 1; k <= (df - 1) / 2; ++k) {
      oddProduct *= 2.0 * k - 1.0;
      sum += std::pow(x, k) / oddProduct / std::sqrt(x);
    }
    return 2.0 * NormalCdf(std::sqrt(x)) - 1.0 - std::exp(-0.5 * x) * kSqrtTwoOverPi * sum;
  }
  if (x > 175.0) return 1.0;
  double evenProduct = 1.0;
  for (int k = 1; k <= (df - 2) / 2; ++k) {
    evenProduct *= 2.0 * k;
    sum += std::pow(x, k) / evenProduct;
  }
  return 1.0 - std::exp(-0.5 * x) * (1.0 + sum);
}

namespace {

// Both degrees of freedom odd: the closed form in theta = atan(sqrt(m x / n)).
double FCdfBothOdd(double x, double m, double n) {
  const double theta = std::atan(std::sqrt(m * x / n));
  const double s = std::sin(theta);
  const double c = std::cos(theta);
  double a = 0.0;
  if (n == 1.0) {
    a = 2.0 * theta / kPi;
  } else {
    double sum = c;
    double term = c;
    for (double t = 3.0; n - 2.0 >= t + kLoopSlack; t += 2.0) {
      term = term * c * c * (t - 1.0) / t;
      sum += term;
    }
    a = (theta + s * sum) * kTwoOverPi;
  }
  if (m == 1.0) return a;
  double b = 1.0;
  double term = 1.0;
  for (double t = 3.0; m - 2.0 >= t + kLoopSlack; t += 2.0) {
    term = (t + n - 2.0) / t * s * s * term;
    b += term;
  }
  const double halfNPlusOne = (n + 1.0) / 2.0;
  const double halfN = n / 2.0;
  return a -
         GammaApprox(&halfNPlusOne) / GammaApprox(&halfN) * b * std::pow(c, n) * s * (2.0 / std::sqrt(kPi));
}

// Even denominator degrees of freedom: a finite series in z = n / (m x + n).
double FCdfEvenDenominator(double x, double m, double n) {
  const double z = n / (m * x + n);
  double f = 1.0;
  double term = 1.0;
  for (double r = 1.0; (n - 2.0) / 2.0 >= r + kLoopSlack; r += 1.0) {
    term = term * (m + 2.0 * (r - 1.0)) * z / (2.0 * r);
    f += term;
  }
  return std::pow(1.0 - z, m / 2.0) * f;
}

// Odd denominator and even numerator degrees of freedom.
double FCdfEvenNumerator(double x, double m, double n) {
  const double z = n / (m * x + n);
  const double q = (1.0 - z) / z;
  double g = 1.0;
  double term = 1.0;
  for (double t = 1.0; (m - 2.0) / 2.0 >= t + kLoopSlack; t += 1.0) {
    term = term * (n + m - 2.0 * t) * q / (2.0 * t);
    g += term;
  }
  return 1.0 - std::pow(z, (n + m - 2.0) / 2.0) * g;
}

} // namespace

double FCdf(double x, int df1, int df2) {
  if (df1 <= 0 || df2 <= 0 || x < 0.0) return kNumericFailure;
  if (x == 0.0) return 0.0;
  // Every ratio of degrees of freedom below is a real division.
  const double m = df1;
  const double n = df2;
  if (df2 > 120) {
    const double scaled = m * x;
    return ChiSquareCdf(scaled, df1);
  }
  if (df1 > 120) {
    const double scaled = n / x;
    return 1.0 - ChiSquareCdf(scaled, df2);
  }
  if (df1 % 2 == 1 && df2 % 2 == 1) return FCdfBothOdd(x, m, n);
  if (df2 % 2 == 0) return FCdfEvenDenominator(x, m, n);
  return FCdfEvenNumerator(x, m, n);
}

double GammaApprox(const double* a) {
  double rest = *a;
  if (rest <= 0.0) return kNumericFailure;
  double factor = 1.0;
  while (rest > 1.0) {
    rest -= 1.0;
    factor *= rest;
  }
  const double r = rest;
  const double gammaOnePlus = 1.0 - 0.5748646 * r + 0.9512363 * r * r - 0.6998588 * r * r * r +
                              0.4245549 * r * r * r * r - 0.1010678 * r * r * r * r * r;
  return gammaOnePlus * factor / r;
}

} // namespace vantrel
