// Override formulas' references to numbered rows after a row is inserted or deleted.
#include "app/core/overrides/override_row_references.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel {
namespace {

struct RenumberCase {
  const char* formula;
  int number;
  bool inserted;
  const char* expected;
};

class OverrideRowReferencesTest : public testing::TestWithParam<RenumberCase> {};

TEST_P(OverrideRowReferencesTest, RewritesWholeReferences) {
  const RenumberCase& c = GetParam();
  EXPECT_EQ(RenumberOverrideRowReferences(c.formula, c.number, c.inserted), c.expected) << c.formula;
}

INSTANTIATE_TEST_SUITE_P(Cases, OverrideRowReferencesTest,
                         testing::Values(
                             // Row 1 of 3 deleted: its reference is an error, row 3 becomes row 2.
                             RenumberCase{"=OVR1+OVR3", 1, false, "=ERR+OVR2"},
                             // Row 2 deleted: row 12 is not row 1 followed by a digit.
                             RenumberCase{"=OVR12+OVR2*OVR1", 2, false, "=OVR11+ERR*OVR1"},
                             // Inserted as row 1: every reference moves up, 12 as a whole.
                             RenumberCase{"=OVR1+OVR12", 1, true, "=OVR2+OVR13"},
                             // Inserted as row 3: rows below keep their numbers.
                             RenumberCase{"=OVR2+OVR3[-1]", 3, true, "=OVR2+OVR4[-1]"},
                             // Longer names, labels in braces and plain text are no references.
                             RenumberCase{"=XOVR1+OVR1A+{OVR1}", 1, false, "=XOVR1+OVR1A+{OVR1}"},
                             RenumberCase{"=STAT*1.1", 1, false, "=STAT*1.1"}, RenumberCase{"", 1, true, ""},
                             RenumberCase{"=ovr3", 1, false, "=OVR2"},
                             RenumberCase{"=OVR", 1, false, "=OVR"}));

} // namespace
} // namespace vantrel
