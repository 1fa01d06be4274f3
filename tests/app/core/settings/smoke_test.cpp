/*
 * Confirms that the settings header compiles and two fresh objects compare equal.
 */
#include <gtest/gtest.h>

#include "app/core/settings/inival.h"
TEST(Smoke, Builds) {
  vantrel::_inivalex a, b;
  EXPECT_TRUE(a == b);
}
