#pragma once

// One term of a dynamic-regression model definition and the keyword tests on it: the
// reserved terms "_AUTO", "_DEPENDENT", "_CONST", "_TREND" and the dated dummies "_PERIOD(n)",
// "_SPIKE(year,period)" and "_STEP(year,period)".

#include <string>
#include <string_view>

namespace vantrel {

struct DynRegrTermSpec {
  unsigned char bActive = 1;
  std::string szName;
  int nLag = 0;
  double dPower = 1.0;
  // Set when the term's data are loaded.
  unsigned char bNoData = 0;
  unsigned char bAllZero = 0;
  unsigned char bConstant = 0;

  bool IsConstTerm() const;
  bool IsTrendTerm() const;
  bool IsAutoTerm() const;
  bool IsDependentTerm() const;
  bool IsReservedTerm() const;
  bool IsUserTerm() const { return !IsReservedTerm(); }
  bool IsAllZeroUserTerm() const { return !IsReservedTerm() && bAllZero; }
  // The display text reads as "<keyword>(n)" or "<keyword>(year,period)".
  bool IsKeywordTerm(std::string_view keyword) const;
  bool IsEventDummyTerm() const;
  // n of "_PERIOD(n)"; the default when the display text is no such dummy.
  int GetPeriodDummyIndex(int defaultIndex) const;

  bool operator==(const DynRegrTermSpec&) const = default;
};

// The term as the model grids show it: the name ("_DEPENDENT" as the dependent series' name
// when one is given), "[-lag]" for a lag, and " \POW=<power>" for a power other than 1.
std::string FormatRegressionTerm(const DynRegrTermSpec& term, std::string_view dependentName = {});
// The term as a model definition stores it: the same without the blank before "\POW=".
std::string FormatRegressionTermScript(const DynRegrTermSpec& term);
// The stored form read back: the name up to "[" or "\"; "_CONST" (constant) and "_TREND"
// take nothing more, nor does a "_SPIKE" or "_STEP" whose year and period do not read; the
// lag of "NAME[-n]" is n and of "NAME[n]" -n; the power of "\POW=" is LOG 0, SQR 0.5, INV -1,
// _AUTO -99 or the number ("." or "," as decimal character), 1 when unreadable. A "[" or "\"
// that starts the text starts no lag or power.
DynRegrTermSpec ParseRegressionTerm(std::string_view text, bool active);

// "<keyword>(year<list separator>period)".
std::string FormatKeywordYearPeriod(std::string_view keyword, int year, int period);
// "<keyword>(digits)" at the start of the text (keyword in any case); n = the digits' value
// (0 for none).
bool ParseKeywordNumber(std::string_view keyword, std::string_view text, int& n);
// "<keyword>(year<list separator>period)" at the start of the text; exactly two numbers.
bool ParseKeywordYearPeriod(std::string_view keyword, std::string_view text, int& year, int& period);

} // namespace vantrel
