/*
 * Converts dynamic-regression terms to list text and back, finds the next variant of a term that a
 * model does not hold yet, and reads regression scripts. A script's bytes go through
 * DecodeScriptLines to become UTF-8 lines, which ReadScriptTerms turns into terms by way of
 * ScriptTerm. Dated dummies are stepped as absolute periods, so a step can cross a year's end, and
 * are then written back as year and period. The functions share no state: the set of held terms
 * and the calendar come in as arguments.
 */
#include "app/ui/modeldialogs/dyn_regr_terms.h"

#include <algorithm>

#include "app/core/utilities/year_index.h"
#include "platform/text/text_case.h"
#include "platform/text/utf.h"

namespace vantrel::ui {
namespace {

constexpr const char* kPeriodKeyword = "_PERIOD";
constexpr const char* kSpikeKeyword = "_SPIKE";
constexpr const char* kStepKeyword = "_STEP";

DynRegrTermSpec NamedTerm(std::string name, int lag = 0) {
  DynRegrTermSpec term;
  term.szName = std::move(name);
  term.nLag = lag;
  return term;
}

// Splits at CR LF, LF or CR and cuts the trailing blanks of each line.
std::vector<std::string> SplitLines(std::string_view text) {
  // Blank lines are kept as empty strings, so a line's index still tells its place in the text.
  std::vector<std::string> lines;
  std::string line;
  const auto finish = [&lines, &line] {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    lines.push_back(std::move(line));
    // A moved-from string has no specified content, so it is cleared before the next line is
    // gathered.
    line.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // CR LF counts as one break; without the skip, "a\r\nb" would give an empty line between "a"
      // and "b".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      finish();
    } else {
      line.push_back(c);
    }
  }
  // Only a last line without a break is left here; text that ends in a break gets no extra empty
  // line.
  if (!line.empty()) finish();
  return lines;
}

std::optional<std::string> DecodeUtf16Le(std::string_view bytes) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::u16string units;
  units.reserve(bytes.size() / 2);
  // The low byte comes first: E9 00 gives 0x00E9. The casts to unsigned char stop a byte of 0x80
  // or more from being sign-extended into the upper half of the unit.
  for (std::size_t i = 0; i < bytes.size(); i += 2)
    units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  return platform::Utf16ToUtf8(units);
}

// The script line's term; nullopt when the line is refused.
std::optional<DynRegrTermSpec> ScriptTerm(std::string_view text, const std::string& dependent,
                                          const std::vector<std::string>& explanatory) {
  // Each "=" needs a backslash to go with it: "X\POW=2" has one of each and passes, "X=2" is
  // refused before it is parsed.
  if (std::count(text.begin(), text.end(), '=') > std::count(text.begin(), text.end(), '\\'))
    return std::nullopt;
  DynRegrTermSpec term = ParseRegressionTerm(text, true);
  // The renaming comes before the name check, so that check sees the reserved name and the
  // dependent series need not be among the explanatory variables.
  if (!dependent.empty() && platform::EqualsNoCase(term.szName, dependent)) term.szName = "_DEPENDENT";
  if (term.nLag < 0) return std::nullopt;
  const bool known = std::any_of(explanatory.begin(), explanatory.end(), [&term](const std::string& name) {
    return platform::EqualsNoCase(name, term.szName);
  });
  if (!known && !term.IsReservedTerm()) return std::nullopt;
  return term;
}

} // namespace

std::string TermText(const DynRegrTermSpec& term) { return FormatRegressionTermScript(term); }

bool SameTerm(const DynRegrTermSpec& a, const DynRegrTermSpec& b) {
  return a.bActive == b.bActive && a.szName == b.szName && a.nLag == b.nLag && a.dPower == b.dPower;
}

bool HoldsTerm(const TermSet& present, const DynRegrTermSpec& term, bool withActive) {
  // The set's order includes the active flag, so a search that ignores the flag scans all terms.
  // Each term is taken by value because its flag may be overwritten for the comparison.
  return std::any_of(present.begin(), present.end(), [&term, withActive](DynRegrTermSpec held) {
    if (!withActive) held.bActive = term.bActive;
    return SameTerm(held, term);
  });
}

int AbsolutePeriod(int year, int period, int periodsPerYear) { return periodsPerYear * year + period; }

void SplitPeriod(int absolute, int periodsPerYear, int& year, int& period) {
  const int perYear = std::max(periodsPerYear, 1);
  year = YearIndexOfPeriod(perYear, absolute);
  // Periods count from 1, hence the shift by one: with 12 periods, year 2020 period 12 is 24252,
  // and 24251 % 12 + 1 gives 12 where a plain remainder would give 0.
  period = (absolute - 1) % perYear + 1;
}

std::string PeriodDummyName(int n) { return std::string(kPeriodKeyword) + "(" + std::to_string(n) + ")"; }

std::string DatedDummyName(std::string_view keyword, int absolute, int periodsPerYear) {
  int year = 0;
  int period = 0;
  SplitPeriod(absolute, periodsPerYear, year, period);
  return FormatKeywordYearPeriod(keyword, year, period);
}

std::string DatedDummyKeyword(const DynRegrTermSpec& term) {
  int year = 0;
  int period = 0;
  for (const char* keyword : {kSpikeKeyword, kStepKeyword})
    if (ParseKeywordYearPeriod(keyword, term.szName, year, period)) return keyword;
  return {};
}

std::optional<int> DatedDummyPeriod(const DynRegrTermSpec& term, int periodsPerYear) {
  const std::string keyword = DatedDummyKeyword(term);
  int year = 0;
  int period = 0;
  if (keyword.empty() || !ParseKeywordYearPeriod(keyword, term.szName, year, period)) return std::nullopt;
  return AbsolutePeriod(year, period, periodsPerYear);
}

bool IsDummyTerm(const DynRegrTermSpec& term) { return term.IsEventDummyTerm(); }

std::vector<std::string> SystemVariableTexts(const TermCalendar& calendar, bool optimize) {
  std::vector<std::string> texts = {
      PeriodDummyName(1), DatedDummyName(kSpikeKeyword, calendar.lastHistoric, calendar.periodsPerYear),
      DatedDummyName(kStepKeyword, calendar.lastHistoric, calendar.periodsPerYear)};
  if (!optimize) {
    texts.emplace_back("_CONST");
    texts.emplace_back("_TREND");
    texts.push_back(TermText(NamedTerm("_DEPENDENT", 1)));
    texts.push_back(TermText(NamedTerm("_AUTO", 1)));
  }
  return texts;
}

// A term that is not held comes back unchanged. The active flag counts here, so a switched-off
// copy does not block the active one. With 12 periods and "_PERIOD(1)" held, "_PERIOD(1)" becomes
// "_PERIOD(2)"; if "_PERIOD(12)" is asked for and held, there is no variant, as the number does
// not wrap round to 1.
std::optional<DynRegrTermSpec> FirstFreeVariant(DynRegrTermSpec term, const TermSet& present,
                                                const TermCalendar& calendar) {
  // Every step moves on by one lag or one period: the loop ends at the latest when the
  // variants run out, and lags stop at a bound far beyond any model.
  constexpr int kMostLag = 1000000;
  while (HoldsTerm(present, term, true)) {
    int n = 0;
    if (ParseKeywordNumber(kPeriodKeyword, term.szName, n)) {
      if (n + 1 > calendar.periodsPerYear) return std::nullopt;
      term.szName = PeriodDummyName(n + 1);
    } else if (const std::optional<int> at = DatedDummyPeriod(term, calendar.periodsPerYear)) {
      // The search only goes forward: a held dummy at the last historic period yields nothing,
      // even when earlier periods are free.
      if (*at + 1 > calendar.lastHistoric) return std::nullopt;
      term.szName = DatedDummyName(DatedDummyKeyword(term), *at + 1, calendar.periodsPerYear);
    } else {
      if (term.nLag >= kMostLag) return std::nullopt;
      ++term.nLag;
    }
  }
  return term;
}

// Gaps are filled: with lags 0 and 2 held, a term at lag 0 gets lag 1. A switched-off term
// occupies its lag too.
DynRegrTermSpec FirstFreeLag(DynRegrTermSpec term, const TermSet& present) {
  while (HoldsTerm(present, term, false)) ++term.nLag;
  return term;
}

std::vector<DynRegrTermSpec> WithAllPeriodDummies(const std::vector<DynRegrTermSpec>& terms,
                                                  const std::set<std::string>& unchecked,
                                                  int periodsPerYear) {
  std::vector<DynRegrTermSpec> list;
  // Existing seasonal dummies are dropped and built anew below, so none appears twice; their on or
  // off state comes from the unchecked texts alone.
  for (const DynRegrTermSpec& term : terms)
    if (!term.IsKeywordTerm(kPeriodKeyword)) list.push_back(term);
  for (int n = 1; n <= periodsPerYear; ++n) {
    DynRegrTermSpec dummy = NamedTerm(PeriodDummyName(n));
    dummy.bActive = unchecked.contains(TermText(dummy)) ? 0 : 1;
    list.push_back(dummy);
  }
  return list;
}

ScriptTerms ReadScriptTerms(const std::vector<std::string>& lines,
                            const std::vector<std::string>& explanatory) {
  ScriptTerms script;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // An overlong first line is refused like any other, which leaves the dependent name empty;
    // ScriptTerm then renames nothing.
    if (line.size() > kLongestScriptLine) {
      script.refused.push_back(line.substr(0, 80) + "...");
      continue;
    }
    // The marker is one character, which may take several bytes.
    std::size_t markerEnd = line.empty() ? 0 : 1;
    // UTF-8 continuation bytes have the form 10xxxxxx, so a marker E2 80 A2 moves the end from 1
    // to 3. The first character is cut whatever it is: "SALES" without a marker would read as
    // "ALES".
    while (markerEnd < line.size() && (static_cast<unsigned char>(line[markerEnd]) & 0xC0) == 0x80)
      ++markerEnd;
    const std::string_view text = std::string_view(line).substr(markerEnd);
    if (text.find_first_not_of(" \t") == std::string_view::npos) continue;
    // Only index 0 can name the dependent series. If that line is blank it has been skipped above,
    // and no later line takes its place. Just the name is kept, not a lag or power.
    if (i == 0) {
      script.dependent = ParseRegressionTerm(text, true).szName;
      continue;
    }
    std::optional<DynRegrTermSpec> term = ScriptTerm(text, script.dependent, explanatory);
    if (!term) {
      script.refused.push_back(line);
      continue;
    }
    // The line cannot be empty here, since one without text after its marker was skipped. Any
    // marker other than "*" leaves the term on.
    term->bActive = line.front() == '*' ? 0 : 1;
    script.terms.push_back(*term);
  }
  return script;
}

std::optional<std::vector<std::string>> DecodeScriptLines(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) {
    const std::optional<std::string> text = DecodeUtf16Le(bytes.substr(2));
    if (!text || text->find('\0') != std::string::npos) return std::nullopt;
    return SplitLines(*text);
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  // The conversion serves only as a check of the UTF-8; its result is dropped. A big-endian UTF-16
  // mark fails it, as FE never occurs in UTF-8, and unmarked UTF-16 of plain ASCII text is caught
  // by its NUL bytes.
  if (bytes.find('\0') != std::string_view::npos || !platform::Utf8ToUtf16(bytes)) return std::nullopt;
  return SplitLines(bytes);
}

} // namespace vantrel::ui
