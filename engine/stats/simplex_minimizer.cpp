#include "engine/stats/simplex_minimizer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vantrel {
namespace {

using Vector = std::array<double, kSimplexMaxParameters + 1>;
using IndexTable = std::array<int, kSimplexMaxParameters + 1>;

// a ranks above b: numbers by value, a value that is not a number above every number.
bool RanksAbove(double a, double b) {
  if (std::isnan(a)) return !std::isnan(b);
  return !std::isnan(b) && a > b;
}

// The reflection is halved at most this often to bring it inside the bounds (a = 1 .. 2^-24).
constexpr int kReflectionTries = 25;
// The expansion factor 1 + b reaches 1 in double arithmetic after about 53 halvings of b;
// past that the trial point can only differ from the reflected point by rounding, which
// could keep it out of bounds for ever, so the search then takes the reflected point.
constexpr int kExpansionHalvings = 64;

class SimplexSearch {
 public:
  SimplexSearch(RunContext* context, int n, const double* lower, const double* upper,
                SimplexObjective objective, void* userData, double* simplex, int stride)
      : context_(context),
        n_(n),
        lower_(lower),
        upper_(upper),
        objective_(objective),
        userData_(userData),
        table_(simplex),
        stride_(stride) {}

  void BuildInitialSimplex(const double* steps);
  // One iteration; returns true when the simplex has converged.
  bool Iterate(const double* tolerances);
  void MoveBestToFirstRow();
  const double* BestVertex() const { return Row(BestRow()); }

 private:
  double* Row(int v) { return table_ + v * stride_; }
  const double* Row(int v) const { return table_ + v * stride_; }
  int BestRow() const { return smallest_[n_]; }
  double Evaluate(const double* point) { return objective_(context_, point, userData_); }
  bool InBounds(const Vector& point) const;
  void Rank() { FindSimplexExtremes(table_, stride_, n_ + 1, largest_.data(), smallest_.data()); }
  void Store(int v, const Vector& point, double value);
  void ComputeCentroid(int worst);
  double Reflect(int worst, Vector& reflected);
  void Expand(int worst, const Vector& reflected, double reflectedValue);
  void Shrink();
  bool Converged(const double* tolerances) const;

  RunContext* context_;
  int n_;
  const double* lower_;
  const double* upper_;
  SimplexObjective objective_;
  void* userData_;
  double* table_;
  int stride_;
  Vector centroid_{};
  IndexTable largest_{};
  IndexTable smallest_{};
};

bool SimplexSearch::InBounds(const Vector& point) const {
  for (int i = 0; i < n_; ++i) {
    if (point[i] < lower_[i] || point[i] > upper_[i]) return false;
  }
  return true;
}

void SimplexSearch::Store(int v, const Vector& point, double value) {
  std::copy_n(point.begin(), n_, Row(v));
  Row(v)[n_] = value;
}

void SimplexSearch::BuildInitialSimplex(const double* steps) {
  // The start point is evaluated as given, outside the bounds or not.
  Row(0)[n_] = Evaluate(Row(0));
  // The regular simplex of Spendley, Hext and Himsworth: every edge has length steps[i].
  const double s = std::sqrt(n_ + 1.0);
  for (int v = 1; v <= n_; ++v) {
    Vector vertex{};
    for (int i = 0; i < n_; ++i) {
      const double p = steps[i] * (s + n_ - 1.0) / (1.414214 * n_);
      const double q = steps[i] * (s - 1.0) / (1.414214 * n_);
      const double value = Row(0)[i] + (i == v - 1 ? p : q);
      vertex[i] = value < lower_[i] ? lower_[i] : std::min(upper_[i], value);
    }
    Store(v, vertex, Evaluate(vertex.data()));
  }
  Rank();
}

void SimplexSearch::ComputeCentroid(int worst) {
  for (int i = 0; i < n_; ++i) {
    double sum = 0.0;
    for (int v = 0; v <= n_; ++v) {
      if (v != worst) sum += Row(v)[i];
    }
    centroid_[i] = sum / n_;
  }
}

double SimplexSearch::Reflect(int worst, Vector& reflected) {
  double a = 1.0;
  for (int attempt = 0; attempt < kReflectionTries; ++attempt) {
    for (int i = 0; i < n_; ++i) reflected[i] = centroid_[i] + a * (centroid_[i] - Row(worst)[i]);
    if (InBounds(reflected)) break;
    a *= 0.5;
  }
  return Evaluate(reflected.data());
}

void SimplexSearch::Expand(int worst, const Vector& reflected, double reflectedValue) {
  Vector expanded{};
  double b = 1.0;
  for (int attempt = 0;; ++attempt) {
    for (int i = 0; i < n_; ++i) expanded[i] = centroid_[i] + (1.0 + b) * (reflected[i] - centroid_[i]);
    if (InBounds(expanded)) break;
    if (attempt == kExpansionHalvings) {
      expanded = reflected;
      break;
    }
    b *= 0.5;
  }
  const double value = Evaluate(expanded.data());
  if (value <= reflectedValue) Store(worst, expanded, value);
}

void SimplexSearch::Shrink() {
  const int best = BestRow();
  for (int v = 0; v <= n_; ++v) {
    if (v != best) {
      for (int i = 0; i < n_; ++i) Row(v)[i] = 0.5 * Row(v)[i] + 0.5 * Row(best)[i];
    }
    Row(v)[n_] = Evaluate(Row(v));
  }
}

bool SimplexSearch::Converged(const double* tolerances) const {
  for (int j = 0; j < n_; ++j) {
    if (!(Row(largest_[j])[j] - Row(smallest_[j])[j] <= tolerances[j])) return false;
  }
  return true;
}

bool SimplexSearch::Iterate(const double* tolerances) {
  const int worst = largest_[n_];
  const double worstValue = Row(worst)[n_];
  const double bestValue = Row(BestRow())[n_];
  ComputeCentroid(worst);

  // Comparisons below are false for a value that is not a number, so such a trial point
  // is never accepted.
  Vector reflected{};
  const double reflectedValue = Reflect(worst, reflected);
  if (InBounds(reflected) && reflectedValue <= bestValue) {
    Store(worst, reflected, reflectedValue);
    Expand(worst, reflected, reflectedValue);
  } else if (reflectedValue <= worstValue) {
    Store(worst, reflected, reflectedValue);
  } else {
    Vector halfway{};
    for (int i = 0; i < n_; ++i) halfway[i] = 0.5 * Row(worst)[i] + 0.5 * centroid_[i];
    const double halfwayValue = Evaluate(halfway.data());
    if (InBounds(halfway) && halfwayValue <= worstValue) {
      Store(worst, halfway, halfwayValue);
    } else {
      Shrink();
    }
  }
  Rank();
  return Converged(tolerances);
}

void SimplexSearch::MoveBestToFirstRow() {
  const int best = BestRow();
  if (best == 0) return;
  std::swap_ranges(Row(0), Row(0) + n_ + 1, Row(best));
}

} // namespace

void FindSimplexExtremes(const double* table, int stride, int count, int* rowOfLargest, int* rowOfSmallest) {
  for (int c = 0; c < count; ++c) {
    int largest = 0;
    int smallest = 0;
    for (int r = 1; r < count; ++r) {
      const double value = table[r * stride + c];
      if (RanksAbove(value, table[largest * stride + c])) largest = r;
      if (RanksAbove(table[smallest * stride + c], value)) smallest = r;
    }
    rowOfLargest[c] = largest;
    rowOfSmallest[c] = smallest;
  }
}

void MinimizeSimplex(RunContext* context, int n, const double* lower, const double* upper,
                     const double* steps, const double* tolerances, int maxIterations,
                     SimplexObjective objective, void* userData, SimplexProgress progress, void* progressData,
                     double* simplex, int stride) {
  if (n < 1 || n > kSimplexMaxParameters || stride < n + 1) return;
  SimplexSearch search(context, n, lower, upper, objective, userData, simplex, stride);
  search.BuildInitialSimplex(steps);
  for (int iteration = 1; iteration <= maxIterations; ++iteration) {
    if (progress != nullptr) progress(context, search.BestVertex(), progressData);
    if (search.Iterate(tolerances)) break;
  }
  search.MoveBestToFirstRow();
}

} // namespace vantrel
