/*
 * Checks the model behind a dialog that picks a range of periods with two spins. Each period is
 * one absolute number, year * periods per year + period, with periods counted from 1. The setters
 * keep a spin inside the limits of the archive, but the order of start and end is checked only
 * when Validate is called.
 */
#include "app/ui/dialogs/date_range_dialog.h"

#include <gtest/gtest.h>

#include "app/data/periods/period_label_style.h"

namespace vantrel::ui {
namespace {

TEST(DateRangeDialogTest, MonthlyArchiveFromNovember2019ToFebruary2021) {
  const PeriodRef first{2019, 11, 12, 0};
  const app::PeriodLabelStyle style;
  // The limits are 2019 * 12 + 11 = 24239 and 2021 * 12 + 2 = 24254.
  DateRangeDialogModel model("Import archived forecasts", first, 2021, 2, 12, first.Absolute(), 2021 * 12 + 2,
                             style);
  EXPECT_EQ(model.Low(), 24239);
  EXPECT_EQ(model.High(), 24254);
  EXPECT_EQ(model.FirstLabel(), "2019-Nov");
  EXPECT_EQ(model.FirstLabel(), first.GetLabel(style));
  EXPECT_EQ(model.LastLabel(), "2021-Feb");
  // 24240 is 2019 * 12 + 12, an exact multiple of 12, so a plain division would give the year
  // 2020. The label must still be December 2019.
  model.SetStart(24240);
  EXPECT_EQ(model.FirstLabel(), "2019-Dec") << "the label follows the spin";
  EXPECT_NE(model.FirstLabel(), first.GetLabel(style));
  model.SetEnd(24253);
  EXPECT_EQ(model.LastLabel(), "2021-Jan");
  model.SetEnd(30000);
  EXPECT_EQ(model.End(), 24254) << "the spin stops at its limit";
  EXPECT_EQ(model.Validate(), std::nullopt);
}

TEST(DateRangeDialogTest, TheLabelsAreInTheStyleHandedIn) {
  const app::PeriodLabelStyle generic(true, {});
  DateRangeDialogModel model("Import archived forecasts", PeriodRef{2019, 11, 12, 0}, 2021, 2, 12, 24239,
                             24254, generic);
  EXPECT_EQ(model.FirstLabel(), "2019-11");
  EXPECT_EQ(model.LastLabel(), "2021-02");
  const PeriodRef november{2019, 11, 12, 0};
  EXPECT_EQ(november.GetLabel(generic), "2019-11");
}

TEST(DateRangeDialogTest, AStartAfterTheEndIsRefused) {
  DateRangeDialogModel model("Import", PeriodRef{2020, 1, 4, 0}, 2021, 4, 4, 0, 0, app::PeriodLabelStyle());
  EXPECT_EQ(model.Start(), 2020 * 4 + 1) << "kept inside the limits";
  // Quarter 3 of 2021 is 8087 and quarter 2 of 2020 is 8082: both lie inside the limits 8081 to
  // 8088, so neither is clamped and the wrong order reaches Validate.
  model.SetStart(2021 * 4 + 3);
  model.SetEnd(2020 * 4 + 2);
  const std::optional<std::string> refused = model.Validate();
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->find(model.FirstLabel()), std::string::npos) << *refused;
}

} // namespace
} // namespace vantrel::ui
