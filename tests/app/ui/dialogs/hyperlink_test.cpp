/*
 * Checks the text side of mail links and link errors: escaping, building the mailto address, and
 * the message for a failed open.
 */
#include "app/ui/dialogs/hyperlink.h"

#include <gtest/gtest.h>

namespace vantrel::ui {
namespace {

TEST(EscapeMailText, ReplacesTheMailSyntaxCharactersAndCountsThem) {
  struct Case {
    std::string text;
    std::string escaped;
    // Counts the characters replaced, not the growth of the text: "a b,c" gives 2 although it
    // becomes four characters longer.
    int count;
  } cases[] = {{"a b,c", "a%20b%2Cc", 2},
               {"Why? Yes! v8.3: ok; done", "Why%3F%20Yes%21%20v8%2E3%3A%20ok%3B%20done", 9},
               {"100% & more\r\nnext", "100%%20&%20more\r%0Anext", 3},
               {"Größe", "Größe", 0},
               {"", "", 0}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.text);
    // EscapeMailText rewrites its argument in place, so each case works on a copy.
    std::string text = c.text;
    EXPECT_EQ(EscapeMailText(text), c.count);
    EXPECT_EQ(text, c.escaped);
  }
}

TEST(MailToUrl, SubjectAlwaysBodyOnlyWhenThereIsOne) {
  EXPECT_EQ(MailToUrl("support@vantrel.com", "Vantrel Zelt v8.3", "OS: Linux\nRegion: C"),
            "mailto:support@vantrel.com?subject=Vantrel%20Zelt%20v8%2E3&body=OS%3A%20Linux%0ARegion%3A%20C");
  // An empty body drops the whole "&body=" part, not just its value.
  EXPECT_EQ(MailToUrl("a@b", "Hi", ""), "mailto:a@b?subject=Hi");
}

TEST(HyperlinkErrorText, KnownCodesHaveTheirTextOthersTheUnknownOne) {
  EXPECT_EQ(HyperlinkErrorText(26), "Unable to open hyperlink:\n\nA sharing violation occurred. ");
  EXPECT_EQ(
      HyperlinkErrorText(31),
      "Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename extension.");
  // A code without a text of its own is named in the message, so it can still be told apart.
  EXPECT_EQ(HyperlinkErrorText(7), "Unable to open hyperlink:\n\nUnknown Error (7) occurred.");
  // Above 32 the address opened: the link tells nothing.
  EXPECT_FALSE(IsLinkOpened(32));
  EXPECT_TRUE(IsLinkOpened(33));
}

} // namespace
} // namespace vantrel::ui
