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

  // What the history allows: a classical decomposition (more than 5 values), a seasonality
  // judgement (two whole cycles), a Box-Jenkins model (36 values) and, with a holdout of h,
  // a machine-learning candidate.
  bool CanDecomposeClassical() const;
  bool CanDetermineSeasonality() const;
  bool CanModelBoxJ() const;
  bool CanUseML(int h) const;
  bool GetLowIrregularity() const; // irregular share below 0.3 percent
  // The history length below which only the moving average is left.
  int GetClassicalDecompMin() const;
  // Smallest criterion among the candidates tested (DBL_MAX when none); criteria that are
  // not numbers are passed over.
  double GetBestCrit() const;
  // The same over the exponential-smoothing candidates only.
  double GetBestExSmCrit() const;
  // Sets the discrete, Croston, spare, constant-level, smoothing and Box-Jenkins criteria to
  // DBL_MAX (the machine-learning and seasonal-simplification criteria stay).
  void ResetCriteria();

  double dyMin;
  double dyMax;
  double dyMean;
  double dyVar;
  double dyVarC; // trend-cycle share of the decomposition variance
  double dyVarS; // seasonal share
  double dyVarI; // irregular share
  double dPow;   // power suggested by the analysis; after selection the chosen family's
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
