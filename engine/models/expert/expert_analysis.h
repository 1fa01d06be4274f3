// The rule analysis behind expert selection: series statistics, a classical decomposition
// into trend-cycle, seasonal and irregular variance shares, differencing and transform
// suggestions, zero and count patterns, and the family the rules settle on.
#pragma once

#include "engine/models/family.h"
#include "engine/run_context.h"
#include "vantrel/expert_record.h"

namespace vantrel {

// The family code of an analysis that settles on none (the others are in family.h).
inline constexpr int kExpertUndecided = -1;

// Shortest history the contest rules compare against (a Box-Jenkins length).
inline constexpr int kExpertLongHistory = 36;

// nLen, nPpc, nPpcOrig, the extremes, mean, variance (divisor n) and the sign flags of
// y[0 .. n-1] with p periods per cycle.
void ComputeSeriesSummary(_expert& expert, const double* y, int n, int p);

// Splits y[0 .. n-1] (n > 5) into trend-cycle, seasonal and irregular parts with the
// record's nPpc and bPositive and stores their variance shares (percent) in dyVarC, dyVarS
// and dyVarI. The three work arrays hold at least n values each.
void ClassicalDecompose(_expert& expert, const double* y, int n, double* trend, double* seasonal,
                        double* irregular);

// True when y is negatively autocorrelated at lag 1: the lag-1 autocorrelation of the
// centred series lies below -2 / sqrt(n), the usual two-standard-error band.
bool IsAnticorrelated(const double* y, int n);

// Fills the property fields of the context's expert record (which must exist) from the
// history y[0 .. n-1] and returns the family the rules settle on, or -1 when they leave the
// choice open or the analysis cannot run (status VNT_OUT_OF_MEMORY). `total` is nLen + nHorizon.
int ExpertAnalyze(RunContext& context, const double* y, int n, int total, int p);

} // namespace vantrel
