#include "app/ui/language/wx/toolkit_translations.h"

#include <wx/intl.h>
#include <wx/translation.h>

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

} // namespace

void UseToolkitTranslations(int uiLanguage) {
  auto* translations = new wxTranslations; // wxTranslations::Set takes it over
  translations->SetLanguage(ToolkitLanguage(uiLanguage));
  // A missing catalogue leaves the toolkit's English texts; nothing to report.
  translations->AddStdCatalog();
  wxTranslations::Set(translations);
}

} // namespace vantrel::ui
