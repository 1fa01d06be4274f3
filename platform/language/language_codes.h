// The user-interface languages the program knows by their three-letter codes, and how a
// code from the settings or the user's locale is brought to one of them.
#pragma once

#include <string>
#include <string_view>

namespace vantrel::platform {

inline constexpr int kEnglishLanguageId = 9;
inline constexpr int kJapaneseLanguageId = 17;

// Upper-cases the code and sets it to the language its first two letters name (RU -> RUS,
// PT -> PTB, ...; CHT, ZHH and ZHM -> CHT; any other CH and ZHI -> CHS). Anything else becomes
// ENU. True when the code was recognised. The result is always one of the table's codes, so
// it can go into a file name.
bool NormalizeLanguageCode(std::string& code);

// The language id of a code of the table (case-insensitive); 0 when the table has none.
int LanguageIdOfCode(std::string_view code);

// The English name of a language id ("Language(<id>)" for one the program has no name for).
std::string GetLanguageName(int id);

// The three-letter abbreviation of a locale name such as "pt_PT.UTF-8" ("PTP"): the language
// and the territory's first letter, upper-cased; Chinese territories take their own codes
// (zh_TW CHT, zh_HK ZHH, zh_MO ZHM, zh_SG ZHI, others CHS). The language alone when the name
// has no territory; empty for "C", "POSIX" and names that are not of that form.
std::string LocaleLanguageAbbreviation(std::string_view localeName);

// The user's message locale: LC_ALL, else LC_MESSAGES, else LANG (empty when none is set).
std::string UserMessageLocale();

} // namespace vantrel::platform
