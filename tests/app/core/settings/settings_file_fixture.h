// A settings file in a fresh folder, with the shared documents folder pointed into it, the
// user prompt recorded and "." as the decimal character.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/core/settings/app_settings.h"
#include "platform/ini/private_profile.h"
#include "platform/locale/locale_info.h"
#include "platform/text/utf.h"
#include "platform/ui_services/user_prompt.h"
#include "tests/platform/scoped_env.h"
#include "tests/platform/temp_dir.h"

namespace vantrel {

class SettingsFileTest : public ::testing::Test {
 protected:
  SettingsFileTest()
      : commonDocs_(CreatedFolder(dir_.path() / "common")),
        personalDocs_(CreatedFolder(dir_.path() / "personal")),
        commonEnv_("VANTREL_COMMON_DOCS", commonDocs_.string()),
        personalEnv_("XDG_DOCUMENTS_DIR", personalDocs_.string()),
        prompt_(std::make_shared<platform::RecordingUserPrompt>()) {
    platform::LocaleOverrides overrides;
    overrides.decimal = ".";
    overrides.thousands = ",";
    overrides.listSeparator = ",";
    platform::LocaleInfo::Instance().SetOverrides(overrides);
  }
  ~SettingsFileTest() override { platform::LocaleInfo::Instance().SetOverrides({}); }

  static std::filesystem::path CreatedFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    return folder;
  }

  // The product folder below the shared documents folder, with a final "/".
  std::string ProductFolder() const { return commonDocs_.string() + "/Vantrel/Vantrel Zelt v8/"; }

  // Writes the lines (joined by CR LF) as a UTF-16LE file with its mark.
  void WriteIni(const std::string& text) const {
    std::ofstream out(ini_, std::ios::binary);
    out << "\xFF\xFE";
    for (char16_t unit : platform::Utf8ToUtf16Lenient(text)) {
      out.put(static_cast<char>(unit & 0xFF));
      out.put(static_cast<char>(unit >> 8));
    }
  }

  std::string IniBytes() const {
    std::ifstream in(ini_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  std::string Value(std::string_view section, std::string_view key) const {
    return platform::GetPrivateProfileString(section, key, "<missing>", 2048, ini_);
  }

  std::vector<platform::PromptMessage> Messages() const { return prompt_->Messages(); }

  platform::TempDir dir_;
  std::filesystem::path commonDocs_;
  std::filesystem::path personalDocs_;
  platform::ScopedEnv commonEnv_;
  platform::ScopedEnv personalEnv_;
  std::shared_ptr<platform::RecordingUserPrompt> prompt_;
  std::filesystem::path ini_ = dir_.path() / "VantrelZelt.ini";
};

} // namespace vantrel
