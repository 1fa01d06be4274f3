/* Calls the engine library through its public C headers only, as a C caller would. */
#include <stdio.h>

#include "vantrel/engine_api.h"
#include "vantrel/statistics_api.h"

static int failures = 0;

static void expect_int(const char* what, int actual, int expected) {
  if (actual != expected) {
    fprintf(stderr, "FAILED: %s: got %d, expected %d\n", what, actual, expected);
    ++failures;
  }
}

int main(void) {
  expect_int("GetStatError before any other call", GetStatError(), VNT_OK);
  expect_int("GetMajor", GetMajor(), 7);
  expect_int("GetMinor", GetMinor(), 0);
  expect_int("SetStatError", SetStatError(VNT_BOXCOX_NOT_POSITIVE), VNT_BOXCOX_NOT_POSITIVE);
  expect_int("ClearStatError returns the raised code", ClearStatError(), VNT_BOXCOX_NOT_POSITIVE);
  expect_int("flag after ClearStatError", GetStatError(), VNT_OK);

  {
    const double values[3] = {1.0, 2.0, 6.0};
    const double zero = 0.0;
    expect_int("mean of 1, 2, 6 is 3", mean(values, 3) == 3.0, 1);
    expect_int("cumnor(0) is 0.5", cumnor(&zero) == 0.5, 1);
    expect_int("cumf rejects df1 = 0", cumf(&values[0], 0, 3) == -999999.0, 1);
  }

  if (failures == 0) printf("c boundary: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
