/* Status codes of the engine library.
 *
 * Every entry point returns an int status: VNT_OK (2048) for success, any other value
 * from this list names what went wrong. Callers rely on the numbers, which never change. */
#ifndef VANTREL_STATUS_CODES_H
#define VANTREL_STATUS_CODES_H

enum VntStatus {
  VNT_OK = 2048,                       /* success */
  VNT_TOO_FEW_FOR_DIFFERENCING = 2049, /* too few observations for the differencing and lags */
  VNT_NUMERIC_FAILURE = 2051,          /* numeric failure or no workspace in a statistics routine */
  VNT_ARIMA_NO_CRITERION = 2052,       /* ARIMA identification or estimation has no criterion */
  VNT_NOT_POSITIVE_DEFINITE = 2054,    /* least-squares system not positive definite */
  VNT_SINGULAR_MATRIX = 2055,          /* matrix singular in inversion */
  VNT_AR_NOT_STATIONARY = 2056,        /* ARIMA autoregressive part not stationary */
  VNT_MA_NOT_INVERTIBLE = 2057,        /* ARIMA moving-average part not invertible */
  VNT_OUT_OF_MEMORY = 2058,            /* out of memory (abort) */
  VNT_BOXCOX_NOT_POSITIVE = 2059,      /* Box-Cox transform of a value that is not positive */
  VNT_EXSM_NOT_POSITIVE = 2060,        /* multiplicative smoothing met data that are not positive */
  VNT_POISSON_UNDERFLOW = 2069,        /* discrete model: Poisson probability of zero underflowed */
  VNT_EXSM_FORMS_DISAGREE = 2073,      /* seasonal and extended-seasonal forms disagree */
  VNT_EXSM_CLAMPED = 2075,             /* smoothing weight or index clamped (soft warning) */
  VNT_TOO_FEW_FOR_METHOD = 2076,       /* too few observations for the method (abort) */
  VNT_EXPERT_NO_FAMILY = 2077,         /* expert selection found no usable family */
  VNT_CURVE_NEEDS_POSITIVE = 2078,     /* curve fitting needs a positive series */
  VNT_TOO_FEW_FOR_MODEL = 2079,        /* too few observations for the model */
  VNT_INVALID_WEIGHT = 2080,           /* invalid weight in the weighting array (input) */
  VNT_CROSTON_TOO_FEW_POINTS = 2081,   /* Croston: not enough points */
  VNT_CROSTON_FREQUENCY = 2082,        /* Croston: demand frequency outside its threshold */
  VNT_CROSTON_NEGATIVES = 2083,        /* Croston: negative values beyond their threshold */
  VNT_XML_BAD_REQUEST = 2085,          /* XML request lacks an element or cannot be read (input) */
  VNT_XML_NOT_WRITTEN = 2086,          /* XML result file not written */
  VNT_XML_BUFFER_TOO_SMALL = 2087,     /* XML result does not fit the caller's buffer */
  VNT_STATS_INVALID_INPUT = 2088       /* DlkForecastStats was given an invalid input (input) */
};

#endif
