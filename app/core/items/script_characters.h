#pragma once

// The characters that script lines write numbers with. They are the user's locale characters
// that the formula evaluator was set up with at start-up (CFormulaEngine::RegisterFunctions),
// so lines, formulas and model texts always agree; a parse takes one snapshot of them
// (CurrentFormulaTables) and reads numbers with the evaluator's own number test and reader.
//
// Model texts are the exception for the decimal point: the weights inside a model's
// parentheses are always written and read with ".", whatever the locale, so a project moves
// between locales without its model parameters changing value.

#include <string>
#include <string_view>

#include "app/core/formulas/formula_tables.h"

namespace vantrel {

// The list separator of the characters; ";" when it would equal a "," decimal character
// (and "," when it would equal any other decimal character).
char ListSeparatorOf(const FormulaCharacters& characters);

// The user's list separator now.
char GetListSeparatorChar();

// The leading number of a text written with "." as decimal point, whatever the locale (".5"
// and "-.5" included); 0 when the text starts with no number, +-infinity when it is too
// large for a double.
double ReadPointDecimal(std::string_view text);

// The user's decimal character for numbers in script lines now (the evaluator's).
char GetLineDecimalChar();

// The value with n decimals ("." as decimal point) and its trailing zeros removed; the point
// stays, so 1 gives "1." and 0 gives "0." (with 0 decimals 0 gives "0").
std::string FormatTrimmedNumber(double value, int decimals);
// The same with a point left at the end dropped too (5 gives "5").
std::string FormatTrimmedPlaces(double value, int decimals);
// The point of a number text replaced by the line decimal character: numbers outside model
// parameter lists are read with the user's decimal character, so they are written with it.
std::string WithLineDecimal(std::string text);

} // namespace vantrel
