#include "app/data/odbc/number_functions.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vantrel {
namespace {

constexpr int kMaxDecimals = 12;

// 10^0 .. 10^12, exact in a double.
constexpr std::array<double, kMaxDecimals + 1> kPowersOfTen = {1e0, 1e1, 1e2, 1e3,  1e4,  1e5, 1e6,
                                                               1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

} // namespace

double RoundToDecimals(double value, int decimals) {
  if (value == 0) return value;
  decimals = std::clamp(decimals, -kMaxDecimals, kMaxDecimals);
  if (decimals >= 0 && value == std::trunc(value)) return value;
  // std::round takes halves away from zero. Negative decimals divide and multiply by the
  // exact power instead of using the inexact 10^-n.
  if (decimals >= 0) {
    const double scale = kPowersOfTen[decimals];
    return std::round(value * scale) / scale;
  }
  const double scale = kPowersOfTen[-decimals];
  return std::round(value / scale) * scale;
}

} // namespace vantrel
