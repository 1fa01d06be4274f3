/* The fitted model of each univariate family, passed with the series records and read
 * back after the call. A record may carry a model given by the caller (which the family
 * only estimates or applies) or be zeroed/defaulted, and the family then chooses. Valid C;
 * C++ callers also get the constructors. */
#ifndef VANTREL_MODEL_RECORDS_H
#define VANTREL_MODEL_RECORDS_H

#include "vantrel/vnt_api.h"

#ifdef __cplusplus
#include <cstddef>
#endif

/* Exponential smoothing (XML element "exSm"). Trend codes: 0 none, 1 linear, 2 damped,
 * 3 exponential; seasonal codes: 0 none, 1 additive, 2 multiplicative. The constructor
 * sets trend 4, seasonal 3 and xseasonal 3 (outside the fitted ranges: to be chosen) and
 * bConstLevel 0; the weights stay unset until a fit writes them. */
typedef struct exsm {
  double a;  /* level weight */
  double b;  /* trend weight */
  double c;  /* seasonal-index weight */
  double cx; /* extended-seasonality weight */
  double d;  /* damping (trend 2) or growth (trend 3) */
  int trend;
  int seasonal;
  int xseasonal;
  int iVariance;   /* 0 constant, 1 proportional to the seasonal index, 2 to the level */
  int bConstLevel; /* level weight held fixed */
#ifdef __cplusplus
  VNT_API exsm();
#endif
} exsm;

/* Box-Jenkins (XML element "boxJ"); orders at most 9 in each polynomial. */
typedef struct boxj {
  double constant;  /* constant of the differenced model */
  double econstant; /* its standard error */
  double a[9];      /* regular autoregressive coefficients, lag 1 first */
  double b[9];      /* regular moving-average coefficients */
  double ea[9];
  double eb[9];
  double sa[9]; /* seasonal autoregressive coefficients, lag one cycle first */
  double sb[9]; /* seasonal moving-average coefficients */
  double esa[9];
  double esb[9];
  short bConst;
  short p;
  short d;
  short q;
  short sp;
  short sd;
  short sq;
#ifdef __cplusplus
  VNT_API boxj();
#endif
} boxj;

/* Simple moving average (XML element "simple"). */
typedef struct _sma {
  int nTerms;
#ifdef __cplusplus
  VNT_API _sma();
#endif
} _sma;

/* Discrete distribution (XML element "discrete", with an "exSm" element for the model of
 * the mean). The constructor applies the exsm constructor to the embedded record. */
typedef struct _dscr {
  double dVarToMean;
  exsm exsmModel; /* smoothing model of the mean */
  int dist;       /* nonzero Poisson, 0 negative binomial */
#ifdef __cplusplus
  VNT_API _dscr();
#endif
} _dscr;

/* Croston smoothing weights, chosen by the family. */
typedef struct croston {
  double dAlphaSize;     /* weight of the nonzero demand sizes */
  double dAlphaInterval; /* weight of the intervals between nonzero demands */
#ifdef __cplusplus
  VNT_API croston();
#endif
} croston;

/* The Croston model (XML element "crostonStats"): the two croston weights come first. */
#ifdef __cplusplus
struct crostonstats : croston {
#else
typedef struct crostonstats {
  double dAlphaSize;
  double dAlphaInterval;
#endif
  double dMeanX;         /* smoothed mean nonzero demand size */
  double dMeanT;         /* smoothed mean interval between nonzero demands */
  double dSigmaLogX;     /* standard deviation of the log sizes */
  double dSigmaX;        /* standard deviation of the sizes */
  int tLast;             /* index of the last nonzero demand */
  double dPHit;          /* probability of a nonzero demand in a period */
  double dMeanLogX;      /* mean of the log sizes */
  int bNormal;           /* limits from the normal rather than the log-normal distribution */
  int bHaveEnoughPoints; /* the history has enough nonzero points */
  int bWithinHitThresh;  /* the share of nonzero periods is within its threshold */
  int bWithinNegThresh;  /* the negative values are within their threshold */
#ifdef __cplusplus
  VNT_API crostonstats();
};
#else
} crostonstats;
#endif

/* Curve fitting (XML element "curveFit"). */
typedef struct curvefitting {
  double dTheta[3]; /* curve parameters */
  double dSigma[3]; /* their standard errors */
  int iCurve;       /* 0 chosen by the fit, 1 line, 2 quadratic, 3 exponential, 4 growth */
  int nParms;
#ifdef __cplusplus
  VNT_API curvefitting();
#endif
} curvefitting;

/* Bass diffusion: volume = A + B*Y + C*Y^2 with Y the cumulative volume before the period. */
typedef struct BASSDIFF {
  int bFitted;
  double dA;     /* p*m */
  double dB;     /* q - p */
  double dC;     /* -q/m */
  double dRoot1; /* roots of C*m^2 + B*m + A = 0 */
  double dRoot2;
  double dP; /* coefficient of innovation */
  double dQ; /* coefficient of imitation */
  double dM; /* market potential (the larger root) */
  double dDiscriminant;
  int bEstimate;  /* estimate p, q, m from the history; 0 = apply the given values */
  double dPInput; /* given p; after an estimate the estimate, or -9999 */
  double dQInput;
  double dMInput;
#ifdef __cplusplus
  VNT_API BASSDIFF();
#endif
} BASSDIFF;

/* Forecast by analogy; the analogous series is tseries::pfAnalog. */
typedef struct BYANLG {
  int bFitted;
  int nOffset;       /* analog's first period relative to the end of the history */
  double dTotal;     /* total volume over the analog's periods; -9999 = not given */
  int nPeriods;      /* analog periods used; <= 0 = up to the end of the horizon */
  int nAnalogLen;    /* values of the analogous series */
  int bExtendAnalog; /* extend a short analog by forecasting it first */
  double dHistSum;
  double dAnalogSum;
  double dAnalogFutureSum;
  double dHistOverlapSum;
  double dAnalogOverlapSum;
  double dOverlapShare;
  double dRestShare;
  double dScaleTotal;
#ifdef __cplusplus
  VNT_API BYANLG();
#endif
} BYANLG;

#ifdef __cplusplus
static_assert(sizeof(exsm) == 64 && offsetof(exsm, trend) == 40);
static_assert(offsetof(boxj, bConst) == 592 && sizeof(boxj) == 608);
static_assert(offsetof(_dscr, exsmModel) == 8 && offsetof(_dscr, dist) == 72 && sizeof(_dscr) == 80);
static_assert(sizeof(crostonstats) == 88);
static_assert(sizeof(curvefitting) == 56);
static_assert(offsetof(BASSDIFF, dA) == 8 && sizeof(BASSDIFF) == 112);
static_assert(offsetof(BYANLG, dTotal) == 8 && sizeof(BYANLG) == 96);
#endif

#endif
