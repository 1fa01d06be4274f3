#include "app/ui/language/wx/toolkit_translations.h"

#include <wx/intl.h>
#include <wx/translation.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace vantrel::ui {
namespace {

wxLanguage ToolkitLanguage(int uiLanguage) {
  switch (uiLanguage) {
    case 4:
      return wxLANGUAGE_CHINESE_SIMPLIFIED;
    case 7:
      return wxLANGUAGE_GERMAN;
    case 10:
      return wxLANGUAGE_SPANISH;
    case 11:
      return wxLANGUAGE_FINNISH;
    case 12:
      return wxLANGUAGE_FRENCH;
    case 16:
      return wxLANGUAGE_ITALIAN;
    case 17:
      return wxLANGUAGE_JAPANESE;
    case 18:
      return wxLANGUAGE_KOREAN;
    case 21:
      return wxLANGUAGE_POLISH;
    case 22:
      return wxLANGUAGE_PORTUGUESE_BRAZILIAN;
    case 25:
      return wxLANGUAGE_RUSSIAN;
    case 31:
      return wxLANGUAGE_TURKISH;
    default:
      return wxLANGUAGE_ENGLISH_US;
  }
}

// GTK's texts come from gettext, which takes the languages of LANGUAGE under any message
// locale but "C": the language's own locale where it is installed, else C.UTF-8, which every
// system has, carries the texts in UTF-8. Only LC_MESSAGES changes, so numbers, dates and
// sorting stay the user's. Setting the locale again also makes gettext drop what it found
// under the languages before.
void UseMessageLanguage(wxLanguage language) {
  const wxString name = wxLocale::GetLanguageCanonicalName(language);
  if (name.empty()) return;
  setenv("LANGUAGE", name.utf8_string().c_str(), 1);
  const std::string locale = name.utf8_string() + ".UTF-8";
  if (std::setlocale(LC_MESSAGES, locale.c_str()) == nullptr) std::setlocale(LC_MESSAGES, "C.UTF-8");
}

} // namespace

void UseToolkitTranslations(int uiLanguage) {
  const wxLanguage language = ToolkitLanguage(uiLanguage);
  auto* translations = new wxTranslations; // wxTranslations::Set takes it over
  translations->SetLanguage(language);
  // A missing catalogue leaves the toolkit's English texts; nothing to report.
  translations->AddStdCatalog();
  wxTranslations::Set(translations);
  if (language != wxLANGUAGE_ENGLISH_US) UseMessageLanguage(language);
}

} // namespace vantrel::ui
