/* The records every forecast call exchanges with its caller: the series (tseries), its
 * error distribution (sigmavalues), the run settings (settingsex), the fit statistics
 * (stdstat with its outlier entries), the smoothing state (smstate) and the rolling
 * evaluation entries (rollstat).
 *
 * Field order and widths are part of the interface: callers fill the records in place and
 * pass their addresses. The structs are valid C; C++ callers also get constructors and the
 * records' own operations.
 *
 * Ownership: every array a tseries points to is allocated and owned by the caller; the
 * engine writes into it and never frees it. tseries::FreeArrays, sigmavalues, stdstat and
 * smstate release their arrays with free(), so arrays handed to those operations must come
 * from malloc/calloc (the records' own Alloc operations do so).
 *
 * Lengths: nHoldout is the number of rolling-evaluation entries passed with the call; the
 * series array length L = max(nLen + 2 * nHoldout, nLen + nHorizon), and every per-period
 * output array holds L values unless its comment says otherwise. */
#ifndef VANTREL_SERIES_RECORDS_H
#define VANTREL_SERIES_RECORDS_H

#include "vantrel/vnt_api.h"

#ifdef __cplusplus
#include <cstddef>
#endif

typedef struct sigmavalues sigmavalues;

/* The series record (XML element "series"). All zero after construction. */
typedef struct tseries {
  int nLen;             /* history values used for fitting */
  int nHorizon;         /* periods to forecast */
  int nPpc;             /* periods per seasonal cycle (1 = none) */
  double* pfY;          /* history: nLen fitting values then nHoldout held-back values */
  double* pfEvents;     /* optional event code per period, nLen + nHorizon values (0 = none) */
  double* pfPoint;      /* out: fitted values then point forecasts, L values */
  double* pfUpper;      /* out: upper confidence limit, L values */
  double* pfLower;      /* out: lower confidence limit, L values */
  double* pfStock;      /* out: safety stock per forecast period, nHorizon values */
  double* pfWeight;     /* optional weight per period, nLen + nHorizon values */
  double* pfIndex;      /* out, optional: seasonal index in force per period, L values */
  int nPpy;             /* periods per year */
  int nY1;              /* year of the first history value */
  int nP1;              /* period within that year of the first value (1-based) */
  double* pfYCorrected; /* out, optional: history corrected for outliers, nLen + nHoldout */
  double* pfAnalog;     /* optional: analogous series, BYANLG::nAnalogLen values */
  double* pfLevel;      /* out, optional: smoothed level, L values */
  double* pfTrend;      /* out, optional: trend contribution, L values */
  double* pfSeasonal;   /* out, optional: seasonal component, L values */
  double* pfXIndex;     /* out, optional: extended-seasonality index, L values */
  sigmavalues* pSigma;  /* optional error-distribution record */
#ifdef __cplusplus
  VNT_API tseries();
  /* L for a call with nHoldout rolling-evaluation entries; counts whose L would not fit an
   * int give the largest int (the entry points refuse such records). */
  int GetArrayLength(int nHoldout) const {
    const long long withHoldout = static_cast<long long>(nLen) + 2LL * nHoldout;
    const long long withHorizon = static_cast<long long>(nLen) + nHorizon;
    const long long length = withHoldout > withHorizon ? withHoldout : withHorizon;
    return length > 2147483647LL ? 2147483647 : static_cast<int>(length);
  }
  /* Frees every array pointer that is not null (pSigma excepted) and nulls it. */
  VNT_API void FreeArrays();
#endif
} tseries;

/* The error distribution the engine drew the confidence limits from, per forecast period,
 * so a caller can recompute limits and safety stocks later. */
struct sigmavalues {
  int nHorizon;   /* entries the arrays hold; written only when >= the forecast horizon */
  int bDeclined;  /* safety stocks fell back to the untransformed-scale rule */
  int eModelType; /* 0 normal after Box-Cox with dPow, 1/2 Croston, 3/4 discrete */
  double dPow;    /* Box-Cox power (kind 0) or a distribution parameter; 1.0 initially */
  double dParam1;
  double dParam2;
  double dParam3;
  double* pfValue;    /* standard error per forecast period */
  double* pfCum;      /* cumulative (lead-time) standard error */
  double* pfOriginal; /* point forecast on the scale the error refers to */
#ifdef __cplusplus
  VNT_API sigmavalues();
  VNT_API sigmavalues(const sigmavalues& other);
  VNT_API sigmavalues& operator=(const sigmavalues& other);
  VNT_API ~sigmavalues();
  /* Sets nHorizon, dPow 1.0, the other scalars 0, and three zeroed arrays of horizon values. */
  VNT_API void Alloc(int horizon);
  /* Releases the three arrays and zeroes nHorizon and bDeclined. */
  VNT_API void Free();
#endif
};

/* The run settings (XML element "settingsEx"). */
typedef struct settingsex {
  double dPow;             /* Box-Cox power: 1 none, 0 logarithm; written back when chosen */
  double dUpperPercentile; /* percent */
  double dLowerPercentile; /* percent */
  int iModelFamily;        /* family asked for (in) and used (out) */
  int bNegative;           /* negative forecasts and limits allowed */
  int bConst;              /* Box-Jenkins constant term */
  int nSma;                /* terms of the simple moving average */
  int bQuick;              /* quick model search */
  char szExsm[4];          /* smoothing form: trend letter, seasonal letter; "**" = search */
  int bManualTransform;    /* dPow is given, not chosen */
  int eDefaultXSeas;       /* extended seasonality tried when events are given: 0-3 */
  int eModelMode;          /* model mode handed to the family */
  int eSeasSimp;           /* seasonal simplification: 0 automatic, 9 none */
  int nSeasSimpBucketSize; /* periods per bucket */
  int nSeasSimpPpc;        /* periods per cycle after simplification */
  int bVSPercent;          /* simple method: change by a percentage */
  int bVSIncrement;        /* simple method: change by an increment */
  int bVSDelta;            /* simple method: apply last year's change */
  double dVSValue;         /* simple method: the percentage, increment or fixed value */
  int nFixedAfter;         /* forecasts held at dFixedValue after this period; -1 never */
  double dFixedValue;
  int eLogic;                   /* outliers: 0 off, 1 detect, 2 detect and correct */
  int nMaxIterations;           /* most outliers recorded (capacity of stdstat's array) */
  double dSigmaThreshold;       /* outlier threshold in standard errors */
  int nDisableCorrForInitial;   /* leading periods excluded from outlier detection */
  int nDisableCorrForFinal;     /* trailing periods excluded from outlier detection */
  int nSetHistZeroFiniteThresh; /* history with at most this many nonzero values -> zeros */
  int nSetHistZeroTotalThresh;  /* minimum history length for that rule; 0 = off */
  int bCrostonUseNormal;        /* Croston limits from the normal distribution */
  int bExSmUseDoubleIndex;      /* event periods get seasonal and extended index */
  int bExSmNormalizeComps;      /* normalise smoothing components */
  int nZeroDemandThreshold;     /* trailing zeros that make a zero-demand series */
  int bExpTryConstLevel;        /* expert selection tries the constant-level model */
  int bEnhancedExpertHoldout;   /* expert selection uses the enhanced holdout rule */
  int bExpOOSCroston;           /* expert selection tests Croston out of sample */
  int bExpTryMachLearn;         /* expert selection may try machine learning */
#ifdef __cplusplus
  /* All zero except dPow 1.0, eDefaultXSeas 3, nFixedAfter -1 and the four switches
   * bExSmUseDoubleIndex, bExSmNormalizeComps, bEnhancedExpertHoldout, bExpTryMachLearn. */
  VNT_API settingsex();
#endif
} settingsex;

/* One outlier of the fit statistics (XML element "Outlier"). */
typedef struct outlierentry {
  int nOffset;         /* period within the history */
  int nIteration;      /* detection iteration that found it */
  double dErrorMean;   /* residual mean in that iteration */
  double dErrorStdDev; /* residual standard deviation in that iteration */
  double dValue;       /* uncorrected value */
  double dCorrected;   /* value put in its place */
} outlierentry;

/* Fit statistics (XML element "stdStat"). Zero after construction. */
typedef struct stdstat {
  double ymean;
  double ysdev;
  double sigma;
  double rmserr;
  double tss;
  double ess;
  double rsq;
  double adjrsq;
  double fstat;
  double dw;
  double lbox;
  double complexity;
  double aic;
  double bic;
  double mape;  /* fraction */
  double smape; /* fraction */
  double rawerr;
  double mad;
  double madmeanrat; /* -9999 when the mean of the actuals cannot be formed */
  double eacf[49];   /* [0] lag-0 sum of squares, [1..neacf] autocorrelations */
  int n;
  int lbdf;
  int neacf;
  double maxape;
  double maxabserr;
  double dErrorMean;
  double dErrorStdDev;
  int nIterations;         /* outliers recorded in pOutliers */
  outlierentry* pOutliers; /* capacity settingsex::nMaxIterations; null when outliers are off */
#ifdef __cplusplus
  VNT_API stdstat();
  /* Deep copy: the copy gets its own array of nIterations entries. */
  VNT_API stdstat(const stdstat& other);
  VNT_API stdstat& operator=(const stdstat& other);
  VNT_API ~stdstat();
  /* Frees any array, sets nIterations 0 and, when count > 0, allocates count zeroed entries. */
  VNT_API void AllocOutliers(int count);
  VNT_API void FreeOutliers();
#endif
} stdstat;

/* Final state of the exponential-smoothing family (XML element "smState"). */
typedef struct smstate {
  double level;
  double trend;
  double* seas;  /* seasonal indices, ppc values */
  double* xseas; /* extended index per distinct event code (0 = no event), capacity C + 1 */
  int ppc;
  int nXsi;             /* distinct event codes, 0 included */
  double* pfEventCodes; /* capacity C + 1 */
  double* fEvents;      /* bucket series of seasonal simplification, capacity C + 1 */
  int nEvents;          /* C */
  int bSSEvents;        /* fEvents holds the seasonal-simplification series */
#ifdef __cplusplus
  VNT_API smstate();
  /* Deep copy of every array the source has. */
  VNT_API smstate(const smstate& other);
  VNT_API smstate& operator=(const smstate& other);
  VNT_API ~smstate();
  /* Frees the arrays, then sets nEvents = capacity and ppc, and allocates seas (ppc),
   * xseas and the two event arrays (capacity + 1 each). */
  VNT_API void Alloc(int periodsPerCycle, int capacity);
  /* Frees the four arrays and zeroes nXsi, nEvents and bSSEvents. */
  VNT_API void Free();
  /* Releases the event slots a fit left unused: xseas, pfEventCodes and fEvents keep their
   * first max(nXsi, nEvents + 1) values, all that a reader or the next fit reads. */
  VNT_API void ReleaseUnusedEventSlots();
#endif
} smstate;

/* Rolling-evaluation sums for one lead time (XML element "rollStat"). Zero after
 * construction; averages are formed by the reader. */
typedef struct rollstat {
  double dMape;
  double dMad;
  double dGmrae;
  double dNaiveMape;
  int nMape;
  int nMad;
  int nGmrae;
  int nUnder;
  int nOver;
  int nBetterThanNaive;
  double dSmape;
  int nSmape;
  double dSumActual;
#ifdef __cplusplus
  VNT_API rollstat();
#endif
} rollstat;

#ifdef __cplusplus
static_assert(sizeof(int) == 4 && sizeof(double) == 8, "records assume 32-bit int and 64-bit double");
static_assert(offsetof(tseries, pfY) == 16 && offsetof(tseries, nPpy) == 80 && sizeof(tseries) == 152);
static_assert(offsetof(sigmavalues, dPow) == 16 && sizeof(sigmavalues) == 72);
static_assert(offsetof(settingsex, iModelFamily) == 24 && offsetof(settingsex, szExsm) == 44 &&
              offsetof(settingsex, dVSValue) == 88 && sizeof(settingsex) == 176);
static_assert(sizeof(outlierentry) == 40);
static_assert(offsetof(stdstat, eacf) == 152 && offsetof(stdstat, n) == 544 && sizeof(stdstat) == 608);
static_assert(offsetof(smstate, ppc) == 32 && sizeof(smstate) == 64);
static_assert(offsetof(rollstat, nMape) == 32 && offsetof(rollstat, dSmape) == 56 && sizeof(rollstat) == 80);
#endif

#endif
