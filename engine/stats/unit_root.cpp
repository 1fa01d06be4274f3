#include "engine/stats/unit_root.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <vector>

#include "engine/stats/least_squares.h"
#include "engine/stats/numeric_limits.h"
#include "engine/stats/transforms.h"
#include "vantrel/statistics_api.h"

namespace vantrel {

namespace {

constexpr int kMaxRegressors = 4;
// Offsets added to the coefficient of the seasonal and the second regular test: they lean
// the tests towards differencing when the coefficient is near 0.
constexpr double kSeasonalOffset = 0.1;
constexpr double kSecondOffset = 0.05;

// The columns of a test regression: X[0] the differences, X[1] the lagged level, X[2 .. 4]
// the lagged differences; each indexed by time.
class TestColumns {
 public:
  explicit TestColumns(int n) : storage_(static_cast<std::size_t>(n) * (kMaxRegressors + 1), 0.0) {
    for (int j = 0; j <= kMaxRegressors; ++j) columns_[j] = storage_.data() + static_cast<std::size_t>(j) * n;
  }
  double* const* Table() const { return columns_.data(); }
  double* operator[](int j) const { return columns_[j]; }

 private:
  std::vector<double> storage_;
  std::array<double*, kMaxRegressors + 1> columns_{};
};

// Fills X[0][t] = y[t] - y[t - lag] and X[1][t] = y[t - lag] for t in [from, n).
void FillDifferenceRegression(const TestColumns& x, const double* y, int lag, int from, int n) {
  for (int t = from; t < n; ++t) {
    x[0][t] = y[t] - y[t - lag];
    x[1][t] = y[t - lag];
  }
}

// Regresses X[0] on X[1 .. k] over [from, n) and stores in *t the t statistic of the first
// coefficient with offset added to it. Returns false when a factorisation, solve or inversion
// failed.
bool FirstCoefficientT(RunContext& context, const TestColumns& x, int k, int from, int n, int constant,
                       double offset, double* t) {
  if (constant != 0) {
    for (int j = 0; j <= k; ++j) CenterStretch(x[j], from, n);
  }
  PackedMatrix a(k);
  std::array<double, kMaxRegressors + 1> b{};
  std::array<double, kMaxRegressors> beta{};
  double explained = 0.0;
  CrossProductMatrix(x.Table(), from, n, k + 1, a.Rows(), b.data());
  if (CholeskySolve(context, a.Rows(), b.data() + 1, beta.data(), k, &explained) != 0) return false;

  double sumSquares = 0.0;
  double sum = 0.0;
  for (int i = from; i < n; ++i) {
    sumSquares += x[0][i] * x[0][i];
    sum += x[0][i];
  }
  const int count = n - from;
  const double meanSquare = sum * sum / count;
  const double variance =
      (sumSquares - meanSquare - std::max(explained - meanSquare, 0.0)) / static_cast<double>(count - k);
  const double sigma = variance < 0.0 ? 0.0 : std::sqrt(variance);

  // The inverse of the cross-product matrix gives the coefficient's variance factor.
  CrossProductMatrix(x.Table(), from, n, k + 1, a.Rows(), b.data());
  if (CholeskyFactor(context, a.Rows(), k) != 0) return false;
  if (CholeskyInverse(context, a.Rows(), a.Rows(), k) != 0) return false;
  const double v00 = a.At(0, 0);
  *t = sigma < kZeroTolerance || v00 < kZeroTolerance ? 0.0 : (beta[0] + offset) / sigma / std::sqrt(v00);
  return true;
}

// The regular test on y over the whole series; differences y in place when it finds a root.
bool RegularTest(RunContext& context, const TestColumns& x, double* y, int n, int constant, double critical,
                 int* d) {
  const int k = DickeyFullerRegressorCount(n);
  const int from = k == 1 ? 1 : 4;
  FillDifferenceRegression(x, y, 1, 1, n);
  if (k > 1) {
    for (int t = from; t < n; ++t) {
      x[2][t] = x[0][t - 1];
      x[3][t] = x[0][t - 2];
      x[4][t] = x[0][t - 3];
    }
  }
  double t = 0.0;
  if (!FirstCoefficientT(context, x, k, from, n, constant, 0.0, &t)) return false;
  *d = t >= -critical ? 1 : 0;
  if (*d == 1) {
    for (int j = n - 1; j >= 1; --j) y[j] -= y[j - 1];
  }
  return true;
}

// The seasonal test of period p on y (already differenced d times); differences y
// seasonally in place when it finds a root.
bool SeasonalTest(RunContext& context, const TestColumns& x, double* y, int n, int p, int d, int constant,
                  double critical, int* D) {
  const int from = p + d;
  FillDifferenceRegression(x, y, p, from, n);
  double t = 0.0;
  if (!FirstCoefficientT(context, x, 1, from, n, constant, kSeasonalOffset, &t)) return false;
  *D = t >= -critical ? 1 : 0;
  if (*D == 1) {
    for (int j = n - 1; j >= from; --j) y[j] -= y[j - p];
  }
  return true;
}

// One more regular root on the differenced y (from the first valid difference + 1 on):
// raises *d by one when found. y is not differenced again.
bool SecondTest(RunContext& context, const TestColumns& x, const double* y, int n, int from, int constant,
                double critical, int* d) {
  FillDifferenceRegression(x, y, 1, from, n);
  double t = 0.0;
  if (!FirstCoefficientT(context, x, 1, from, n, constant, kSecondOffset, &t)) return false;
  if (t >= -critical) ++*d;
  return true;
}

bool RunTests(RunContext& context, const TestColumns& x, double* y, int n, int p, int constant, int* d,
              int* D) {
  const double critical = DickeyFullerCriticalValue(n);
  if (!RegularTest(context, x, y, n, constant, critical, d)) return false;
  if (p >= 2 && !SeasonalTest(context, x, y, n, p, *d, constant, critical, D)) return false;
  if (*d == 1 && *D == 0) return SecondTest(context, x, y, n, 2, constant, critical, d);
  if (*d == 0 && *D == 1) return SecondTest(context, x, y, n, p + 1, constant, critical, d);
  return true;
}

} // namespace

double DickeyFullerCriticalValue(int n) {
  if (n <= 19) return 1.5;
  if (n <= 49) return 2.0;
  if (n <= 74) return 2.5;
  if (n <= 149) return 3.0;
  return 3.5;
}

int DickeyFullerRegressorCount(int n) { return n >= 10 ? 4 : 1; }

int DickeyFullerTest(RunContext& context, const double* series, double* work, int n, int s, double power,
                     int* d, int* D, int constant) {
  *d = 0;
  *D = 0;
  if (n <= 4) return 1;
  const int period = n >= 2 * s ? s : 1;
  if (n > kDickeyFullerMaxLength) {
    series += n - kDickeyFullerMaxLength;
    n = kDickeyFullerMaxLength;
  }
  const int statusOnEntry = GetStatus(context);
  try {
    TestColumns columns(n);
    std::copy(series, series + n, work);
    BoxCoxInPlace(context, work, 0, n, power);
    CenterStretch(work, 0, n);
    if (RunTests(context, columns, work, n, period, constant, d, D)) return 0;
  } catch (const std::bad_alloc&) {
    SetStatus(context, VNT_NUMERIC_FAILURE);
    return 1;
  }
  // A failed regression is answered with no differencing; the caller's status stays.
  *d = 0;
  *D = 0;
  SetStatus(context, statusOnEntry);
  return 1;
}

} // namespace vantrel
