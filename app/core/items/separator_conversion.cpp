// Converting the decimal and list separators inside stored modifiers when a project saved
// under one locale is opened under another.

#include <array>
#include <vector>

#include "app/core/formulas/formula_text.h"
#include "app/core/items/modifier_recognisers.h"
#include "app/core/items/parsed_line.h"
#include "app/core/items/script_characters.h"
#include "app/core/utilities/script_line_helpers.h"

namespace vantrel {

namespace {

// Modifiers whose whole value after "=" is a number (or a word) in the user's characters.
constexpr std::array<std::string_view, 8> kValueKeywords = {"LOWER",   "UPPER", "LEADTIME", "TIMEFENCE",
                                                            "OUTLIER", "FIXED", "SALYI",    "SALYP"};
// Modifiers whose parentheses hold numbers in the user's characters; every other list is a
// model's parameter list, written with a point.
constexpr std::array<std::string_view, 6> kLocaleListKeywords = {"CONF",  "FIXEDAFT", "ZEROAFT",
                                                                 "START", "LAUNCH",   "DISCONTAFT"};

// The modifiers of the text, each with its backslash; the text before the first backslash
// (the line's name) is a piece of its own without one.
std::vector<std::string> SplitPieces(std::string_view text) {
  std::vector<std::string> pieces;
  text = app::TrimWhiteSpace(text);
  size_t start = 0;
  for (size_t at = 1; at <= text.size(); ++at) {
    if (at < text.size() && text[at] != '\\') continue;
    const std::string_view piece = app::TrimWhiteSpace(text.substr(start, at - start));
    if (!piece.empty()) pieces.emplace_back(piece);
    start = at;
  }
  return pieces;
}

bool KeywordIs(std::string_view piece, std::string_view keyword) {
  return piece.size() == keyword.size() + 1 && piece[0] == '\\' &&
         EqualsKeywordNoCase(piece.substr(1), keyword);
}

// The keyword before the first "=" of a value modifier; empty for any other piece.
std::string_view ValueKeyword(std::string_view piece) {
  const size_t equals = piece.find('=');
  if (equals == std::string_view::npos) return {};
  const std::string_view head = piece.substr(0, equals);
  for (const std::string_view keyword : kValueKeywords) {
    if (KeywordIs(head, keyword)) return keyword;
  }
  if (KeywordIs(head, "POW")) return "POW";
  return {};
}

bool HasLocaleList(std::string_view piece) {
  for (const std::string_view keyword : kLocaleListKeywords) {
    if (piece.size() > keyword.size() && StartsWithKeyword(piece.substr(1), keyword) &&
        piece[keyword.size() + 1] == '(') {
      return true;
    }
  }
  return false;
}

// Converts the characters between "(" and ")", scanning from the end.
int ConvertInsideParentheses(std::string& piece, char savedDecimal, char savedList, char currentDecimal,
                             char currentList, bool convertDecimal) {
  // One character saved as both: "," was the list separator, anything else the decimal.
  const bool sameSaved = savedDecimal == savedList;
  const bool decimalRole = convertDecimal && (!sameSaved || savedDecimal != ',');
  const bool listRole = !sameSaved || savedList == ',';
  int changed = 0;
  bool inside = false;
  for (size_t i = piece.size(); i-- > 0;) {
    char& c = piece[i];
    if (c == ')') {
      inside = true;
    } else if (c == '(') {
      inside = false;
    } else if (inside) {
      if (listRole && c == savedList && savedList != currentList) {
        c = currentList;
        ++changed;
      } else if (decimalRole && c == savedDecimal && savedDecimal != currentDecimal) {
        c = currentDecimal;
        ++changed;
      }
    }
  }
  return changed;
}

} // namespace

int ConvertModifierSeparators(char savedDecimal, char savedList, char currentDecimal, char currentList,
                              std::string& text) {
  std::vector<std::string> pieces = SplitPieces(text);
  int changed = 0;
  for (std::string& piece : pieces) {
    if (piece.front() != '\\') continue; // the line's name keeps its characters
    const std::string_view keyword = ValueKeyword(piece);
    if (keyword == "POW") {
      // The exponent is read with a point only: a value saved with another decimal
      // character is repaired, but a point is never turned into anything else.
      if (currentDecimal == '.')
        changed += ConvertSeparators(piece, savedDecimal, savedList, '.', currentList);
    } else if (!keyword.empty()) {
      changed += ConvertSeparators(piece, savedDecimal, savedList, currentDecimal, currentList);
    } else {
      changed += ConvertInsideParentheses(piece, savedDecimal, savedList, currentDecimal, currentList,
                                          HasLocaleList(piece));
    }
  }
  text.clear();
  for (const std::string& piece : pieces) text += piece + " ";
  return changed;
}

int ConvertModifierSeparators(char savedDecimal, char savedList, std::string& text) {
  return ConvertModifierSeparators(savedDecimal, savedList, GetLineDecimalChar(), GetListSeparatorChar(),
                                   text);
}

} // namespace vantrel
