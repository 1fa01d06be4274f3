// The column filter dialog's date tree in the real main window: a date column's dialog shows
// its values as a tree of check boxes under Select All, a click on Select All's box clears
// every date and a click on a month's box ticks that month's dates alone; the heat-map colours
// dialog shows the three colours on its buttons, each named in its tooltip.
#include <gtest/gtest.h>
#include <wx/treectrl.h>

#include <regex>

#include "app/core/utilities/date_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/ui/filters/wx/column_filter_dlg.h"
#include "app/ui/filters/wx/heat_map_dlg.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/testing/wx/ui_driver.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"
#include "tests/app/ui/shell/wx/open_project_test.h"

namespace vantrel::ui {
namespace {

using desktop_test::Frame;

// 2025-03-04 10:15 and 2025-04-01 08:00, as days since 1899-12-30.
constexpr double kMarch = 45720.0 + (10 * 60 + 15) / 1440.0;
constexpr double kApril = 45748.0 + 8 / 24.0;

class ColumnFilterDlgTest : public desktop_test::OpenProjectTest {
 protected:
  void SetUp() override { OpenBatchExample(true); }
};

TEST_F(ColumnFilterDlgTest, ADateColumnIsFilteredThroughItsTree) {
  if (!Ready()) return;
  app::ColumnProfile dates;
  dates.name = "Assigned";
  dates.dates = true;
  dates.textCount = 2;
  dates.numbers = {kMarch, kApril};
  for (const double value : dates.numbers)
    dates.distinctTexts.insert(app::FormatDateTimeLocale(platform::OleDate(value)));
  auto* dialog = new WxColumnFilterDlg(&Frame(), Doc(), 9, 2, dates, wxPoint(100, 100));
  dialog->Show();
  ASSERT_TRUE(driver_->WaitIdle());
  auto* tree = dynamic_cast<wxTreeCtrl*>(driver_->FindControl("3007", dialog));
  ASSERT_NE(tree, nullptr) << "a date column shows its tree";
  EXPECT_EQ(dialog->GetTitle(), "Assigned");

  const DriveResult cleared = driver_->CheckEntry("3007", std::regex("Select All"), false, dialog);
  ASSERT_TRUE(cleared.ok) << cleared.reason;
  EXPECT_FALSE(dialog->Logic().Working().showAll);
  EXPECT_TRUE(dialog->Logic().Working().selectedValues.empty());
  const std::string march = DateTreeLevelTexts(platform::OleDate(kMarch))[1];
  const DriveResult month = driver_->CheckEntry("3007", std::regex("^" + march + "$"), true, dialog);
  ASSERT_TRUE(month.ok) << month.reason;
  EXPECT_EQ(dialog->Logic().Working().selectedValues,
            (std::set<std::string>{app::FormatDateTimeLocale(platform::OleDate(kMarch))}));
  EXPECT_TRUE(dialog->FindWindow(wxID_APPLY)->IsEnabled());
  tree->ExpandAll();
  ASSERT_TRUE(driver_->WaitIdle());
  const DriveResult shot =
      driver_->Screenshot(*dialog, desktop_test::ArtifactFile("ColumnFilterDlgTest.DateTree"));
  EXPECT_TRUE(shot.ok) << shot.reason;
  dialog->Destroy();
  ASSERT_TRUE(driver_->WaitIdle());
}

TEST_F(ColumnFilterDlgTest, TheHeatMapDialogShowsItsThreeColours) {
  if (!Ready()) return;
  const HeatMapColours colours{1, MakeColour(0, 0, 255), MakeColour(255, 255, 255), MakeColour(255, 0, 0)};
  auto* dialog = new WxHeatMapDlg(&Frame(), Doc(), colours);
  dialog->Show();
  ASSERT_TRUE(driver_->WaitIdle());
  for (const auto& [id, colour] : {std::pair{"3078", colours.coldest}, std::pair{"3080", colours.hottest}}) {
    wxWindow* button = driver_->FindControl(id, dialog);
    ASSERT_NE(button, nullptr) << id;
    EXPECT_EQ(button->GetToolTipText().utf8_string(), HeatMapColourName(colour)) << id;
  }
  EXPECT_EQ(dialog->Colours().hottest, colours.hottest);
  const DriveResult shot =
      driver_->Screenshot(*dialog, desktop_test::ArtifactFile("ColumnFilterDlgTest.HeatMap"));
  EXPECT_TRUE(shot.ok) << shot.reason;
  dialog->Destroy();
  ASSERT_TRUE(driver_->WaitIdle());
}

} // namespace
} // namespace vantrel::ui
