// Dynamic-regression model records (XML element "dynamic"): `dr` holds the estimates,
// `dreg` adds the calendar, elasticities and standardised coefficients. Exported classes;
// C++ only. At most 200 regressors and 40 Cochrane-Orcutt terms.
#pragma once

#include "vantrel/vnt_api.h"

inline constexpr int kMaxRegressors = 200;
inline constexpr int kMaxRhoTerms = 40;

class VNT_API dr {
 public:
  dr(); // every byte zero

  double dBeta[kMaxRegressors];
  double dSigBeta[kMaxRegressors];
  double dRho[kMaxRhoTerms];
  double dSigRho[kMaxRhoTerms];
  int bEndo[kMaxRegressors];    // regressor is a lag of the dependent series
  int iEndoLag[kMaxRegressors]; // that lag in periods
  int iLagRho[kMaxRhoTerms];    // lag of each Cochrane-Orcutt term
  int nRho;
  int nBeta;
};

class VNT_API dreg : public dr {
 public:
  dreg(); // every byte zero

  // t = coefficient / standard error, 0 when the standard error is 1e-25 or less.
  double GetTStatBeta(int i) const;
  double GetTStatRho(int i) const;
  // min(1, P(F(1, df) <= t^2)) with df = t2 - t1 - nBeta - nRho; -999999 when df < 1.
  double GetTProbBeta(int i) const;
  double GetTProbRho(int i) const;
  // 1 - the t-probability; -999999 when the t-probability cannot be formed.
  double GetPStatBeta(int i) const;
  double GetPStatRho(int i) const;
  double GetElastBeta(int i) const { return adElastBeta[i]; }
  double GetElastMeanBeta(int i) const { return adElastMeanBeta[i]; }
  double GetNormErrorBeta(int i) const { return adStdCoeffBeta[i]; }
  double GetElastRho(int) const { return -1.0; }
  double GetNormErrorRho(int) const { return -1.0; }
  int GetNumParms() const { return nBeta + nRho; }
  // Whether k more parameters still leave more than one degree of freedom.
  bool GetValidDOF(int k) const { return static_cast<long long>(t2) - t1 - nBeta - nRho - k > 1; }
  void SetCalendar(int first, int end, int horizonEnd);

  int nMaxLagRho;
  int bHasConst;
  double adElastBeta[kMaxRegressors];     // elasticity at the first forecast period, -1 undefined
  double adElastMeanBeta[kMaxRegressors]; // elasticity at the means, -1 undefined
  double adStdCoeffBeta[kMaxRegressors];  // standardised coefficients
  int bCalendar;
  int t1; // first period of the fit window
  int t2; // end of the fit window (exclusive)
  int t3; // end of the forecast horizon

 private:
  int DegreesOfFreedom() const {
    const long long degrees = static_cast<long long>(t2) - t1 - nBeta - nRho;
    return degrees < -2147483647LL  ? -2147483647
           : degrees > 2147483647LL ? 2147483647
                                    : static_cast<int>(degrees);
  }
};
