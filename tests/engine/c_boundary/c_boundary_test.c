/* Calls the engine library through its public C headers only, as a C caller would. */
#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include "vantrel/engine_api.h"
#include "vantrel/forecast_api.h"
#include "vantrel/forecast_bounds.h"
#include "vantrel/model_records.h"
#include "vantrel/model_text_api.h"
#include "vantrel/series_records.h"
#include "vantrel/statistics_api.h"
#include "vantrel/xml_api.h"

/* A C caller lays the records out exactly as the library's C++ side does. */
_Static_assert(sizeof(tseries) == 152 && offsetof(tseries, nPpy) == 80, "tseries layout");
/* Offsets are checked along with sizes because swapping two members can leave the size unchanged.
   A mismatch stops the build before any test runs. */
_Static_assert(sizeof(settingsex) == 176 && offsetof(settingsex, szExsm) == 44, "settingsex layout");
_Static_assert(sizeof(stdstat) == 608 && offsetof(stdstat, n) == 544, "stdstat layout");
_Static_assert(sizeof(smstate) == 64 && sizeof(rollstat) == 80 && sizeof(sigmavalues) == 72, "state layouts");
_Static_assert(sizeof(exsm) == 64 && sizeof(boxj) == 608 && sizeof(_dscr) == 80, "model layouts");
_Static_assert(sizeof(crostonstats) == 88 && offsetof(crostonstats, dMeanX) == 16, "croston layout");
_Static_assert(sizeof(BASSDIFF) == 112 && sizeof(BYANLG) == 96 && sizeof(curvefitting) == 56,
               "new-product layouts");
_Static_assert(sizeof(ForecastBounds) == 24, "bounds layout");

static int failures = 0;

/* Reports a mismatch and carries on, so one run lists all the failed checks. Floating-point
   results are compared at the call and passed in as 0 or 1, which means a failure message shows
   only that outcome, not the computed value. */
static void expect_int(const char* what, int actual, int expected) {
  if (actual != expected) {
    fprintf(stderr, "FAILED: %s: got %d, expected %d\n", what, actual, expected);
    ++failures;
  }
}

int main(void) {
  /* This has to stay the first library call, since it checks the error flag as the program finds
     it at startup. */
  expect_int("GetStatError before any other call", GetStatError(), VNT_OK);
  expect_int("GetMajor", GetMajor(), 7);
  expect_int("GetMinor", GetMinor(), 0);
  /* The flag is raised, cleared and read in that order. Clearing hands back the code it removes,
     so only the read that follows can show that the flag is down. */
  expect_int("SetStatError", SetStatError(VNT_BOXCOX_NOT_POSITIVE), VNT_BOXCOX_NOT_POSITIVE);
  expect_int("ClearStatError returns the raised code", ClearStatError(), VNT_BOXCOX_NOT_POSITIVE);
  expect_int("flag after ClearStatError", GetStatError(), VNT_OK);

  {
    const double values[3] = {1.0, 2.0, 6.0};
    const double zero = 0.0;
    expect_int("mean of 1, 2, 6 is 3", mean(values, 3) == 3.0, 1);
    expect_int("cumnor(0) is 0.5", cumnor(&zero) == 0.5, 1);
    /* Zero degrees of freedom is outside the domain of the F distribution, and -999999 is the
       value returned for such input. */
    expect_int("cumf rejects df1 = 0", cumf(&values[0], 0, 3) == -999999.0, 1);
  }
  {
    /* Rolling evaluation and fit statistics on records a C caller zeroed. */
    rollstat entries[2];
    const double actual = 4, forecast = 5, naive = 3, lower = 2, upper = 6;
    /* Each fitted value below misses its history value by 0.5, with alternating signs, so the
       errors are small but none is zero. */
    double history[8] = {3, 5, 4, 6, 5, 7, 6, 8};
    double fitted[8] = {3.5, 4.5, 4.5, 5.5, 5.5, 6.5, 6.5, 7.5};
    const double one = 1.0;
    tseries series;
    stdstat stats;
    /* The entries are uninitialized stack memory, so this must come before the update; otherwise
       the counts read below would mean nothing. */
    InitRollingEval(entries, 2);
    /* The last argument is the zero-based entry to update, which is why entry 1 counts one point
       and entry 0 stays at zero. */
    UpdateRollingEval(&actual, &forecast, &naive, &lower, &upper, entries, 1);
    expect_int("rolling point counted", entries[1].nMad, 1);
    expect_int("other entry untouched", entries[0].nMad, 0);
    /* Only nLen, pfY and pfPoint are filled in afterwards. Without the clearing, the other
       pointers and counts in these local records would hold garbage when CalcStat receives them. */
    memset(&series, 0, sizeof series);
    memset(&stats, 0, sizeof stats);
    series.nLen = 8;
    series.pfY = history;
    series.pfPoint = fitted;
    expect_int("CalcStat", CalcStat(&series, NULL, &stats, 1, &one, 48, 5), 0);
    expect_int("CalcStat counts every point", stats.n, 8);
    expect_int("CanUseSeasSimp", CanUseSeasSimp(60, 52, 52, 8), 1);
  }
  {
    /* Records are plain C structs a caller can zero and fill. */
    tseries series;
    memset(&series, 0, sizeof series);
    series.nLen = 24;
    series.nPpc = 12;
    expect_int("tseries field written from C", series.nLen + series.nPpc, 36);
  }

  {
    /* The plain-array forecast: the family code comes back whatever the status. */
    const double history[6] = {5, 6, 5, 6, 5, 6};
    double forecasts[3] = {-1, -1, -1};
    int family = 3; /* a family the driver does not fit: no usable family */
    /* The family goes in and comes back through the same pointer, so it must be a writable
       variable even when the call fails. */
    expect_int("DlkForecastEZ with family 3",
               DlkForecastEZ(history, 6, 2024, 1, 12, 1, forecasts, 3, &family, NULL, 0),
               VNT_EXPERT_NO_FAMILY);
    expect_int("family written back", family, 3);
    expect_int("DlkForecastEZ without history",
               DlkForecastEZ(NULL, 6, 2024, 1, 12, 1, forecasts, 3, &family, NULL, 0),
               VNT_STATS_INVALID_INPUT);
    /* The cast drops const only to fit the parameter type; the address must come back unchanged. */
    expect_int("AddressOfDouble", AddressOfDouble((void*)history) == (void*)history, 1);
    expect_int("GetVntLibMajor", GetVntLibMajor(), 7);
  }

  {
    /* Least squares through caller-owned column and packed-matrix storage: y = 2 x. */
    double y[4] = {2, 4, 6, 8};
    double x[4] = {1, 2, 3, 4};
    /* The dependent column comes first and the regressor after it. With one regressor the packed
       matrix needs a single row of one element. */
    double* columns[2] = {y, x};
    double row[1];
    double* packed[1] = {row};
    double b[2];
    double beta = 0.0;
    double rsq = 0.0;
    expect_int("ols fits", ols(&beta, columns, packed, b, 1, &rsq, NULL, NULL, NULL, NULL, NULL, 0, 0, 4), 0);
    /* Exact equality holds because the sums are small whole numbers: 60 / 30 from the raw values,
       or 10 / 5 around the means, both give 2. */
    expect_int("ols slope 2", beta == 2.0, 1);
    expect_int("range_mean of a short series is 1", range_mean(x, 4) == 1.0, 1);
    {
      double work[4];
      /* Starting from -1 makes an untouched result visible: if neither were written, the sum
         checked below would be -2, not 0. */
      int d = -1, D = -1;
      expect_int("dickey_fuller_diff on 4 values", dickey_fuller_diff(x, work, 4, 1, 1.0, &d, &D, 1), 1);
      expect_int("no differencing decided", d + D, 0);
    }
  }

  if (failures == 0) printf("c boundary: all checks passed\n");
  /* The exit code is 1 for any number of failures. A returned count could be cut to its low 8 bits
     on POSIX systems, where 256 failures would look like success. */
  return failures == 0 ? 0 : 1;
}
