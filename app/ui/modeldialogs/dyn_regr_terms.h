// The rules of a dynamic-regression definition's term lists, without a window: the text a
// list shows for a term, the system variables, the first variant of a term that a model does
// not hold yet, the seasonal dummies for every period, and a regression script's lines read
// into terms.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/core/items/regression_terms.h"

namespace vantrel::ui {

// The term as the lists show it and read it back: the name, "[-lag]", "\POW=...".
std::string TermText(const DynRegrTermSpec& term);

// The order of the terms a model holds: name (exact), lag, power, active flag.
struct TermOrder {
  bool operator()(const DynRegrTermSpec& a, const DynRegrTermSpec& b) const {
    return std::tie(a.szName, a.nLag, a.dPower, a.bActive) < std::tie(b.szName, b.nLag, b.dPower, b.bActive);
  }
};
using TermSet = std::set<DynRegrTermSpec, TermOrder>;

// The same term for the lists: active flag, variable (exact), lag and power; what a data check
// set is not compared.
bool SameTerm(const DynRegrTermSpec& a, const DynRegrTermSpec& b);

// Whether the set holds a term of the name, lag and power (with the active flag too when
// `withActive`).
bool HoldsTerm(const TermSet& present, const DynRegrTermSpec& term, bool withActive);

// The project's calendar as the term rules need it.
struct TermCalendar {
  int periodsPerYear = 1;
  int firstHistoric = 0; // absolute periods: periods per year x year + period
  int lastHistoric = 0;
};

// Absolute period <-> the keyword's year and period.
int AbsolutePeriod(int year, int period, int periodsPerYear);
void SplitPeriod(int absolute, int periodsPerYear, int& year, int& period);
// "_PERIOD(n)"; "<keyword>(year<separator>period)" of the absolute period.
std::string PeriodDummyName(int n);
std::string DatedDummyName(std::string_view keyword, int absolute, int periodsPerYear);
// The absolute period of a "_SPIKE" or "_STEP" term; nullopt for other terms.
std::optional<int> DatedDummyPeriod(const DynRegrTermSpec& term, int periodsPerYear);
// "_SPIKE" or "_STEP" when the term is such a dummy, else empty.
std::string DatedDummyKeyword(const DynRegrTermSpec& term);
bool IsDummyTerm(const DynRegrTermSpec& term);

// The system list: "_PERIOD(1)", "_SPIKE" and "_STEP" at the last historic period, and while
// the definition does not search its dynamics also "_CONST", "_TREND", "_DEPENDENT[-1]" and
// "_AUTO[-1]".
std::vector<std::string> SystemVariableTexts(const TermCalendar& calendar, bool optimize);

// The first variant of the term the present set does not hold (name, lag, power and active
// flag): a seasonal dummy takes the next period number, a dated dummy the next period, any
// other term the next lag; nullopt when a dummy runs out of periods (past the year's last
// period or the last historic period).
std::optional<DynRegrTermSpec> FirstFreeVariant(DynRegrTermSpec term, const TermSet& present,
                                                const TermCalendar& calendar);
// The explanatory rule: the lag rises while the set holds the name, lag and power.
DynRegrTermSpec FirstFreeLag(DynRegrTermSpec term, const TermSet& present);

// The list with every seasonal dummy: the terms that are not "_PERIOD" dummies in their order,
// then "_PERIOD(1)" to "_PERIOD(periods per year)", each on unless its text is in `unchecked`.
std::vector<DynRegrTermSpec> WithAllPeriodDummies(const std::vector<DynRegrTermSpec>& terms,
                                                  const std::set<std::string>& unchecked, int periodsPerYear);

// What a regression script gave: the dependent series' name, the terms in order, and the
// lines refused (as written).
struct ScriptTerms {
  std::string dependent;
  std::vector<DynRegrTermSpec> terms;
  std::vector<std::string> refused;
};
// The longest line a script may hold; a longer one is refused.
inline constexpr std::size_t kLongestScriptLine = std::size_t{64} * 1024;
// Reads the script's lines: the first names the dependent series, each further one a term
// after its marker character ("*": switched off). A term that names the dependent series is
// its lag ("_DEPENDENT"). Refused: a line longer than kLongestScriptLine, more "=" than "\",
// a lead (a positive number in the bracket), or a name that is neither a reserved term nor
// one of the explanatory variables (case ignored). Empty lines and markers alone are skipped.
ScriptTerms ReadScriptTerms(const std::vector<std::string>& lines,
                            const std::vector<std::string>& explanatory);

// The lines of a script file's bytes: UTF-16 (little-endian, with its mark) or UTF-8 (with or
// without its mark); lines end at CR LF, LF or CR and lose their trailing blanks. Nullopt for
// bytes in any other encoding (a NUL byte, ill-formed UTF-8 or UTF-16, UTF-16 big-endian).
std::optional<std::vector<std::string>> DecodeScriptLines(std::string_view bytes);

} // namespace vantrel::ui
