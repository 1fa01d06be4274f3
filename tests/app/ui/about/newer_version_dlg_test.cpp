#include "app/ui/about/newer_version_dlg.h"

#include <gtest/gtest.h>

namespace vantrel::ui {
namespace {

TEST(NewerVersionDialog, OffersTheIntervalsWithFourteenDaysChosen) {
  CNewerVersAvailDlg dialog("Vantrel Zelt", "A newer version (9.0, dated 1/1/27) than yours is available.",
                            {"Faster"}, false);
  std::vector<std::pair<std::string, int>> choices;
  for (const ListEntry& entry : dialog.RemindChoices()) choices.emplace_back(entry.text, entry.data);
  EXPECT_EQ(choices, (std::vector<std::pair<std::string, int>>{
                         {"1 Day", 1}, {"7 Days", 7}, {"14 Days", 14}, {"30 Days", 30}}));
  EXPECT_EQ(dialog.ChosenIndex(), 2);
  EXPECT_EQ(dialog.RemindDays(), 14);
  EXPECT_EQ(dialog.Message(),
            "A newer version of Vantrel Zelt is available.\n\n"
            "A newer version (9.0, dated 1/1/27) than yours is available.");
  // Without an update client the automatic update is not offered.
  EXPECT_FALSE(dialog.AutomaticEnabled());
}

TEST(NewerVersionDialog, TheChoiceSetsTheDaysAndAutomaticMeansNone) {
  CNewerVersAvailDlg dialog("Vantrel Zelt", "", {}, true);
  dialog.OnReminderChosen(0);
  EXPECT_EQ(dialog.RemindDays(), 1);
  dialog.OnReminderChosen(-1);
  EXPECT_EQ(dialog.RemindDays(), -1);
  dialog.OnReminderChosen(3);
  dialog.OnUpdateAutomatically();
  EXPECT_EQ(dialog.RemindDays(), 0);
  EXPECT_TRUE(dialog.AutomaticEnabled());
}

} // namespace
} // namespace vantrel::ui
