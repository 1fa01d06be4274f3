/*
 * Calls the dialog's handlers directly, typing first and the default button after it, and reads
 * the text back.
 */
#include "app/ui/text_entry/edit_text_dlg.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(ViewCommandsDefaultText, TheDefaultButtonPutsTheDefaultTextBackAfterTyping) {
  CEditTextDlg dialog("Customise the view title", "My graph", "Graph 1", false);
  ASSERT_TRUE(dialog.ShowsDefaultButton());
  dialog.OnTextChanged("Something else");
  dialog.OnDefaultText();
  EXPECT_EQ(dialog.Text(), "Graph 1");
  EXPECT_EQ(dialog.Prompt(), "Customise the view title");
}

TEST(ViewCommandsDefaultText, WithoutADefaultTheButtonIsHiddenAndTheTextStays) {
  // The password entry: masked, no default text.
  CEditTextDlg dialog("Enter the password", "", "", true);
  EXPECT_FALSE(dialog.ShowsDefaultButton());
  EXPECT_TRUE(dialog.IsMasked());
  dialog.OnTextChanged("secret");
  // The handler runs although the button is hidden: with an empty default it must keep the typed
  // text, not clear it.
  dialog.OnDefaultText();
  EXPECT_EQ(dialog.Text(), "secret");
}

} // namespace
} // namespace vantrel
