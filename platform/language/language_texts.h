// The dialog, menu, ribbon and edition texts of the user's language, for the windows that
// show them: installed once at start-up from the loaded language module, looked up by
// number. Layouts and structure stay in the program; only the texts come from here.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/language/language_module.h"

namespace vantrel::platform {

// Installs the texts (nullptr: none, the windows keep their built-in English).
void SetLanguageTexts(std::shared_ptr<const LanguageTexts> texts);

// The installed text of the kind and key; nullopt when none is installed.
std::optional<std::string> LoadLanguageText(ResourceKind kind, int id, int sub = 0);

} // namespace vantrel::platform
