#include "app/core/locale/language_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/language/language_texts.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/utf.h"
#include "tests/platform/scoped_env.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using platform::PromptIcon;

const char* const kRussianOpenText =
    "\xd0\xa4\xd0\xb0\xd0\xb9\xd0\xbb %s \xd0\xbd\xd0\xb5 \xd0\xbe\xd1\x82\xd0\xba\xd1\x80\xd1\x8b\xd1\x82.";

fs::path FakeModule(int variant) {
  return fs::path(VANTREL_FAKE_LANGUAGE_MODULE_FOLDER) /
         ("libfake_language_module_" + std::to_string(variant) + ".so");
}

class LanguageLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::copy_file(VANTREL_ENGLISH_MODULE_PATH, folder() / "libVantrelEnU.so"); }
  void TearDown() override { InstallLanguageTexts(nullptr); }

  const fs::path& folder() const { return dir_.path(); }
  // The settings file with [Vsn] Language=<value>; an empty path for no settings at all.
  std::string Settings(const std::string& value) {
    const fs::path file = folder() / "VantrelZelt.INI";
    std::ofstream(file) << "[Vsn]\nLanguage=" << value << "\n";
    return file.string();
  }
  // Each load asks a prompt of its own, so that Boxes() holds the boxes of the last one.
  std::unique_ptr<platform::LanguageModule> Load(const std::string& settings) {
    prompt_ = std::make_unique<platform::RecordingUserPrompt>();
    return LoadLanguageResourceDll(locale_, kLanguageModuleBaseName, settings, folder(), *prompt_);
  }
  std::vector<platform::PromptMessage> Boxes() const { return prompt_->Messages(); }

  platform::TempDir dir_;
  CLocaleInfo locale_;
  std::unique_ptr<platform::RecordingUserPrompt> prompt_;
  // The locale decides only where a test says so.
  platform::ScopedEnv all_{"LC_ALL", std::nullopt};
  platform::ScopedEnv messages_{"LC_MESSAGES", std::nullopt};
  platform::ScopedEnv lang_{"LANG", "C.UTF-8"};
};

TEST_F(LanguageLoaderTest, AConfiguredLanguageWithItsModuleGivesThatLanguageAndItsTexts) {
  // The module's name is matched without regard to case: RUS finds libVantrelRus.so.
  fs::copy_file(FakeModule(1), folder() / "libVantrelRus.so");
  const auto module = Load(Settings("ru"));
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(locale_.nUiLanguage, 25);
  EXPECT_EQ(locale_.nLanguage, 25);
  EXPECT_EQ(locale_.strResourceDll, (folder() / "libVantrelRus.so").string());
  EXPECT_EQ(platform::GetResourceString(platform::kIdsCannotOpenForLoading), kRussianOpenText);
  // A translation whose placeholders differ from English is never used.
  EXPECT_EQ(platform::GetResourceString(platform::kIdsReportTabsWarning),
            platform::EnglishStringTable().at(platform::kIdsReportTabsWarning));
  // Ids the module lacks come from English; the dialog texts reach the windows.
  EXPECT_EQ(platform::GetResourceString(platform::kIdsNoUsableData),
            platform::EnglishStringTable().at(platform::kIdsNoUsableData));
  EXPECT_EQ(platform::LoadLanguageText(platform::ResourceKind::DialogTexts, 209, 1510),
            "\xd0\x9c\xd0\xb0\xd0\xba\xd0\xb5\xd1\x82");
}

TEST_F(LanguageLoaderTest, AConfiguredLanguageWithoutItsModuleWarnsWithThePathAndRunsInEnglish) {
  const auto module = Load(Settings("de"));
  ASSERT_NE(module, nullptr);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].icon, PromptIcon::Warning);
  EXPECT_EQ(Boxes()[0].text, "Warning - Unable to load local language DLL (" +
                                 (folder() / "libVantrelDEU.so").string() +
                                 ")\r\nEnglish language DLL will be substituted.");
  EXPECT_EQ(locale_.nUiLanguage, 9);
  EXPECT_EQ(locale_.nLanguage, 7);
  EXPECT_EQ(locale_.strResourceDll, (folder() / "libVantrelEnU.so").string());
  EXPECT_EQ(platform::GetResourceString(platform::kIdsCannotOpenForLoading),
            platform::EnglishStringTable().at(platform::kIdsCannotOpenForLoading));
}

TEST_F(LanguageLoaderTest, AModuleThatCannotBeUsedCountsAsMissing) {
  std::ofstream(folder() / "not-a-library") << "not a shared library";
  const std::pair<const char*, fs::path> cases[] = {
      {"not a library", folder() / "not-a-library"},
      {"another ABI version", FakeModule(2)},
      {"no record", FakeModule(3)},
      {"an id twice", FakeModule(4)},
      {"text not UTF-8", FakeModule(5)},
      {"no entry point", FakeModule(6)},
  };
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    fs::copy_file(file, folder() / "libVantrelRUS.so", fs::copy_options::overwrite_existing);
    const auto module = Load(Settings("RUS"));
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->Path(), folder() / "libVantrelEnU.so");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find("libVantrelRUS.so"), std::string::npos);
    EXPECT_EQ(locale_.nUiLanguage, 9);
  }
}

TEST_F(LanguageLoaderTest, TheLocaleDecidesWithoutASettingAndItsMissingModuleShowsNoBox) {
  struct Case {
    const char* lang;
    const char* module; // the fake module's file name in the folder, or null
    int uiLanguage;
    const char* loaded;
  };
  const Case cases[] = {
      {"pt_PT.UTF-8", "libVantrelPTB.so", 22, "libVantrelPTB.so"}, // PTP -> PTB
      {"de_DE.UTF-8", nullptr, 9, "libVantrelEnU.so"},             // no German module: English, no box
      {"nl_NL.UTF-8", nullptr, 9, "libVantrelEnU.so"},             // not recognised: ENU
      {"C.UTF-8", nullptr, 9, "libVantrelEnU.so"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    platform::ScopedEnv lang("LANG", c.lang);
    if (c.module != nullptr)
      fs::copy_file(FakeModule(1), folder() / c.module, fs::copy_options::overwrite_existing);
    const auto module = Load(""); // no settings file at all
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(locale_.nUiLanguage, c.uiLanguage);
    EXPECT_EQ(module->Path().filename(), c.loaded);
  }
  // An empty Language key counts as none.
  EXPECT_NE(Load(Settings("")), nullptr);
  EXPECT_TRUE(Boxes().empty());
}

// Whether a text holds a character of the Unicode range.
bool HoldsCodePointIn(const std::string& text, char32_t low, char32_t high) {
  const std::u32string codes = platform::Utf8ToCodePoints(text);
  return std::any_of(codes.begin(), codes.end(), [&](char32_t c) { return c >= low && c <= high; });
}

// The shipped Chinese and Russian modules, chosen by the setting and by the locale alone.
TEST_F(LanguageLoaderTest, TheChineseAndRussianModulesAreChosenBySettingAndByLocale) {
#if defined(VANTREL_CHINESE_MODULE_PATH) && defined(VANTREL_RUSSIAN_MODULE_PATH)
  fs::copy_file(VANTREL_CHINESE_MODULE_PATH, folder() / "libVantrelChS.so");
  fs::copy_file(VANTREL_RUSSIAN_MODULE_PATH, folder() / "libVantrelRus.so");
  struct Case {
    const char* setting; // "" for none: the locale decides
    const char* lang;
    int uiLanguage;
    const char* loaded;
    char32_t low, high;  // the script of the language's texts
    const char* edition; // the title's edition label under the locale
  };
  const Case cases[] = {
      {"CHS", "C.UTF-8", 4, "libVantrelChS.so", 0x4E00, 0x9FFF, ""},
      {"RUS", "C.UTF-8", 25, "libVantrelRus.so", 0x0400, 0x04FF, ""},
      {"", "zh_CN.UTF-8", 4, "libVantrelChS.so", 0x4E00, 0x9FFF, ""},
      {"", "ru_RU.UTF-8", 25, "libVantrelRus.so", 0x0400, 0x04FF,
       "\xd0\xa0\xd1\x83\xd1\x81\xd1\x81\xd0\xba\xd0\xb0\xd1\x8f"},
      {"RUS", "en_US.UTF-8", 25, "libVantrelRus.so", 0x0400, 0x04FF, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + " " + c.lang);
    platform::ScopedEnv lang("LANG", c.lang);
    const auto module = Load(*c.setting != '\0' ? Settings(c.setting) : "");
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(locale_.nUiLanguage, c.uiLanguage);
    EXPECT_EQ(module->Path().filename(), c.loaded);
    // The windows' texts in the language: a ribbon label and a message.
    EXPECT_TRUE(HoldsCodePointIn(platform::RibbonLabelText(2276), c.low, c.high))
        << platform::RibbonLabelText(2276);
    const std::string message = platform::GetResourceString(platform::kIdsCannotOpenForLoading);
    EXPECT_TRUE(HoldsCodePointIn(message, c.low, c.high)) << message;
    EXPECT_NE(message.find("%s"), std::string::npos);
    // The edition label is the Russian module's, shown under a locale of another language
    // than English only.
    const std::string edition = LanguageEditionLabel(module.get());
    EXPECT_EQ(edition.substr(0, std::string(c.edition).size()), c.edition) << edition;
    EXPECT_EQ(edition.empty(), *c.edition == '\0') << edition;
  }
#else
  GTEST_SKIP() << "the Chinese and Russian modules are not built";
#endif
}

TEST_F(LanguageLoaderTest, AHostileSettingNeverLeavesTheProgramFolder) {
  // Whatever the value, only the three letters of a table code go into the file name.
  fs::copy_file(FakeModule(1), folder() / "libVantrel..so");
  for (const std::string& value :
       std::vector<std::string>{"../../x", "..", std::string(300, 'R'), "\xd1\x80\xd1\x83"}) {
    SCOPED_TRACE(value);
    const auto module = Load(Settings(value));
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->Path(), folder() / "libVantrelEnU.so");
    EXPECT_EQ(locale_.nUiLanguage, 9);
  }
}

TEST_F(LanguageLoaderTest, WithoutAnyUsableModuleTheErrorBoxIsShownAndNothingIsLoaded) {
  fs::remove(folder() / "libVantrelEnU.so");
  fs::copy_file(FakeModule(2), folder() / "libVantrelEnU.so"); // of another ABI version
  EXPECT_EQ(Load(Settings("de")), nullptr);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].icon, PromptIcon::Error);
  EXPECT_EQ(Boxes()[0].text, "Error - Cannot load local language or English DLL.  Cannot start application.");
}

} // namespace
} // namespace vantrel
