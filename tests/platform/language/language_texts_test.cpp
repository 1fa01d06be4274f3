// The texts a window shows: the installed language's where it has a text, else the built-in
// English made from the same source tables as the English module.
#include "platform/language/language_texts.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/strings/string_table.h"

namespace vantrel::platform {
namespace {

class LanguageTextsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetLanguageTexts(nullptr);
    SetLanguageStringTable(nullptr);
  }
};

TEST_F(LanguageTextsTest, WithoutAModuleTheBuiltInEnglishIsShown) {
  EXPECT_EQ(DialogText(150, 0), "File Saved");
  EXPECT_EQ(DialogText(150, 1203), "Open Folder");
  EXPECT_EQ(MenuText(62, 3650), "Cut");
  EXPECT_EQ(RibbonLabelText(2284), "Same as Last Year");
  EXPECT_EQ(LoadLanguageText(ResourceKind::DialogTexts, 150, 0), std::nullopt) << "nothing is installed";
  EXPECT_EQ(DialogText(150, 99999), "") << "no text of the key anywhere";
  // The strings are the string table's, not part of the built-in window texts.
  EXPECT_FALSE(BuiltinEnglishTexts().tables.contains(ResourceKind::Strings));
}

TEST_F(LanguageTextsTest, TheInstalledLanguageComesFirstAndEnglishFillsWhatItLacks) {
  auto texts = std::make_shared<LanguageTexts>();
  texts->tables[ResourceKind::DialogTexts] = {{{150, 0}, "Datei gespeichert"}, {{150, 1203}, ""}};
  texts->tables[ResourceKind::MenuTexts] = {{{62, 3650}, "Ausschneiden"}};
  SetLanguageTexts(texts);
  EXPECT_EQ(DialogText(150, 0), "Datei gespeichert");
  EXPECT_EQ(DialogText(150, 1203), "Open Folder") << "an empty text is none";
  EXPECT_EQ(DialogText(150, 1202), "Open") << "missing from the language";
  EXPECT_EQ(MenuText(62, 3650), "Ausschneiden");
  EXPECT_EQ(MenuText(62, 3651), "Copy");
}

TEST_F(LanguageTextsTest, ArgumentsTakeTheirNumberedPlacesInTheStringsText) {
  SetLanguageStringTable(std::make_shared<StringTable>(StringTable{
      {1, "%2 before %1, 100%% sure"}, {2, "only %1"}, {3, "%1 and %3"}, {4, "no argument: %s %d %"}}));
  struct Case {
    int id;
    std::vector<std::string> arguments;
    std::string expected;
  };
  for (const Case& c :
       {Case{1, {"a", "b"}, "b before a, 100% sure"}, Case{2, {"x", "unused"}, "only x"},
        Case{3, {"one"}, "one and "}, Case{4, {"x"}, "no argument: %s %d %"}, Case{99999, {"x"}, ""}})
    EXPECT_EQ(FormatStringText(c.id, c.arguments), c.expected) << c.id;
}

} // namespace
} // namespace vantrel::platform
