// The list chooser's logic: OK waits for a selection, the result is the chosen row's index
// in the caller's list (-1 while none), the tooltip shows a row's description only over its
// text, and Remove takes a row out of the list without renumbering the others.
#include "app/ui/dialogs/helper_dialog.h"

#include <gtest/gtest.h>

#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

std::vector<Dialogs::ListRow> ThreeHelpers() {
  return {{"_EASTER", "Easter weekends", 7}, {"_PROMO", "Promotion weeks", 3}, {"_TEMP", "", 9}};
}

TEST(HelperDialogTest, OkWaitsForASelectionAndTheResultIsTheChosenRow) {
  CHelperDlg dialog(platform::kIdsSelectHelperCaption, ThreeHelpers(), false);
  EXPECT_EQ(dialog.Caption(), "Select Helper Variable");
  EXPECT_FALSE(dialog.RemoveShown());
  EXPECT_FALSE(dialog.OkEnabled()) << "nothing is selected at the start";
  EXPECT_EQ(dialog.Result(), -1);
  dialog.OnSelectionChanged(1);
  EXPECT_TRUE(dialog.OkEnabled());
  EXPECT_EQ(dialog.Result(), 1);
  EXPECT_EQ(dialog.Rows()[static_cast<std::size_t>(dialog.Result())].tag, 3) << "the caller's own number";
  dialog.OnSelectionChanged(-1);
  EXPECT_FALSE(dialog.OkEnabled()) << "the selection cleared";
  EXPECT_EQ(dialog.Result(), -1);
  dialog.OnSelectionChanged(3);
  EXPECT_EQ(dialog.Result(), -1) << "a position past the list chooses nothing";
  EXPECT_FALSE(dialog.RemoveEnabled()) << "no remove button was asked for";
}

TEST(HelperDialogTest, AnEmptyListNeverEnablesOk) {
  CHelperDlg dialog(platform::kIdsSelectHelperCaption, {}, false);
  dialog.OnSelectionChanged(0);
  EXPECT_FALSE(dialog.OkEnabled());
  EXPECT_EQ(dialog.Result(), -1);
  EXPECT_EQ(dialog.TooltipAt(0, 5, 40), "");
}

TEST(HelperDialogTest, TheTooltipIsTheDescriptionOnlyOverTheRowsText) {
  CHelperDlg dialog(platform::kIdsSelectHelperCaption, ThreeHelpers(), false);
  struct Case {
    int position;
    int pointerX;
    int textWidth;
    const char* tooltip;
  };
  const Case cases[] = {
      {0, 10, 60, "Easter weekends"},
      {1, 60, 60, "Promotion weeks"}, // the text's last pixel
      {1, 61, 60, ""},                // right of the text
      {2, 5, 40, ""},                 // no description
      {-1, 5, 40, ""},                // below the rows
      {3, 5, 40, ""},                 // past the rows
  };
  for (const Case& c : cases)
    EXPECT_EQ(dialog.TooltipAt(c.position, c.pointerX, c.textWidth), c.tooltip)
        << c.position << " at " << c.pointerX;
}

TEST(HelperDialogTest, RemoveTakesTheRowOutAndTheOthersKeepTheirIndexes) {
  CHelperDlg dialog(platform::kIdsSelectHelperCaption, ThreeHelpers(), true);
  EXPECT_TRUE(dialog.RemoveShown());
  EXPECT_FALSE(dialog.RemoveEnabled()) << "nothing selected to remove";
  dialog.OnSelectionChanged(0);
  ASSERT_TRUE(dialog.RemoveEnabled());
  dialog.OnRemove();
  EXPECT_EQ(dialog.Shown(), (std::vector<int>{1, 2}));
  EXPECT_EQ(dialog.Result(), -1) << "the removed row is no choice";
  EXPECT_FALSE(dialog.OkEnabled());
  dialog.OnSelectionChanged(1);
  EXPECT_EQ(dialog.Result(), 2) << "the second shown row is still the caller's third";
  EXPECT_EQ(dialog.TooltipAt(0, 1, 10), "Promotion weeks");
}

} // namespace
} // namespace vantrel::ui
