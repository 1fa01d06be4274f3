/*
 * Cuts a script line into modifiers and tests a modifier against the keywords of the language,
 * reading out the value it carries. NextModifier consumes the line from the left and its trimmed
 * tokens are what the recognisers work on. Values after "=" go through ValueAfterEquals and
 * ParseKeywordValue, lists in parentheses through ParseParenNumbers or ParseParenList, and these
 * read with the characters in the given tables. A false result covers both a different keyword and
 * an unusable value, so an output argument counts only after true. No state is kept between calls
 * except the text that NextModifier shortens.
 */
#include "app/core/items/modifier_recognisers.h"

#include <cmath>

#include "app/core/items/script_characters.h"
#include "app/core/utilities/script_line_helpers.h"
#include "platform/text/utf.h"

namespace vantrel {

namespace {

// Works without the locale, and bytes outside "a" to "z" pass through unchanged, negative char
// values included.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The first position of the keyword (ASCII, any case) in the token; npos when absent. Bytes
// of other characters never equal an ASCII letter, so UTF-8 names are safe here.
size_t FindKeyword(std::string_view token, std::string_view keyword) {
  // An empty keyword would otherwise match at position 0 of any token.
  if (keyword.empty() || token.size() < keyword.size()) return std::string_view::npos;
  for (size_t at = 0; at + keyword.size() <= token.size(); ++at) {
    if (StartsWithKeyword(token.substr(at), keyword)) return at;
  }
  return std::string_view::npos;
}

std::string_view Trim(std::string_view text) { return app::TrimWhiteSpace(text); }

// The text after "<keyword>=" when the token begins with it.
bool ValueAfterEquals(std::string_view token, std::string_view keyword, std::string_view& value) {
  // The size test comes first so that the index of "=" is in range. "LOWER=" passes with an empty
  // value, which callers have to handle themselves.
  if (token.size() <= keyword.size() || !StartsWithKeyword(token, keyword) || token[keyword.size()] != '=') {
    return false;
  }
  value = token.substr(keyword.size() + 1);
  return true;
}

} // namespace

std::string_view NextModifier(std::string_view& text) {
  const size_t slash = text.find('\\');
  std::string_view token = text.substr(0, slash);
  text = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
  return Trim(token);
}

bool StartsWithKeyword(std::string_view token, std::string_view prefix) {
  if (token.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (UpperAscii(token[i]) != UpperAscii(prefix[i])) return false;
  }
  return true;
}

bool EqualsKeywordNoCase(std::string_view token, std::string_view keyword) {
  return token.size() == keyword.size() && StartsWithKeyword(token, keyword);
}

// The run is measured to its end before comparing, so a longer word that merely begins with the
// keyword fails: "SIMPLEX" has a run of 7 against 6.
bool MatchKeyword(std::string_view token, std::string_view keyword) {
  if (token.size() < keyword.size()) return false;
  size_t run = 0;
  while (run < token.size()) {
    const char c = token[run];
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) break;
    ++run;
  }
  return run == keyword.size() && token.substr(0, run) == keyword;
}

// The value is written only on success, so a default set by the caller survives a false result.
bool ParseKeywordValue(std::string_view token, std::string_view keyword, double& value,
                       const FormulaTables& tables) {
  std::string_view text;
  if (!ValueAfterEquals(token, keyword, text) || text.empty() || !tables.IsNumber(text)) return false;
  // Thousands characters only group digits; the reader would stop at the first of them.
  const char thousands = tables.characters.thousands;
  // When both characters are the same, removing it would also remove the decimal point. With ","
  // for thousands and "." for decimals, "1,234.5" is read as "1234.5".
  if (thousands != tables.characters.decimal && text.find(thousands) != std::string_view::npos) {
    std::string digits;
    for (const char c : text) {
      if (c != thousands) digits += c;
    }
    value = tables.ReadNumber(digits);
  } else {
    value = tables.ReadNumber(text);
  }
  return true;
}

bool ParseParenNumbers(std::string_view token, std::string_view keyword, std::vector<double>& numbers,
                       const FormulaTables& tables) {
  numbers.clear();
  const size_t at = FindKeyword(token, keyword);
  if (at == std::string_view::npos) return false;
  const size_t after = at + keyword.size();
  // The parenthesis must follow the keyword directly or close the token. The token cannot be empty
  // here, since the keyword was found in it, so back() is valid.
  if (!((after < token.size() && token[after] == '(') || token.back() == ')')) return false;
  const char decimal = tables.characters.decimal;
  size_t start = std::string_view::npos;
  // Collects runs of digits, decimal characters and "-"; any other character ends the run. In
  // "(3;12)" the ";" pushes 3 and the ")" pushes 12.
  for (size_t i = after; i < token.size(); ++i) {
    const char c = token[i];
    if ((c >= '0' && c <= '9') || c == decimal || c == '-') {
      if (start == std::string_view::npos) start = i;
      continue;
    }
    if (start != std::string_view::npos) {
      numbers.push_back(tables.ReadNumber(token.substr(start, i - start)));
      start = std::string_view::npos;
    }
  }
  return !numbers.empty();
}

bool ParseParenList(std::string_view token, std::string_view keyword, std::vector<std::string>& items,
                    const FormulaTables& tables) {
  // Cleared before any test, so a failed call leaves the list empty rather than holding earlier
  // items.
  items.clear();
  const size_t at = FindKeyword(token, keyword);
  if (at == std::string_view::npos) return false;
  const size_t after = at + keyword.size();
  const size_t open = token.find('(', after);
  const size_t close = token.find(')', after);
  if (open == std::string_view::npos || close == std::string_view::npos) return false;
  if (!((after < token.size() && token[after] == '(') || token.back() == ')')) return false;
  // With ")" before "(" the length below would wrap around, as size_t is unsigned.
  if (close < open) return false;
  const char separator = ListSeparatorOf(tables.characters);
  std::string_view inside = token.substr(open + 1, close - open - 1);
  // Empty pieces between separators are kept but an empty last one is dropped: with ";" as
  // separator, "(a;;b;)" gives "a", "" and "b". Pieces are not trimmed.
  for (size_t cut = inside.find(separator); cut != std::string_view::npos; cut = inside.find(separator)) {
    items.emplace_back(inside.substr(0, cut));
    inside.remove_prefix(cut + 1);
  }
  if (!inside.empty()) items.emplace_back(inside);
  return !items.empty();
}

double ParsePowerModifier(std::string_view token) {
  std::string_view value;
  if (!ValueAfterEquals(token, "POW", value)) return -999999.0;
  // The words are tested as prefixes and before the character check, which would turn their
  // letters into 1.
  if (StartsWithKeyword(value, "LOG")) return 0.0;
  if (StartsWithKeyword(value, "SQR")) return 0.5;
  if (StartsWithKeyword(value, "INV")) return -1.0;
  if (StartsWithKeyword(value, "_AUTO")) return -99.0;
  for (const char c : value) {
    // An exponent letter is refused here too, so "POW=1e3" gives 1.
    if (!((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-')) return 1.0; // no transform
  }
  // The value holds only digits, points and signs, so "." is its decimal point in any locale.
  const double number = ReadPointDecimal(value);
  return std::isfinite(number) ? number : 1.0; // no usable exponent: no transform
}

// A negative number is stored before the range test fails: "LEADTIME=-2" returns false with
// leadTime at -2. ParseTimeFenceModifier behaves the same way.
bool ParseLeadTimeModifier(std::string_view token, double& leadTime, const FormulaTables& tables) {
  return ParseKeywordValue(token, "LEADTIME", leadTime, tables) && leadTime >= 0.0;
}

bool ParseTimeFenceModifier(std::string_view token, double& fence, const FormulaTables& tables) {
  return ParseKeywordValue(token, "TIMEFENCE", fence, tables) && fence >= 0.0;
}

bool ParseLowerConfModifier(std::string_view token, double& lower, const FormulaTables& tables) {
  return ParseKeywordValue(token, "LOWER", lower, tables);
}

bool ParseUpperConfModifier(std::string_view token, double& upper, const FormulaTables& tables) {
  return ParseKeywordValue(token, "UPPER", upper, tables);
}

// The value must equal one of the three words in full, in any case; otherwise mode keeps its old
// content.
bool ParseOutlierModifier(std::string_view token, int& mode) {
  if (!StartsWithKeyword(token, "OUTLIER")) return false;
  const size_t equals = token.find('=');
  if (equals == std::string_view::npos) return false;
  const std::string_view value = token.substr(equals + 1);
  if (EqualsKeywordNoCase(value, "OFF")) {
    mode = 0;
  } else if (EqualsKeywordNoCase(value, "DETECT")) {
    mode = 1;
  } else if (EqualsKeywordNoCase(value, "CORRECT")) {
    mode = 2;
  } else {
    return false;
  }
  return true;
}

// Only recognises the modifier; the number is checked and then dropped. "SALYP" without a value
// fails, and so does "SALY=5", because the bare words must match in full.
bool ParseSeasonalSimplification(std::string_view token, const FormulaTables& tables) {
  double value = 0.0;
  if (ParseKeywordValue(token, "SALYP", value, tables) || ParseKeywordValue(token, "SALYI", value, tables) ||
      ParseKeywordValue(token, "FIXED", value, tables)) {
    return true;
  }
  return EqualsKeywordNoCase(token, "SALY") || EqualsKeywordNoCase(token, "SALYDP") ||
         EqualsKeywordNoCase(token, "SALYDI");
}

namespace {

bool ParseDefinitionName(std::string_view token, std::string_view keyword, std::string& name) {
  token = Trim(token);
  if (!StartsWithKeyword(token, keyword)) return false;
  const std::string keywordWithEquals = std::string(keyword) + "=";
  if (FindKeyword(token, keywordWithEquals) == std::string_view::npos) return false;
  // Refuses an empty name: "COMP=" has 5 characters, no more than the keyword with its "=".
  if (token.size() <= keywordWithEquals.size()) return false;
  name.assign(token.substr(keywordWithEquals.size()));
  return true;
}

} // namespace

bool ParseComponentModel(std::string_view token, std::string& name) {
  return ParseDefinitionName(token, "COMP", name);
}

bool ParseDynRegrModel(std::string_view token, std::string& name) {
  return ParseDefinitionName(token, "DR", name);
}

// "BASS(1;2)" fails on the count of items, and "BASS()" fails because a list without items is
// refused while the token does hold a parenthesis.
bool ParseBassModel(std::string_view token, const FormulaTables& tables) {
  if (!StartsWithKeyword(token, "BASS")) return false;
  std::vector<std::string> items;
  if (!ParseParenList(token, "BASS", items, tables)) {
    // Without parentheses the keyword alone asks for estimated parameters.
    return token.find('(') == std::string_view::npos && token.find(')') == std::string_view::npos;
  }
  return items.size() == 3;
}

// Only the first character after "=" decides, and it must be upper case although "CFIT" itself may
// be in any case. A missing or unknown kind gives 0, which still means the modifier was
// recognised.
int ParseCurveFitModel(std::string_view token) {
  if (!StartsWithKeyword(token, "CFIT")) return -1;
  const size_t equals = token.find('=');
  if (equals == std::string_view::npos || equals + 1 >= token.size()) return 0;
  switch (token[equals + 1]) {
    case 'L':
      return 1;
    case 'Q':
      return 2;
    case 'E':
      return 3;
    case 'G':
      return 4;
    default:
      return 0;
  }
}

bool IsValidLineName(std::string_view name, int maxLength) {
  // A name shorter than the seven characters of "_GROUP=" becomes empty and then fails the length
  // test.
  if (StartsWithKeyword(name, "_GROUP")) name.remove_prefix(name.size() >= 7 ? 7 : name.size());
  const size_t length = platform::CountCodePoints(name);
  // The length is in code points, so a two-byte UTF-8 letter counts once. A negative limit must be
  // refused before the cast, which would turn it into a huge one.
  if (length < 1 || maxLength < 0 || length > static_cast<size_t>(maxLength)) return false;
  for (const char c : name) {
    // Without the cast, UTF-8 bytes above 127 would be negative where char is signed and count as
    // control characters.
    if (static_cast<unsigned char>(c) < 32 || c == '\\' || c == '|') return false;
  }
  return true;
}

bool ContainsReservedChar(std::string_view name) {
  return !name.empty() && name.find('\\') != std::string_view::npos;
}

// IsValidLineName skips this same prefix, so it does not count towards the length limit.
std::string FormatGroupLine(std::string_view name) { return "_GROUP=" + std::string(name); }

} // namespace vantrel
