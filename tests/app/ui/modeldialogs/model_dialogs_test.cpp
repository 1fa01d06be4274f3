// The fixed-value and discontinue-after dialogs' logic on a monthly project: the period kept
// within what the command offers, the value within its range, each period with its label.
#include <gtest/gtest.h>

#include <limits>

#include "app/ui/modeldialogs/discont_aft_dlg.h"
#include "app/ui/modeldialogs/fixed_after_dlg.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

using ui::CDiscontAftDlg;
using ui::CFixedAfterDlg;

// Each test reads its own copy of the project. The labels expected below place the last historic
// period at December 2021.
class ModelDialogsTest : public SqliteProjectTest {
 protected:
  void SetUp() override { doc_ = ReadSqliteProject(FlatAndRisingSales()); }
  std::unique_ptr<CScriptDoc> doc_;
};

TEST_F(ModelDialogsTest, DiscontinueAfterStepsFromTheFirstPeriodTheItemMayEndIn) {
  const int last = doc_->Calendar().LastHistoricPeriod();
  // The start period last - 5 lies before the minimum, last, so the dialog opens on last.
  CDiscontAftDlg dialog(*doc_, last - 5, last);
  EXPECT_EQ(dialog.Period(), last) << "never before the minimum";
  dialog.SetPeriod(last + 3);
  EXPECT_EQ(dialog.Period(), last + 3);
  EXPECT_EQ(dialog.PeriodLabel(), "2022-Mar") << "December 2021 and three months";
  // The largest int must end at kLastPeriod like other periods beyond the range.
  dialog.SetPeriod(std::numeric_limits<int>::max());
  EXPECT_EQ(dialog.Period(), CDiscontAftDlg::kLastPeriod);
  CDiscontAftDlg later(*doc_, last + 7, last);
  EXPECT_EQ(later.Period(), last + 7) << "the item's own DISCONTAFT after the minimum";
}

TEST_F(ModelDialogsTest, FixedValueAfterKeepsThePeriodAndValueInTheirRanges) {
  const int last = doc_->Calendar().LastHistoricPeriod();
  // The first braces hold the starting period and value, the second the first period, last period
  // and lowest value offered. Both starting values lie below their limits and are raised to them.
  CFixedAfterDlg dialog(*doc_, {last - 2, -4.0}, {last, last + 24, 0.0});
  EXPECT_EQ(dialog.Choice().period, last);
  EXPECT_EQ(dialog.Choice().value, 0.0) << "a negative value is not offered without negative forecasts";
  dialog.SetPeriod(last + 30);
  EXPECT_EQ(dialog.Choice().period, last + 24);
  EXPECT_EQ(dialog.PeriodLabel(), "2023-Dec");
  EXPECT_TRUE(dialog.SetValue(12.5));
  EXPECT_FALSE(dialog.SetValue(-1.0));
  // 1e308 is finite, so it takes an upper bound to refuse it; a test for NaN or infinity would let
  // it through.
  EXPECT_FALSE(dialog.SetValue(1e308));
  EXPECT_FALSE(dialog.SetValue(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(dialog.Choice().value, 12.5) << "a refused value leaves the one before";
  CFixedAfterDlg negative(*doc_, {last + 1, -4.0}, {last, last + 24, -100000.0});
  EXPECT_EQ(negative.Choice().value, -4.0);
  // The lowest value itself is allowed: -100000 passes and -100000.5 does not.
  EXPECT_TRUE(negative.SetValue(-100000.0));
  EXPECT_FALSE(negative.SetValue(-100000.5));
}

} // namespace
} // namespace vantrel::testing
