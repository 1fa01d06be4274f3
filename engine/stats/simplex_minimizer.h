// Nelder-Mead simplex search with box bounds, the derivative-free minimiser of the
// smoothing, Croston and curve-fitting families.
#pragma once

namespace vantrel {

struct RunContext;

// The value to minimise at point[0 .. n-1]. It may have side effects and may raise a
// status in the context; the minimiser only passes the context through.
using SimplexObjective = double (*)(RunContext* context, const double* point, void* userData);
// Called at the start of every iteration with the best vertex: its n parameters followed by
// its objective value.
using SimplexProgress = void (*)(RunContext* context, const double* bestVertex, void* progressData);

// The largest number of parameters: the working arrays are fixed, the search allocates nothing.
inline constexpr int kSimplexMaxParameters = 9;

// For each column c in 0 .. count-1 of table (row r at table[r * stride]), the first row
// holding the largest and the first row holding the smallest value. A value that is not a
// number ranks above every number, so it is never the smallest while a number is present.
void FindSimplexExtremes(const double* table, int stride, int count, int* rowOfLargest, int* rowOfSmallest);

// Minimises objective over n parameters (1 to kSimplexMaxParameters; other n do nothing)
// inside [lower, upper]. simplex has n + 1 rows of stride (>= n + 1) entries; on entry row 0
// holds the start point, on return row 0 holds the best point and its objective value in
// entry n. Stops when every parameter's spread over the vertices is within its tolerance or
// after maxIterations iterations (none when below 1). progress may be null.
void MinimizeSimplex(RunContext* context, int n, const double* lower, const double* upper,
                     const double* steps, const double* tolerances, int maxIterations,
                     SimplexObjective objective, void* userData, SimplexProgress progress, void* progressData,
                     double* simplex, int stride);

} // namespace vantrel
