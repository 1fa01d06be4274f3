/*
 * Covers the decisions behind edit fields and rich text as plain functions, without a window: what
 * a right click does, which menu commands are gray, which text is selected and what format a set
 * of flags means. RichEditClicks is the one part that keeps state between calls: hovering records
 * a sign, and the settled release reports it and forgets it.
 */
#include "app/ui/dialogs/edit_controls.h"

#include <gtest/gtest.h>

#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

TEST(EditControlsTest, ARightClickShowsTheOwnMenuTellsTheNotifyWindowOrDoesNothing) {
  // An own menu takes precedence over the notify window, which gets the click only when the menu
  // number is 0.
  EXPECT_EQ(EditContextMenuAction(62, false), EditMenuAction::kShowMenu);
  EXPECT_EQ(EditContextMenuAction(62, true), EditMenuAction::kShowMenu) << "the menu's commands go to it";
  EXPECT_EQ(EditContextMenuAction(0, true), EditMenuAction::kForwardToNotifyWindow);
  EXPECT_EQ(EditContextMenuAction(0, false), EditMenuAction::kNone) << "no menu, not even the toolkit's";
}

TEST(EditControlsTest, TheEditMenuGraysCutAndCopyWithoutSelectionAndSelectAllWhenEmpty) {
  struct Case {
    bool selection;
    bool text;
    std::vector<std::string> outline;
  };
  // Cut and Copy depend on the selection, Select All on there being text. Paste depends on neither
  // and stays enabled in all three cases.
  for (const Case& c :
       {Case{false, true, {"Cut #3650 (gray)", "Copy #3651 (gray)", "Paste #3652", "Select All #3653"}},
        Case{false,
             false,
             {"Cut #3650 (gray)", "Copy #3651 (gray)", "Paste #3652", "Select All #3653 (gray)"}},
        Case{true, true, {"Cut #3650", "Copy #3651", "Paste #3652", "Select All #3653"}}}) {
    EXPECT_EQ(MenuOutline(EditCommandMenu(c.selection, c.text)), c.outline) << c.selection << c.text;
  }
}

TEST(EditControlsTest, TheSelectedTextCountsCharactersAndIsEmptyForNegativePositions) {
  // The end position is exclusive: characters 6 to 9 are selected. The literal is split because a
  // hex escape takes in every hex digit that follows, and the b and e of "ber" would count as
  // such.
  EXPECT_EQ(GetSelectedText("North \xC3\x9C"
                            "ber Ost",
                            6, 10),
            "\xC3\x9C"
            "ber")
      << "characters, not bytes";
  EXPECT_EQ(GetSelectedText("North", 1, 99), "orth") << "an end past the text stops at its end";
  EXPECT_EQ(GetSelectedText("North", -1, 3), "");
  EXPECT_EQ(GetSelectedText("North", 2, -1), "");
  EXPECT_EQ(GetSelectedText("North", 3, 3), "") << "a caret selects nothing";
}

TEST(EditControlsTest, AFormatsFlagsSetBoldItalicUnderlineAndLink) {
  // Bits 1, 2, 4 and 32 set bold, italic, underline and link in that order of the fields; the
  // second argument is handed through unchanged.
  EXPECT_EQ(RichTextFormatOfFlags(1 | 4, 0x0000FF), (RichTextFormat{true, false, true, false, 0x0000FF}));
  EXPECT_EQ(RichTextFormatOfFlags(2 | 32, 0), (RichTextFormat{false, true, false, true, 0}));
  EXPECT_EQ(RichTextFormatOfFlags(8 | 16, 5), (RichTextFormat{false, false, false, false, 5}))
      << "other bits mean nothing";
}

// The clicks on a comment's signs: over the pencil or the wastebasket the hand shows; a
// single release tells the sign (or the text), the release ending a double click nothing.
TEST(EditControlsTest, ASingleClickTellsItsSignAndADoubleClickTellsNothing) {
  RichEditClicks clicks;
  const std::string pencil = platform::GetResourceString(platform::kIdsEditCommentMarker);
  const std::string wastebasket = platform::GetResourceString(platform::kIdsDeleteCommentMarker);
  ASSERT_EQ(wastebasket, "\xF0\x9F\x97\x91") << "U+1F5D1";
  EXPECT_TRUE(clicks.OnMouseOver(pencil + " "));
  EXPECT_EQ(clicks.OnReleaseSettled(), RichEditNotice::kEditComment);
  EXPECT_EQ(clicks.OnReleaseSettled(), RichEditNotice::kTextClicked) << "the sign is told once";
  // The wastebasket is one character of four UTF-8 bytes, so the text under the mouse has to be
  // examined by characters, not bytes.
  EXPECT_TRUE(clicks.OnMouseOver("x" + wastebasket)) << "the second character counts too";
  EXPECT_EQ(clicks.OnReleaseSettled(), RichEditNotice::kDeleteComment);
  EXPECT_FALSE(clicks.OnMouseOver("ab"));
  EXPECT_EQ(clicks.OnReleaseSettled(), RichEditNotice::kTextClicked);
  EXPECT_TRUE(clicks.OnMouseOver(pencil));
  // The pencil is still recorded from the hover, so the double click has to suppress the release
  // that follows, or that release would report kEditComment.
  clicks.OnDoubleClick();
  EXPECT_EQ(clicks.OnReleaseSettled(), RichEditNotice::kNone) << "a double click on the pencil";
  // The numeric values are fixed here, so renumbering the notices makes this test fail.
  EXPECT_EQ(static_cast<int>(RichEditNotice::kEditComment), 0x8047);
  EXPECT_EQ(static_cast<int>(RichEditNotice::kTextClicked), 0x804A);
}

} // namespace
} // namespace vantrel::ui
