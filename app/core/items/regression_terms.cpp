#include "app/core/items/regression_terms.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <vector>

#include "app/core/formulas/formula_engine.h"
#include "app/core/items/modifier_recognisers.h"
#include "app/core/items/parsed_line.h"
#include "app/core/items/script_characters.h"

namespace vantrel {

namespace {

constexpr double kInvalidPower = -999999.0; // ParsePowerModifier: the token is no "POW="
constexpr int kNoLaggedReference = -9999;   // ParseLaggedReference: the token is no reference

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits accumulated into an int, saturating instead of overflowing.
void AddDigit(long long& value, char c) {
  value = value * 10 + (c - '0');
  if (value > INT_MAX) value = INT_MAX;
}

// The text after "<keyword>(" when the text begins with it, is at least minLength long and
// has a ")" somewhere; npos otherwise.
size_t KeywordListStart(std::string_view keyword, std::string_view text, size_t minLength) {
  if (!StartsWithKeyword(text, keyword) || text.size() < minLength) return std::string_view::npos;
  if (text[keyword.size()] != '(' || text.find(')') == std::string_view::npos) return std::string_view::npos;
  return keyword.size() + 1;
}

} // namespace

bool DynRegrTermSpec::IsConstTerm() const { return EqualsKeywordNoCase(szName, "_CONST"); }
bool DynRegrTermSpec::IsTrendTerm() const { return EqualsKeywordNoCase(szName, "_TREND"); }
bool DynRegrTermSpec::IsAutoTerm() const { return StartsWithKeyword(szName, "_AUTO"); }
bool DynRegrTermSpec::IsDependentTerm() const { return StartsWithKeyword(szName, "_DEPENDENT"); }

bool DynRegrTermSpec::IsReservedTerm() const {
  return IsAutoTerm() || IsConstTerm() || IsTrendTerm() || IsDependentTerm();
}

bool DynRegrTermSpec::IsKeywordTerm(std::string_view keyword) const {
  const std::string text = FormatRegressionTerm(*this);
  int n = 0;
  int year = 0;
  return ParseKeywordNumber(keyword, text, n) || ParseKeywordYearPeriod(keyword, text, year, n);
}

bool DynRegrTermSpec::IsEventDummyTerm() const {
  return IsKeywordTerm("_PERIOD") || IsKeywordTerm("_SPIKE") || IsKeywordTerm("_STEP");
}

int DynRegrTermSpec::GetPeriodDummyIndex(int defaultIndex) const {
  int n = 0;
  return ParseKeywordNumber("_PERIOD", FormatRegressionTerm(*this), n) ? n : defaultIndex;
}

namespace {

std::string FormatTerm(const DynRegrTermSpec& term, const char* beforePower) {
  std::string text = term.szName;
  if (term.nLag != 0) text += "[-" + std::to_string(term.nLag) + "]";
  if (term.dPower != 1.0) text += beforePower + FormatPowerModifier(term.dPower);
  return text;
}

} // namespace

std::string FormatRegressionTermScript(const DynRegrTermSpec& term) { return FormatTerm(term, ""); }

DynRegrTermSpec ParseRegressionTerm(std::string_view text, bool active) {
  // Separator conversion may leave blanks around the parts.
  const auto trim = [](std::string_view part) {
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    return part;
  };
  text = trim(text);
  // Every field starts from its default: a term that stops early keeps nothing of another.
  DynRegrTermSpec term;
  term.bActive = active ? 1 : 0;
  term.szName = std::string(trim(text.substr(0, text.find_first_of("[\\"))));
  if (term.IsConstTerm()) {
    term.bConstant = 1;
    return term;
  }
  if (term.IsTrendTerm()) return term;
  if (term.IsKeywordTerm("_SPIKE") || term.IsKeywordTerm("_STEP")) {
    int year = 0;
    int period = 0;
    const bool spike = term.IsKeywordTerm("_SPIKE");
    if (!ParseKeywordYearPeriod(spike ? "_SPIKE" : "_STEP", term.szName, year, period)) return term;
  }

  // A backslash or "[" that starts the text belongs to no name and reads as nothing; after a
  // name of one character it is that name's (the stored form of a one-letter variable keeps
  // its lag and power).
  constexpr std::size_t kFirstMarkPosition = 1;
  const std::size_t backslash = text.find('\\');
  if (backslash != std::string_view::npos && backslash >= kFirstMarkPosition) {
    // A comma decimal left by a separator conversion reads as a point.
    std::string power(trim(text.substr(backslash + 1)));
    std::replace(power.begin(), power.end(), ',', '.');
    const double parsed = ParsePowerModifier(power);
    term.dPower = parsed == kInvalidPower ? 1.0 : parsed;
  }
  const std::size_t open = text.find('[');
  const std::size_t close = text.find(']');
  if (open != std::string_view::npos && open >= kFirstMarkPosition && close != std::string_view::npos &&
      close > open) {
    const int lag = ParseLaggedReference(text.substr(0, close + 1), term.szName);
    term.nLag = lag == kNoLaggedReference ? 0 : -lag;
  }
  return term;
}

std::string FormatRegressionTerm(const DynRegrTermSpec& term, std::string_view dependentName) {
  if (term.IsDependentTerm() && !dependentName.empty()) {
    DynRegrTermSpec named = term;
    named.szName = std::string(dependentName);
    return FormatTerm(named, " ");
  }
  return FormatTerm(term, " ");
}

std::string FormatKeywordYearPeriod(std::string_view keyword, int year, int period) {
  return std::string(keyword) + "(" + std::to_string(year) + GetListSeparatorChar() + std::to_string(period) +
         ")";
}

bool ParseKeywordNumber(std::string_view keyword, std::string_view text, int& n) {
  const size_t start = KeywordListStart(keyword, text, keyword.size() + 3);
  if (start == std::string_view::npos) return false;
  long long value = 0;
  for (size_t i = start; i < text.size() && text[i] != ')'; ++i) {
    if (!IsDigit(text[i])) return false;
    AddDigit(value, text[i]);
  }
  n = static_cast<int>(value);
  return true;
}

bool ParseKeywordYearPeriod(std::string_view keyword, std::string_view text, int& year, int& period) {
  const size_t start = KeywordListStart(keyword, text, keyword.size() + 5);
  if (start == std::string_view::npos) return false;
  const char separator = GetListSeparatorChar();
  std::vector<int> numbers;
  long long value = 0;
  for (size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      AddDigit(value, c);
    } else if (c == separator || c == ')') {
      numbers.push_back(static_cast<int>(value));
      value = 0;
      if (c == ')') break;
    } else {
      return false;
    }
  }
  if (numbers.size() != 2) return false;
  year = numbers[0];
  period = numbers[1];
  return true;
}

} // namespace vantrel
