// The dialog, menu, ribbon and edition texts of the user's language, for the windows that
// show them: installed once at start-up from the loaded language module, looked up by
// number. Layouts and structure stay in the program; only the texts come from here. The
// English texts are built in as well, generated from the English module's source tables
// (app/resources/EnU), so a window shows them when no module is loaded or it lacks one.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/language/language_module.h"

namespace vantrel::platform {

// Installs the texts (nullptr: none, the windows keep their built-in English).
void SetLanguageTexts(std::shared_ptr<const LanguageTexts> texts);

// The installed text of the kind and key; nullopt when none is installed.
std::optional<std::string> LoadLanguageText(ResourceKind kind, int id, int sub = 0);

// The built-in English record (every kind but the strings, which the string table holds)
// and its texts.
const VantrelResources& BuiltinEnglishRecord();
const LanguageTexts& BuiltinEnglishTexts();

// The text a window shows: the installed language's when it has a non-empty one, else the
// built-in English; empty when neither has the key.
std::string WindowText(ResourceKind kind, int id, int sub = 0);
inline std::string DialogText(int dialog, int control) {
  return WindowText(ResourceKind::DialogTexts, dialog, control);
}
inline std::string MenuText(int menu, int command) {
  return WindowText(ResourceKind::MenuTexts, menu, command);
}
inline std::string RibbonLabelText(int element) { return WindowText(ResourceKind::RibbonLabels, element); }

// The string's text with %1, %2, ... %9 replaced by the arguments (a missing one by nothing),
// so that a translation may put them in another order; "%%" is a percent sign.
std::string FormatStringText(int stringId, const std::vector<std::string>& arguments);

} // namespace vantrel::platform
