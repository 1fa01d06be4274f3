/* Calls the engine library through its public C headers only, as a C caller would. */
#include <stdio.h>

#include "vantrel/engine_api.h"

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

  if (failures == 0) printf("c boundary: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
