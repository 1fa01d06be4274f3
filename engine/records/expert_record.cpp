/*
 * Keeps what is known about a series and how far its model tests have got, and answers questions
 * from that. The counters decide which criteria are valid: a criterion is looked at only if its
 * counter shows that the test ran. The smallest criterion is the best one.
 */
#include "vantrel/expert_record.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

#include "engine/records/array_copy.h"

// Zeroes the record without calling Reset, so dBestBic is 0 rather than infinity until Reset runs.
_expert::_expert() { vantrel::ZeroFill(*this); }

void _expert::Reset() {
  for (double* statistic : {&dyMin, &dyMax, &dyMean, &dyVar, &dyVarC, &dyVarS, &dyVarI, &dPow}) {
    *statistic = kExpertUndeterminedValue;
  }
  dBestBic = std::numeric_limits<double>::infinity();
  for (int* property :
       {&bPositive, &bNonnegative, &bConstant, &bTrended, &bSeasonal, &bExogenous, &bMultiplicative,
        &bVolatile, &bStationary, &bAnticorrelated, &bDiscrete, &bCroston, &nLen, &nPpc, &nDif, &nSDif}) {
    *property = kExpertUndetermined;
  }
  for (int* counter :
       {&nAttemptedForecasts, &nMaximumHorizon, &bZeroDemand, &bConstLevelTried, &bConstLevelUsed,
        &nExSmOOSTests, &nBjOOSTests, &nCrostonOOSTests, &nDiscreteOOSTests, &nSeasSimpOOSTests}) {
    *counter = 0;
  }
}

int _expert::GetCountExSmOOSTestsTried() const {
  return nSeasSimpOOSTests + nExSmOOSTests + bConstLevelTried;
}

bool _expert::GetAnyExSmOOSTestsTried() const { return GetCountExSmOOSTestsTried() > 0; }

// All smoothing tests together count as one model, while the other counters are added in full.
// With 3 smoothing, 2 simplification, 1 constant-level and 2 nBjOOSTests, this gives 3 and
// GetCountOOSTestsTried gives 8.
int _expert::GetCountOOSModelsTried() const {
  const int otherModels = nDiscreteOOSTests + nCrostonOOSTests + nBjOOSTests + nMLOOSTests;
  return (GetAnyExSmOOSTestsTried() ? 1 : 0) + otherModels;
}

bool _expert::GetAnyOOSModelsTried() const { return GetCountOOSModelsTried() > 0; }

int _expert::GetCountOOSTestsTried() const {
  return GetCountExSmOOSTestsTried() + nDiscreteOOSTests + nCrostonOOSTests + nBjOOSTests + nMLOOSTests;
}

bool _expert::GetAnyOOSTestsTried() const { return GetCountOOSTestsTried() > 0; }

// The comparison is strict, so 6 values are needed.
bool _expert::CanDecomposeClassical() const { return nLen > GetClassicalDecompMin(); }

bool _expert::CanDetermineSeasonality() const { return nLen >= 2 * nPpcOrig; }

bool _expert::CanModelBoxJ() const { return nLen >= 36; }

// The length left after holding back h values must exceed one cycle and reach 6: with a cycle of
// 12 and h = 6, nLen must be at least 19.
bool _expert::CanUseML(int h) const { return nLen - h > nPpcOrig && nLen - h >= 6; }

bool _expert::GetLowIrregularity() const { return dyVarI < 0.3; }

int _expert::GetClassicalDecompMin() const { return 5; }

namespace {

// The running minimum over the criteria whose test ran; NaN leaves it unchanged.
double SmallestTested(std::initializer_list<std::pair<bool, double>> criteria) {
  // Returned unchanged when no test ran or every tested criterion is NaN, so callers must read
  // DBL_MAX as no result.
  double best = DBL_MAX;
  for (const auto& [tested, criterion] : criteria) {
    if (tested && !std::isnan(criterion) && criterion < best) best = criterion;
  }
  return best;
}

} // namespace

double _expert::GetBestCrit() const {
  return SmallestTested({{nBjOOSTests != 0, dBjCrit},
                         {nExSmOOSTests != 0, dExSmCrit},
                         {nSeasSimpOOSTests != 0, dSeasSimpCrit},
                         {bConstLevelTried != 0, dConstLevelCrit},
                         {nMLOOSTests != 0, dMLCrit},
                         {nCrostonOOSTests != 0, dCrostonCrit},
                         {nDiscreteOOSTests != 0, dDiscreteCrit}});
}

double _expert::GetBestExSmCrit() const {
  return SmallestTested({{nExSmOOSTests != 0, dExSmCrit},
                         {nSeasSimpOOSTests != 0, dSeasSimpCrit},
                         {bConstLevelTried != 0, dConstLevelCrit}});
}

void _expert::ResetCriteria() {
  // DBL_MAX is also where SmallestTested starts, so a cleared criterion cannot win even if its
  // counter is still set.
  for (double* criterion :
       {&dDiscreteCrit, &dCrostonCrit, &dSpareCrit, &dConstLevelCrit, &dExSmCrit, &dBjCrit}) {
    *criterion = DBL_MAX;
  }
}
