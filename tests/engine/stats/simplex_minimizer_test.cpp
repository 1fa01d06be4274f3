#include "engine/stats/simplex_minimizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace vantrel {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// An objective that returns a fixed script of values in order, whatever the point, and
// records every point it was asked about: it forces each branch of the search and shows
// the exact evaluation pattern.
struct ScriptedObjective {
  int n;
  std::vector<double> script;
  std::vector<std::vector<double>> points;

  static double Call(RunContext*, const double* point, void* data) {
    auto* self = static_cast<ScriptedObjective*>(data);
    self->points.emplace_back(point, point + self->n);
    const std::size_t k = self->points.size() - 1;
    return k < self->script.size() ? self->script[k] : 1e9;
  }
};

// Start (0, 0) with steps 1: the regular simplex has the other vertices at
// (p, q) and (q, p) with p = (sqrt 3 + 1) / (2 * 1.414214) and q = (sqrt 3 - 1) / (2 * 1.414214)
// (about cos 15 and sin 15 degrees; hand computation).
const double kP = (std::sqrt(3.0) + 1.0) / (2.0 * 1.414214);
const double kQ = (std::sqrt(3.0) - 1.0) / (2.0 * 1.414214);

struct TwoParameterRun {
  ScriptedObjective objective;
  std::vector<double> simplex = std::vector<double>(3 * 4, 0.0);

  explicit TwoParameterRun(std::vector<double> script, int iterations, double bound = 10.0)
      : objective{2, std::move(script), {}} {
    const double lower[2] = {-bound, -bound};
    const double upper[2] = {bound, bound};
    const double steps[2] = {1, 1};
    const double tolerances[2] = {0, 0};
    MinimizeSimplex(nullptr, 2, lower, upper, steps, tolerances, iterations, &ScriptedObjective::Call,
                    &objective, nullptr, nullptr, simplex.data(), 4);
  }
  double At(int row, int column) const { return simplex[row * 4 + column]; }
};

void ExpectPoint(const std::vector<double>& point, double x, double y) {
  ASSERT_EQ(point.size(), 2u);
  EXPECT_NEAR(point[0], x, 1e-12);
  EXPECT_NEAR(point[1], y, 1e-12);
}

TEST(SimplexMinimizerTest, InitialSimplexIsRegularAndLimitZeroReturnsIt) {
  TwoParameterRun run({5, 3, 1}, 0);
  ASSERT_EQ(run.objective.points.size(), 3u);
  ExpectPoint(run.objective.points[0], 0, 0);
  ExpectPoint(run.objective.points[1], kP, kQ);
  ExpectPoint(run.objective.points[2], kQ, kP);
  EXPECT_NEAR(std::hypot(kP - kQ, kQ - kP), 1.0, 1e-6) << "every edge has the step length";
  // The best vertex (value 1, third row) is exchanged into row 0.
  EXPECT_NEAR(run.At(0, 0), kQ, 1e-12);
  EXPECT_EQ(run.At(0, 2), 1.0);
  EXPECT_EQ(run.At(2, 2), 5.0);
}

TEST(SimplexMinimizerTest, ReflectionThenRejectedExpansion) {
  // Worst vertex (0, 0), centroid c = ((p + q) / 2, (p + q) / 2); reflected r = 2c; the
  // expansion c + 2 (r - c) = 3c is worse than r and is not taken.
  TwoParameterRun run({5, 3, 1, 0.5, 0.7}, 1);
  const double c = (kP + kQ) / 2.0;
  ASSERT_EQ(run.objective.points.size(), 5u);
  ExpectPoint(run.objective.points[3], 2 * c, 2 * c);
  ExpectPoint(run.objective.points[4], 3 * c, 3 * c);
  EXPECT_NEAR(run.At(0, 0), 2 * c, 1e-12);
  EXPECT_EQ(run.At(0, 2), 0.5);
}

TEST(SimplexMinimizerTest, AcceptedExpansion) {
  TwoParameterRun run({5, 3, 1, 0.5, 0.4}, 1);
  const double c = (kP + kQ) / 2.0;
  EXPECT_NEAR(run.At(0, 0), 3 * c, 1e-12);
  EXPECT_EQ(run.At(0, 2), 0.4);
}

TEST(SimplexMinimizerTest, ExpansionIsHalvedIntoTheBounds) {
  // With bounds at 1.5 the expansion 3c (about 1.84) is out; b = 0.5 gives 2.5c (about 1.53),
  // still out; b = 0.25 gives 2.25c (about 1.378), inside.
  TwoParameterRun run({5, 3, 1, 0.5, 0.4}, 1, 1.5);
  const double c = (kP + kQ) / 2.0;
  ASSERT_EQ(run.objective.points.size(), 5u);
  ExpectPoint(run.objective.points[4], 2.25 * c, 2.25 * c);
}

TEST(SimplexMinimizerTest, HalfwayStepAndShrink) {
  // Reflection value 10 is worse than the worst (5): the halfway point w/2 + c/2 is tried.
  const double c = (kP + kQ) / 2.0;
  {
    TwoParameterRun run({5, 3, 1, 10, 4}, 1);
    ASSERT_EQ(run.objective.points.size(), 5u);
    ExpectPoint(run.objective.points[4], c / 2, c / 2);
    EXPECT_EQ(run.At(0, 2), 1.0);
  }
  // Halfway value 7 is worse too: every vertex moves halfway to the best (q, p) and all
  // three are evaluated again, the best one included.
  TwoParameterRun run({5, 3, 1, 10, 7, 4, 2, 6}, 1);
  ASSERT_EQ(run.objective.points.size(), 8u);
  ExpectPoint(run.objective.points[5], kQ / 2, kP / 2);
  ExpectPoint(run.objective.points[6], (kP + kQ) / 2, (kP + kQ) / 2);
  ExpectPoint(run.objective.points[7], kQ, kP);
  EXPECT_NEAR(run.At(0, 0), (kP + kQ) / 2, 1e-12);
  EXPECT_EQ(run.At(0, 2), 2.0);
}

TEST(SimplexMinimizerTest, NotANumberIsNeverAccepted) {
  // A NaN reflection and a NaN halfway point lead to the shrink.
  TwoParameterRun run({5, 3, 1, kNaN, kNaN, 4, 2, 6}, 1);
  EXPECT_EQ(run.objective.points.size(), 8u);
  EXPECT_EQ(run.At(0, 2), 2.0);
  // A start point whose value is not a number is never the best vertex.
  TwoParameterRun start({kNaN, 3, 4}, 0);
  EXPECT_EQ(start.At(0, 2), 3.0);
  EXPECT_NEAR(start.At(0, 0), kP, 1e-12);
}

TEST(SimplexMinimizerTest, ReflectionOutsideAfterAllHalvingsIsStillAccepted) {
  // Start x = -1 below the lower bound 0 (evaluated unclamped); the second vertex
  // -1 + 0.99999975 is clamped to 0. With the worst at 0 the centroid is -1, so every
  // reflection -1 - a lies outside; the last try, a = 2^-24, is evaluated and, being no worse
  // than the worst, replaces it.
  ScriptedObjective objective{1, {1, 5, 3}, {}};
  std::vector<double> simplex(2 * 2);
  simplex[0] = -1;
  const double lower = 0, upper = 10, step = 1, tolerance = 0;
  MinimizeSimplex(nullptr, 1, &lower, &upper, &step, &tolerance, 1, &ScriptedObjective::Call, &objective,
                  nullptr, nullptr, simplex.data(), 2);
  ASSERT_EQ(objective.points.size(), 3u);
  EXPECT_EQ(objective.points[0][0], -1.0);
  EXPECT_EQ(objective.points[1][0], 0.0);
  EXPECT_EQ(objective.points[2][0], -1.0 - std::ldexp(1.0, -24));
  EXPECT_EQ(simplex[2], -1.0 - std::ldexp(1.0, -24));
  EXPECT_EQ(simplex[3], 3.0);
}

struct Quadratic {
  std::vector<double> centre;
  int evaluations = 0;
  static double Call(RunContext*, const double* point, void* data) {
    auto* self = static_cast<Quadratic*>(data);
    ++self->evaluations;
    double sum = 0.0;
    for (std::size_t i = 0; i < self->centre.size(); ++i) {
      sum += (static_cast<double>(i) + 1.0) * (point[i] - self->centre[i]) * (point[i] - self->centre[i]);
    }
    return sum;
  }
};

TEST(SimplexMinimizerTest, ReachesKnownMinimaInsideAndOnTheBounds) {
  struct Case {
    std::vector<double> centre; // minimum of the unbounded quadratic
    double lower;
    double upper;
    std::vector<double> expected; // minimum within the box
  };
  const Case cases[] = {
      {{0.3, 0.7}, 0.0, 1.0, {0.3, 0.7}},
      {{0.3, 0.7, 0.5}, 0.0, 1.0, {0.3, 0.7, 0.5}},
      {{1.5, -0.2}, 0.0, 1.0, {1.0, 0.0}}, // corner of the box
      {{0.2, 0.4, 0.6, 0.8, 0.1}, 0.0, 1.0, {0.2, 0.4, 0.6, 0.8, 0.1}},
  };
  for (const Case& row : cases) {
    const int n = static_cast<int>(row.centre.size());
    SCOPED_TRACE(n);
    Quadratic objective{row.centre};
    std::vector<double> lower(n, row.lower), upper(n, row.upper), steps(n, 0.2), tolerances(n, 1e-7);
    std::vector<double> simplex((n + 1) * (n + 1), 0.0);
    std::fill_n(simplex.begin(), n, 0.5);
    MinimizeSimplex(nullptr, n, lower.data(), upper.data(), steps.data(), tolerances.data(), 2000,
                    &Quadratic::Call, &objective, nullptr, nullptr, simplex.data(), n + 1);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(simplex[i], row.expected[i], 1e-4) << "parameter " << i;
    // Row 0 holds the smallest objective value of the final simplex.
    for (int v = 1; v <= n; ++v) EXPECT_LE(simplex[n], simplex[v * (n + 1) + n]);
    EXPECT_LT(objective.evaluations, 2000 * (n + 3)) << "converged before the limit";
  }
}

TEST(SimplexMinimizerTest, ProgressSeesTheBestVertexEachIteration) {
  Quadratic objective{{0.25}};
  std::vector<double> seen;
  auto progress = [](RunContext*, const double* best, void* data) {
    static_cast<std::vector<double>*>(data)->push_back(best[1]);
  };
  double simplex[4] = {1.0, 0, 0, 0};
  const double lower = -5, upper = 5, step = 0.5, tolerance = 0;
  MinimizeSimplex(nullptr, 1, &lower, &upper, &step, &tolerance, 6, &Quadratic::Call, &objective, progress,
                  &seen, simplex, 2);
  ASSERT_EQ(seen.size(), 6u) << "tolerance 0: runs to the limit";
  EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend())) << "the best value never rises";
  EXPECT_LE(simplex[1], seen.back());
}

} // namespace
} // namespace vantrel
