#include "vantrel/expert_record.h"

#include <initializer_list>
#include <limits>

#include "engine/records/array_copy.h"

_expert::_expert() { vantrel::ZeroFill(*this); }

void _expert::Reset() {
  for (double* statistic : {&dyMin, &dyMax, &dyMean, &dyVar, &dyVarC, &dyVarS, &dyVarI, &dPow}) {
    *statistic = kExpertUndeterminedValue;
  }
  dBestBic = std::numeric_limits<double>::infinity();
  for (int* property : {&bPositive, &bNonnegative, &bConstant, &bTrended, &bSeasonal, &bExogenous,
                        &bMultiplicative, &bVolatile, &bStationary, &bAnticorrelated, &bDiscrete, &bCroston,
                        &nLen, &nPpc, &nDif, &nSDif}) {
    *property = kExpertUndetermined;
  }
  for (int* counter : {&nAttemptedForecasts, &nMaximumHorizon, &bZeroDemand, &bConstLevelTried,
                       &bConstLevelUsed, &nExSmOOSTests, &nBjOOSTests, &nCrostonOOSTests, &nDiscreteOOSTests,
                       &nSeasSimpOOSTests}) {
    *counter = 0;
  }
}

int _expert::GetCountExSmOOSTestsTried() const { return nSeasSimpOOSTests + nExSmOOSTests + bConstLevelTried; }

bool _expert::GetAnyExSmOOSTestsTried() const { return GetCountExSmOOSTestsTried() > 0; }

int _expert::GetCountOOSModelsTried() const {
  const int otherModels = nDiscreteOOSTests + nCrostonOOSTests + nBjOOSTests + nMLOOSTests;
  return (GetAnyExSmOOSTestsTried() ? 1 : 0) + otherModels;
}

bool _expert::GetAnyOOSModelsTried() const { return GetCountOOSModelsTried() > 0; }

int _expert::GetCountOOSTestsTried() const {
  return GetCountExSmOOSTestsTried() + nDiscreteOOSTests + nCrostonOOSTests + nBjOOSTests + nMLOOSTests;
}

bool _expert::GetAnyOOSTestsTried() const { return GetCountOOSTestsTried() > 0; }
