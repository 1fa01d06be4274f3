// The toolkit's own texts follow the user-interface language: wx's stock texts through its
// catalogues, GTK's (the file dialogs' buttons) through the message locale, while the number
// locale stays the user's.
#include <gtest/gtest.h>
#include <libintl.h>
#include <wx/translation.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/ui/language/wx/toolkit_translations.h"
#include "platform/text/utf.h"
#include "tests/app/ui/shell/wx/desktop_environment.h"

namespace vantrel::ui {
namespace {

// The text is decoded first, since a range of characters cannot be checked byte by byte in UTF-8.
// Both ends count, and one character in the range is enough, because a translated label may still
// hold a mnemonic sign or a Latin letter.
bool HoldsCodePointIn(const std::string& text, char32_t low, char32_t high) {
  const std::u32string codes = platform::Utf8ToCodePoints(text);
  return std::any_of(codes.begin(), codes.end(), [&](char32_t c) { return c >= low && c <= high; });
}

class ToolkitTranslationsWxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktop_test::NotReadyReason().empty()) GTEST_SKIP() << desktop_test::NotReadyReason();
    // The optional keeps an unset LANGUAGE apart from an empty one, so TearDown can put back
    // either state.
    if (const char* language = std::getenv("LANGUAGE")) language_ = language;
    // A null locale only asks for the current one. The answer is copied because a later setlocale
    // call may overwrite the returned string.
    messages_ = std::setlocale(LC_MESSAGES, nullptr);
    numeric_ = std::setlocale(LC_NUMERIC, nullptr);
  }
  // The other window tests run in English.
  void TearDown() override {
    UseToolkitTranslations(9);
    if (language_) {
      // gettext looks at LANGUAGE before the message locale, so restoring the locale alone would
      // not be enough.
      setenv("LANGUAGE", language_->c_str(), 1);
    } else {
      unsetenv("LANGUAGE");
    }
    std::setlocale(LC_MESSAGES, messages_.c_str());
  }

  std::optional<std::string> language_;
  std::string messages_;
  std::string numeric_;
};

TEST_F(ToolkitTranslationsWxTest, ChineseAndRussianTurnWxsAndGtksTextsAndLeaveTheNumbers) {
  // The expected script stands in for exact wording: Cyrillic is U+0400 to U+04FF, the common
  // Chinese characters U+4E00 to U+9FFF.
  struct Case {
    int uiLanguage;
    char32_t low, high;
  };
  for (const Case& c : {Case{25, 0x0400, 0x04FF}, Case{4, 0x4E00, 0x9FFF}}) {
    SCOPED_TRACE(c.uiLanguage);
    UseToolkitTranslations(c.uiLanguage);
    const std::string stock = wxGetTranslation("&Cancel").utf8_string();
    EXPECT_TRUE(HoldsCodePointIn(stock, c.low, c.high)) << stock;
    // dgettext gives back "_Cancel" itself when it finds no translation, which has no character in
    // either range and so fails the check.
    const std::string gtk = dgettext("gtk30", "_Cancel");
    EXPECT_TRUE(HoldsCodePointIn(gtk, c.low, c.high)) << gtk;
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), numeric_);
  }
  // Going back after two other languages shows that no earlier catalogue stays in force.
  UseToolkitTranslations(9);
  EXPECT_EQ(wxGetTranslation("&Cancel").utf8_string(), "&Cancel");
}

} // namespace
} // namespace vantrel::ui
