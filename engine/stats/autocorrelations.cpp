// Autocorrelations and partial autocorrelations: the correlogram the application displays
// and the lagged products Box-Jenkins identification and expert selection use.
#include "engine/stats/autocorrelations.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

#include "engine/run_context.h"
#include "engine/stats/numeric_limits.h"
#include "engine/stats/transforms.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

constexpr int kCorrelogramLags = 48;

} // namespace

// The caller must centre x first, as no mean is subtracted here. out needs maxlag + 1 entries, and
// out[0] keeps the raw sum of squares instead of 1. For 1, -1, 1, -1 the sums are 4 at lag 0 and
// -3 at lag 1, giving -0.75.
void AutocorrelationsOf(const double* x, int start, int end, double* out, int maxlag) {
  for (int k = 0; k <= maxlag; ++k) {
    double sum = 0.0;
    for (int t = start + k; t < end; ++t) sum += x[t - k] * x[t];
    out[k] = sum;
  }
  // A series without spread has no autocorrelation; its lags are reported as 0.
  const double c0 = out[0];
  for (int k = 1; k <= maxlag; ++k) out[k] = c0 > kZeroTolerance ? out[k] / c0 : 0.0;
}

// Durbin-Levinson: phi[k][j] kept in two rows of m values (the previous and the current order).
int PartialAutocorrelationsOf(const double* r, double* out, int m) {
  if (m < 1) return 0;
  std::vector<double> work;
  try {
    // Two rows with indices 0 .. m, where index 0 is unused so that the subscripts match the
    // orders.
    work.assign(2 * static_cast<std::size_t>(m) + 2, 0.0);
  } catch (const std::bad_alloc&) {
    return 1;
  }
  double* previous = work.data();        // phi_(k, 1..k) at index 1..k
  double* current = work.data() + m + 1; // phi_(k+1, 1..k+1)
  previous[1] = r[0];
  out[0] = r[0];
  for (int k = 1; k < m; ++k) {
    // r[0] holds lag 1. With r = 0.5, 0.4 the second order gives (0.4 - 0.25) / (1 - 0.25) = 0.2.
    double numerator = r[k];
    double denominator = 1.0;
    for (int j = 1; j <= k; ++j) {
      numerator -= previous[j] * r[k - j];
      denominator -= previous[j] * r[j - 1];
    }
    const double next = std::fabs(denominator) > kZeroTolerance ? numerator / denominator
                                                                : std::numeric_limits<double>::infinity();
    for (int j = 1; j <= k; ++j) current[j] = previous[j] - next * previous[k + 1 - j];
    current[k + 1] = next;
    out[k] = next;
    // The row just filled becomes the previous order; only the pointers change places.
    std::swap(previous, current);
  }
  return 0;
}

// The shared worker of ComputeACF and ComputePACF.
int SeriesCorrelations(const double* series, double power, int n, int d, int D, int s, double* out,
                       bool partial) {
  if (out == nullptr || d < 0 || D < 0 || (D > 0 && s < 1)) return VNT_NUMERIC_FAILURE;
  // Differencing uses up the leading values: d = 1, D = 1, s = 12 leaves index 13 as the first
  // usable one.
  const int first = d + D * s;
  if (first >= n) return VNT_TOO_FEW_FOR_DIFFERENCING;

  std::vector<double> work(series, series + n);
  // A failed transform does not stop the work: out is still filled, and the code is returned at
  // the end, ahead of the one for a constant series.
  const bool transformFailed = BoxCoxInPlace(SharedRunContext(), work.data(), 0, n, power) != 0;
  DifferenceStretch(work.data(), 0, n, d, D, s);
  CenterStretch(work.data(), first, n);
  AutocorrelationsOf(work.data(), first, n, out, kCorrelogramLags);
  const bool constant = out[0] <= kZeroTolerance;

  if (partial) {
    if (constant) {
      std::fill_n(out + 1, kCorrelogramLags, 0.0);
    } else {
      std::vector<double> partials(kCorrelogramLags + 1, 0.0);
      // The worker expects lag 1 at index 0, hence the shift by one on both arrays.
      if (PartialAutocorrelationsOf(out + 1, partials.data() + 1, kCorrelogramLags) != 0)
        return VNT_OUT_OF_MEMORY;
      std::copy(partials.begin() + 1, partials.end(), out + 1);
    }
    out[0] = 1.0;
  }
  if (transformFailed) return VNT_BOXCOX_NOT_POSITIVE;
  if (constant) return VNT_NUMERIC_FAILURE;
  return VNT_OK;
}

int SteppedAutocovariances(const double* x, int N, double* out, int maxlags, int step, int reserve) {
  if (step < 1) return 0;
  // N = 20, reserve = 2 and step = 4 give 18 / 4 = 4, so lags 0, 4, 8, 12 and 16 are computed and
  // out needs five entries.
  const int count = std::min((N - reserve) / step, maxlags);
  if (count < 0) return 0;
  for (int k = 0; k <= count; ++k) {
    const int lag = k * step;
    double sum = 0.0;
    bool anyTerm = false;
    for (int t = 0; t <= N - 1 - lag; ++t) {
      sum += x[t] * x[t + lag];
      anyTerm = true;
    }
    out[k] = anyTerm ? sum / N : 0.0;
  }
  // A count of 0 still leaves the lag 0 value in out[0], although the result is 0.
  return count > 0 ? count : 0;
}

// Each x is paired with the y that lies lag steps earlier, so y leads x. Neither series is centred
// here.
double LaggedCrossProduct(const double* x, const double* y, int lag, int N) {
  if (lag >= N || lag < 0) return 0.0;
  double sum = 0.0;
  for (int t = lag; t < N; ++t) sum += x[t] * y[t - lag];
  return sum / N;
}

} // namespace vantrel
