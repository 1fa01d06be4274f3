#pragma once

// The process-wide tables of the formula evaluator: the function names, the number and
// separator characters, the row references the validator accepts and the overflow bound.
//
// Every change publishes a new immutable snapshot; engines pick up the current snapshot at
// their next evaluation, so a change never races with an evaluation running on another
// thread. The characters are given explicitly by the caller (the user's locale settings);
// nothing here reads or changes the process locale.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "app/core/values/formula_value.h"

namespace vantrel {

// The characters that formulas are written and printed with.
struct FormulaCharacters {
  char decimal = '.';         // decimal character of formula numbers (the user locale's)
  char listSeparator = ',';   // separator of function arguments
  char thousands = ',';       // thousands character accepted inside formula numbers
  char outputDecimal = '.';   // decimal character of the output settings (input readers)
  char outputThousands = ','; // thousands character of the output settings (input readers)
};

// The 46 formula functions, in the order the function table is filled.
enum class FormulaFunction : std::uint8_t {
  kLog,
  kLog10,
  kExp,
  kPi,
  kRand,
  kSin,
  kCos,
  kTan,
  kAsin,
  kAcos,
  kAtan,
  kSinh,
  kCosh,
  kTanh,
  kAbs,
  kSign,
  kSqr,
  kSqrt,
  kPeriod,
  kYear,
  kPStep,
  kYStep,
  kInt,
  kTrunc,
  kEven,
  kOdd,
  kRound,
  kMRound,
  kRoundUp,
  kRoundDown,
  kNvl,
  kIsNull,
  kIsError,
  kIsNumber,
  kIf,
  kOr,
  kAnd,
  kNot,
  kXor,
  kMin,
  kMax,
  kSum,
  kAverage,
  kMedian,
  kMode,
  kStdev,
};
inline constexpr int kFormulaFunctionCount = 46;

struct FormulaTables {
  FormulaCharacters characters;
  std::string numberCharacters = "0123456789.";       // digits and the decimal character
  std::string outputNumberCharacters = "0123456789."; // digits and the output decimal
  bool functionsRegistered = false;                   // before registration every function call is invalid
  std::set<std::string, std::less<>> rowReferences;   // "{NAME}" of every row type
  double overflowBound = 0.0; // ln of the largest double: refuses EXP, SINH, ... and powers

  // The function of an upper- or mixed-case name, or false when the name is none.
  bool FindFunction(std::string_view name, FormulaFunction& function) const;

  // The number test of the validator: an exponent form ([+-]d+[Ee][+-]d+) or a plain form
  // (an optional leading "-", then only number characters and the thousands character).
  bool IsNumber(std::string_view token) const;

  // "ERR", "NULL" or the number with 14 decimals and the formula decimal character.
  std::string Print(const FormulaValue& value) const;
  // Returns true when the text is exact, that is when reading it back gives the number.
  bool PrintNumber(double number, std::string& out) const;

  // Reads a token back: "ERR..." is an error, "NULL..." is NULL (any case); anything else is
  // its leading number (0 when it has none), with no flag.
  FormulaValue Read(std::string_view token) const;
  double ReadNumber(std::string_view token) const;

 private:
  // Exact shortcuts of the printing and reading above for the common short numbers; false
  // when the full conversion is needed.
  bool PrintShortNumber(double number, std::string& out) const;
  bool ReadShortNumber(std::string_view token, double& number) const;
};

// The name of a function as formulas write it.
std::string_view FormulaFunctionName(FormulaFunction function);

// Access to the current snapshot. Cheap when nothing changed since the last call: one atomic
// load of the generation counter.
// The reference stays valid until the next Get() on the same view.
class FormulaTablesView {
 public:
  const FormulaTables& Get();
  // The generation of the snapshot Get() returned last; a new snapshot has a new generation.
  std::uint64_t Generation() const { return generation_; }

 private:
  std::shared_ptr<const FormulaTables> tables_;
  std::uint64_t generation_ = 0;
};

// The current snapshot, kept alive by the returned pointer (for use outside evaluation loops;
// engines hold a FormulaTablesView).
std::shared_ptr<const FormulaTables> CurrentFormulaTables();

// Replaces the snapshot with a changed copy of the current one. Writers are serialised, so
// two changes never lose each other.
void UpdateFormulaTables(const std::function<void(FormulaTables&)>& change);

} // namespace vantrel
