#pragma once

// The recognisers of the script-line language: each gets one modifier (the text between two
// backslashes, trimmed) and decides whether it is the modifier it knows, reading its values.
//
// Keywords come in two strengths:
// - MatchKeyword: the leading run of "A"-"Z", "0"-"9", "-" and "_" must be exactly the
//   keyword, so keywords matched this way are upper case only ("SIMPLE", "SIMPLE(" and
//   "SIMPLE=" match; "simple" and "SIMPLEX" do not);
// - prefix tests, which compare the first characters without regard to case.
//
// Numbers in values use the user's decimal and thousands characters (the evaluator's, given
// as `tables`); numbers and names inside parentheses are separated by the list separator.
//
// All functions work on their arguments only; any thread may call them.

#include <string>
#include <string_view>
#include <vector>

#include "app/core/formulas/formula_tables.h"

namespace vantrel {

// Cuts the next modifier off the text: the token is the text up to the next backslash (all
// of it when there is none), trimmed; the text keeps what follows that backslash.
std::string_view NextModifier(std::string_view& text);

bool MatchKeyword(std::string_view token, std::string_view keyword);
// ASCII prefix test and equality without regard to case (fast; keywords are ASCII).
bool StartsWithKeyword(std::string_view token, std::string_view prefix);
bool EqualsKeywordNoCase(std::string_view token, std::string_view keyword);

// "<keyword>=<number>" (keyword in any case): the value must pass the evaluator's number test
// (plain with thousands characters, or scientific).
bool ParseKeywordValue(std::string_view token, std::string_view keyword, double& value,
                       const FormulaTables& tables);
// "<keyword>(n1;n2;...)": the numbers after the keyword; true when at least one was read. A
// number not closed by a following character (a missing ")") is not read.
bool ParseParenNumbers(std::string_view token, std::string_view keyword, std::vector<double>& numbers,
                       const FormulaTables& tables);
// "<keyword>(a;b;...)": the pieces between the first "(" and ")" after the keyword.
bool ParseParenList(std::string_view token, std::string_view keyword, std::vector<std::string>& items,
                    const FormulaTables& tables);

// "POW=" value: LOG 0, SQR 0.5, INV -1, _AUTO -99, a number, an empty value 0, anything
// else 1; -999999 when the token is no "POW=".
double ParsePowerModifier(std::string_view token);
// "LEADTIME=" x with x >= 0.
bool ParseLeadTimeModifier(std::string_view token, double& leadTime, const FormulaTables& tables);
// "TIMEFENCE=" x with x >= 0.
bool ParseTimeFenceModifier(std::string_view token, double& fence, const FormulaTables& tables);
// "LOWER=" x / "UPPER=" x (any value; the range is checked by the caller).
bool ParseLowerConfModifier(std::string_view token, double& lower, const FormulaTables& tables);
bool ParseUpperConfModifier(std::string_view token, double& upper, const FormulaTables& tables);
// "OUTLIER=" OFF 0, DETECT 1, CORRECT 2.
bool ParseOutlierModifier(std::string_view token, int& mode);
// The same-as-last-year family: "SALYP=", "SALYI=", "FIXED=" with a number, or "SALY",
// "SALYDP", "SALYDI" alone (any case).
bool ParseSeasonalSimplification(std::string_view token, const FormulaTables& tables);
// "COMP=" name / "DR=" name: the definition name (non-empty).
bool ParseComponentModel(std::string_view token, std::string& name);
bool ParseDynRegrModel(std::string_view token, std::string& name);
// "BASS" alone or with exactly three parameters.
bool ParseBassModel(std::string_view token, const FormulaTables& tables);
// "CFIT" with an optional "=" kind: L 1, Q 2, E 3, G 4, else 0; -1 when no "CFIT".
int ParseCurveFitModel(std::string_view token);

// A name of at most maxLength characters (after a leading "_GROUP=") with no control
// character, backslash or "|".
bool IsValidLineName(std::string_view name, int maxLength);
// True when the name is non-empty and holds a backslash.
bool ContainsReservedChar(std::string_view name);
// "_GROUP=" followed by the name.
std::string FormatGroupLine(std::string_view name);

} // namespace vantrel
