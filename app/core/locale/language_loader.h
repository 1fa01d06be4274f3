// Chooses the user-interface language and loads its language module from the program's
// folder, English when that module cannot be used; installs the module's texts for the
// string lookups and the windows, and fills the locale record.
//
// The language is the settings' [Vsn] Language when it holds one (a box warns when its
// module cannot be used), else that of the user's message locale (no box). The code is
// normalised to one of the table's three-letter codes, so nothing else of the setting goes
// into the file name: libVantrel<CODE>.so, matched without regard to case.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/core/locale/app_locale.h"
#include "platform/language/language_module.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel {

inline constexpr const char* kLanguageModuleBaseName = "Vantrel";
inline constexpr const char* kNoLanguageModuleText =
    "Error - Cannot load local language or English DLL.  Cannot start application.";
inline constexpr const char* kLanguageModuleSubstitutedText =
    "Warning - Unable to load local language DLL (%s)\r\nEnglish language DLL will be substituted.";

// "lib<base><code>.so".
std::string LanguageModuleFileName(const std::string& baseName, const std::string& code);

// Loads the module from `folder`; null when neither the chosen nor the English module can be
// used (the error box was shown). The caller keeps the module for the program's run and
// destroys it (unloading the library) in the shutdown.
std::unique_ptr<platform::LanguageModule> LoadLanguageResourceDll(CLocaleInfo& locale,
                                                                  const std::string& baseName,
                                                                  const std::string& settingsFile,
                                                                  const std::filesystem::path& folder,
                                                                  platform::UserPrompt& prompt);

// The module's own edition label (string 33112, which the Russian module names its edition
// in) for the main window's title, when the user's message locale is of a language other
// than English; empty otherwise, without a module or when the module has none. A locale of
// no language (C, POSIX) counts as English.
std::string LanguageEditionLabel(const platform::LanguageModule* module);

// Installs the module's texts: its strings for the string lookups (a string whose
// placeholders differ from the built-in English one is left out, so English is used), and
// its dialog, menu, ribbon and edition texts for the windows. Null uninstalls them.
void InstallLanguageTexts(const platform::LanguageModule* module);

} // namespace vantrel
