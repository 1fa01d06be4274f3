/*
 * Maps language codes to numeric ids and ids to names, and derives a code from a POSIX locale
 * name. UserMessageLocale supplies the locale name and LocaleLanguageAbbreviation shortens it to
 * an abbreviation that need not be in the table. NormalizeLanguageCode brings such an abbreviation
 * to a table code, which LanguageIdOfCode can then look up. The functions share only constant
 * tables and keep no state.
 */
#include "platform/language/language_codes.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "platform/text/text_case.h"

namespace vantrel::platform {
namespace {

// CHS and CHT share id 4, so an id does not always lead back to a single code.
constexpr std::array<std::pair<std::string_view, int>, 16> kLanguageTable = {{
    {"ARA", 1},
    {"CHS", 4},
    {"CHT", 4},
    {"NLD", 19},
    {"ENU", 9},
    {"FRA", 12},
    {"FIN", 11},
    {"DEU", 7},
    {"ITA", 16},
    {"JPN", 17},
    {"KOR", 18},
    {"RUS", 25},
    {"ESP", 10},
    {"PTB", 22},
    {"PLK", 21},
    {"TRK", 31},
}};

// Two letters and the code they stand for.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kPrefixes = {{
    {"EN", "ENU"},
    {"FR", "FRA"},
    {"FI", "FIN"},
    {"DE", "DEU"},
    {"IT", "ITA"},
    {"ES", "ESP"},
    {"PT", "PTB"},
    {"PL", "PLK"},
    {"JP", "JPN"},
    {"RU", "RUS"},
    {"TR", "TRK"},
    {"KO", "KOR"},
}};

bool IsAsciiLetters(std::string_view text) {
  for (const char c : text) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  // Empty text has no letters to reject in the loop, so it is refused here.
  return !text.empty();
}

} // namespace

bool NormalizeLanguageCode(std::string& code) {
  const std::string upper = ToUpperText(code);
  const std::string_view three = std::string_view(upper).substr(0, 3);
  const std::string_view two = three.substr(0, 2);
  // Has to come before the test for "CH" below, which would also match CHT and turn it into CHS.
  if (three == "CHT" || three == "ZHH" || three == "ZHM") {
    code = "CHT";
    return true;
  }
  if (two == "CH" || three == "ZHI") {
    code = "CHS";
    return true;
  }
  for (const auto& [prefix, full] : kPrefixes) {
    // Only two letters count, so a regional form falls to the one code listed: "ESM" gives ESP.
    if (two == prefix) {
      code = std::string(full);
      return true;
    }
  }
  code = "ENU";
  return false;
}

int LanguageIdOfCode(std::string_view code) {
  const std::string upper = ToUpperText(code);
  for (const auto& [name, id] : kLanguageTable) {
    // Compares the whole code, unlike NormalizeLanguageCode: "enu" gives 9 but "EN" gives 0.
    if (upper == name) return id;
  }
  return 0;
}

std::string GetLanguageName(int id) {
  switch (id) {
    case 4:
      return "Chinese";
    case 7:
      return "German";
    case 9:
      return "English";
    case 10:
      return "Spanish";
    case 11:
      return "Finnish";
    case 12:
      return "French";
    case 16:
      return "Italian";
    case 17:
      return "Japanese";
    case 18:
      return "Korean";
    case 21:
      return "Polish";
    case 22:
      return "Portuguese";
    case 25:
      return "Russian";
    case 31:
      return "Turkish";
    default:
      return "Language(" + std::to_string(id) + ")";
  }
}

std::string LocaleLanguageAbbreviation(std::string_view localeName) {
  const std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
  const std::size_t underscore = name.find('_');
  const std::string_view language = name.substr(0, underscore);
  // The length limits turn away "C" (one letter) and "POSIX" (five).
  if (language.size() < 2 || language.size() > 3 || !IsAsciiLetters(language)) return {};
  // Without the npos case, underscore + 1 would wrap to 0 and the language would be taken as its
  // own territory, making "de" into "DED".
  const std::string_view territory = underscore == std::string_view::npos ? "" : name.substr(underscore + 1);
  const std::string upperLanguage = ToUpperText(language);
  const std::string upperTerritory = ToUpperText(territory);
  // ZHH, ZHM and ZHI are not in the table; NormalizeLanguageCode turns the first two into CHT and
  // the last into CHS.
  if (upperLanguage == "ZH") {
    if (upperTerritory == "TW") return "CHT";
    if (upperTerritory == "HK") return "ZHH";
    if (upperTerritory == "MO") return "ZHM";
    if (upperTerritory == "SG") return "ZHI";
    return "CHS";
  }
  // A three-letter language is already full length, so "fil_PH" gives "FIL". A numeric territory
  // adds no letter: "es_419" gives "ES", while "de_AT" gives "DEA".
  if (upperLanguage.size() == 3 || upperTerritory.empty() || !IsAsciiLetters(upperTerritory.substr(0, 1)))
    return upperLanguage;
  return upperLanguage + upperTerritory.substr(0, 1);
}

std::string UserMessageLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as unset, so the next one is tried.
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

} // namespace vantrel::platform
