// Unit-root and range-mean tests that prepare a series for modelling: the differencing
// orders by Dickey-Fuller style t tests and the Box-Cox power from the relation of local
// spread to local level (the exported forms are in vantrel/statistics_api.h).
#pragma once

#include "engine/run_context.h"

namespace vantrel {

// Only the last this many values take part in the differencing tests.
inline constexpr int kDickeyFullerMaxLength = 500;

// Critical value of the differencing t tests for a series of n values.
double DickeyFullerCriticalValue(int n);
// Number of regressors of the regular test: the lagged level and, from 10 values on, three
// lagged differences.
int DickeyFullerRegressorCount(int n);

// Chooses *d in {0, 1, 2} and *D in {0, 1} (see dickey_fuller_diff). A failed regression
// gives d = D = 0 and result 1 and puts the context's status back to what it was on entry.
int DickeyFullerTest(RunContext& context, const double* series, double* work, int n, int s, double power,
                     int* d, int* D, int constant);

// The Box-Cox power 1, 0.5 or 0 (see range_mean); -999999 when working memory cannot be had
// (VNT_NUMERIC_FAILURE) or the regression fails (VNT_NOT_POSITIVE_DEFINITE).
double RangeMeanTest(RunContext& context, const double* series, int n);

// RangeMeanTest for callers that use the answer as a power: a failure means no transform (1).
double RangeMeanPower(RunContext& context, const double* series, int n);

} // namespace vantrel
