#include "app/core/locale/language_loader.h"

#include <optional>

#include "platform/ini/private_profile.h"
#include "platform/language/language_codes.h"
#include "platform/language/language_texts.h"
#include "platform/strings/about_string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr const char* kEnglishCode = "EnU";
constexpr std::size_t kLanguageKeyChars = 10; // 9 characters and the terminator

// The language to try first.
struct LanguageChoice {
  std::string code;
  bool fromSettings = false;
  bool recognised = false;
};

LanguageChoice ChooseLanguage(CLocaleInfo& locale, const std::string& settingsFile) {
  LanguageChoice choice;
  if (!settingsFile.empty()) {
    choice.code = platform::GetPrivateProfileString("Vsn", "Language", "", kLanguageKeyChars, settingsFile);
    // A value with a NUL in it ends there, as it would in a character buffer.
    choice.code = choice.code.substr(0, choice.code.find('\0'));
  }
  if (!choice.code.empty()) {
    choice.fromSettings = true;
    choice.recognised = platform::NormalizeLanguageCode(choice.code);
    locale.nLanguage = locale.nUiLanguage = platform::LanguageIdOfCode(choice.code);
    return choice;
  }
  locale.strAbbrevLanguage = platform::LocaleLanguageAbbreviation(platform::UserMessageLocale());
  choice.code = locale.strAbbrevLanguage;
  choice.recognised = platform::NormalizeLanguageCode(choice.code);
  locale.nLanguage = choice.recognised ? platform::LanguageIdOfCode(choice.code) : 0;
  locale.lcid = locale.nLanguage;
  return choice;
}

std::unique_ptr<platform::LanguageModule> OpenInFolder(const std::filesystem::path& folder,
                                                       const std::string& fileName) {
  const std::optional<std::filesystem::path> file = platform::FindFileNoCase(folder, fileName);
  if (!file) return nullptr;
  return platform::OpenLanguageModule(*file).module;
}

std::string Substituted(const std::string& candidate) {
  std::string text = kLanguageModuleSubstitutedText;
  text.replace(text.find("%s"), 2, candidate);
  return text;
}

} // namespace

std::string LanguageModuleFileName(const std::string& baseName, const std::string& code) {
  return "lib" + baseName + code + ".so";
}

std::unique_ptr<platform::LanguageModule> LoadLanguageResourceDll(CLocaleInfo& locale,
                                                                  const std::string& baseName,
                                                                  const std::string& settingsFile,
                                                                  const std::filesystem::path& folder,
                                                                  platform::UserPrompt& prompt) {
  const std::string englishName = LanguageModuleFileName(baseName, kEnglishCode);
  locale.nUiLanguage = platform::kEnglishLanguageId;
  const LanguageChoice choice = ChooseLanguage(locale, settingsFile);
  const std::string candidateName = LanguageModuleFileName(baseName, choice.code);

  std::unique_ptr<platform::LanguageModule> module = OpenInFolder(folder, candidateName);
  if (module) {
    locale.strResourceDll = module->Path().string();
    if (!choice.fromSettings && choice.recognised) locale.nUiLanguage = locale.nLanguage;
  } else {
    module = OpenInFolder(folder, englishName);
    if (!module) {
      prompt.Ask({kNoLanguageModuleText, platform::PromptButtons::Ok, platform::PromptIcon::Error,
                  platform::PromptAnswer::Ok});
      return nullptr;
    }
    if (choice.fromSettings) {
      prompt.Ask({Substituted((folder / candidateName).string()), platform::PromptButtons::Ok,
                  platform::PromptIcon::Warning, platform::PromptAnswer::Ok});
    }
    locale.nUiLanguage = platform::kEnglishLanguageId;
    locale.strResourceDll = module->Path().string();
  }
  locale.InitLocaleInfo();
  InstallLanguageTexts(module.get());
  return module;
}

std::string LanguageEditionLabel(const platform::LanguageModule* module) {
  if (module == nullptr) return {};
  std::string code = platform::LocaleLanguageAbbreviation(platform::UserMessageLocale());
  // A code the table does not know stands for English.
  if (!platform::NormalizeLanguageCode(code) ||
      platform::LanguageIdOfCode(code) == platform::kEnglishLanguageId)
    return {};
  return module->Texts().Find(platform::ResourceKind::Strings, platform::kIdsLanguageEdition).value_or("");
}

void InstallLanguageTexts(const platform::LanguageModule* module) {
  if (module == nullptr) {
    platform::SetLanguageStringTable(nullptr);
    platform::SetLanguageTexts(nullptr);
    return;
  }
  auto strings = std::make_shared<platform::StringTable>(module->Texts().Strings());
  const platform::StringTable& english = platform::EnglishStringTable();
  std::erase_if(*strings, [&](const auto& entry) {
    const auto base = english.find(entry.first);
    return base != english.end() &&
           platform::FormatPlaceholders(base->second) != platform::FormatPlaceholders(entry.second);
  });
  platform::SetLanguageStringTable(std::move(strings));
  platform::SetLanguageTexts(std::make_shared<platform::LanguageTexts>(module->Texts()));
}

} // namespace vantrel
