// The expert-selection record: the analysis of a history and the out-of-sample contest
// between the model families (XML element "expert"). Exported class; C++ only.
#pragma once

#include "vantrel/model_records.h"
#include "vantrel/vnt_api.h"

// Marks an int property or a double statistic that the analysis did not determine.
inline constexpr int kExpertUndetermined = 65535;
inline constexpr double kExpertUndeterminedValue = 65535.0;

class VNT_API _expert {
 public:
  // Every byte zero, the embedded model records included.
  _expert();

  // Sets the statistics and property flags to "undetermined", dBestBic to +infinity and
  // the test counters to 0. Leaves iModelFamily, bOftenZero, bAlmostAllZero, bValidDF,
  // nPpcOrig, nMLOOSTests, the two model records, dExSmPow and all criteria unchanged.
  void Reset();

  // Exponential-smoothing tests: seasonal simplification + smoothing + constant level.
  int GetCountExSmOOSTestsTried() const;
  bool GetAnyExSmOOSTestsTried() const;
  // Models tried: the smoothing tests count as one model, plus each other family's count.
  int GetCountOOSModelsTried() const;
  bool GetAnyOOSModelsTried() const;
  int GetCountOOSTestsTried() const;
  bool GetAnyOOSTestsTried() const;

  double dyMin;
  double dyMax;
  double dyMean;
  double dyVar;
  double dyVarC;  // trend-cycle share of the decomposition variance
  double dyVarS;  // seasonal share
  double dyVarI;  // irregular share
  double dPow;    // power suggested by the analysis; after selection the chosen family's
  double dBestBic;
  int iModelFamily; // family chosen, -1 none
  int bPositive;
  int bNonnegative;
  int bConstant;
  int bTrended;
  int bSeasonal;
  int bExogenous;
  int bMultiplicative;
  int bVolatile;
  int bStationary;
  int bAnticorrelated;
  int bDiscrete;
  int bCroston;
  int bOftenZero;
  int bAlmostAllZero;
  int bValidDF;
  int nLen;
  int nPpc;     // periods per cycle used by the analysis
  int nPpcOrig; // periods per cycle given
  int nDif;
  int nSDif;
  exsm exsmModel;
  int bConstLevelTried;
  int bConstLevelUsed;
  double dExSmPow;
  double dExSmCrit;
  double dConstLevelCrit;
  boxj boxjModel;
  double dBjPow;
  double dBjCrit;
  double dSpareCrit;
  double dCrostonCrit;
  double dCrostonPow;
  int nAttemptedForecasts;
  int nMaximumHorizon;
  int bZeroDemand;
  int nMLOOSTests;
  double dMLCrit;
  double dDiscreteCrit;
  int nExSmOOSTests;
  int nBjOOSTests;
  int nCrostonOOSTests;
  int nDiscreteOOSTests;
  int nSeasSimpOOSTests;
  double dSeasSimpCrit;
};
