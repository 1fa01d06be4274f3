#pragma once

// CFormulaEngine evaluates spreadsheet-like formulas such as
//   =IF({SALES}[-1]>0, {SALES}/{SALES}[-1], NULL)
// for one period at a time. The owner stores the values of the referenced rows (and of each
// lag the formula uses) as variables, sets the calendar, and evaluates the text.
//
// The evaluator is text-based: every intermediate result is written back into the token list
// as "ERR", "NULL" or the number with 14 decimals, and read back by later steps, so results
// are rounded to 14 decimals at every step exactly as users have always seen them.
//
// Evaluation takes time in proportion to the length of the formula. Parentheses may nest
// kMaxFormulaNesting levels deep; a deeper formula is invalid and evaluates to ERR.
//
// Threads: an engine is used by one thread at a time; any number of engines may evaluate on
// different threads at once. The process-wide tables (characters, functions, row references)
// are changed through the static setters below and are picked up at the next evaluation.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/formulas/formula_tables.h"
#include "app/core/values/formula_value.h"

namespace vantrel {

class CFormulaEngine {
 public:
  static constexpr std::size_t kMaxFormulaNesting = 100;

  CFormulaEngine() = default;
  CFormulaEngine(const CFormulaEngine&) = default;
  CFormulaEngine& operator=(const CFormulaEngine&) = default;
  CFormulaEngine(CFormulaEngine&&) = default;
  CFormulaEngine& operator=(CFormulaEngine&&) = default;
  virtual ~CFormulaEngine() = default;

  // --- Process-wide tables ---------------------------------------------------------------
  // Fills the function table and sets every character; called at start-up with the user's
  // locale characters and the output characters of the settings.
  static void RegisterFunctions(const FormulaCharacters& characters);
  // Rebuilds the number characters from the locale decimal character and stores the output
  // characters; the list separator and the formula thousands character are kept.
  static void SetNumberCharacters(char localeDecimal, char outputDecimal, char outputThousands);
  // The thousands character accepted inside formula numbers (settings or project value).
  static void SetFormulaThousandsCharacter(char thousands);
  // The "{NAME}" texts of every row type of the project, accepted by the validator.
  static void SetRowReferences(std::set<std::string> references);
  static FormulaCharacters Characters();
  // The number test of the validator, with the current characters.
  static bool IsNumber(std::string_view token);
  // Whether the name is one of the 46 functions (any case); false before registration.
  static bool IsFunctionName(std::string_view name);

  // --- Variables and calendar ------------------------------------------------------------
  // Stores a value under the upper-cased name; a non-zero lag stores it under "NAME[lag]".
  void SetVariable(std::string_view name, const FormulaValue& value, int lag = 0);
  // The value under the exact key: 0 with no flag when absent; NULL reads as 0 with the
  // null flag.
  FormulaValue GetVariable(std::string_view key) const;
  const std::map<std::string, FormulaValue, std::less<>>& Variables() const { return variables_; }
  void ClearVariables() {
    variables_.clear();
    ++namesVersion_;
  }

  int PeriodsPerYear() const { return periodsPerYear_; }
  void SetPeriodsPerYear(int periodsPerYear) { periodsPerYear_ = periodsPerYear; }
  // The period being evaluated, counted from 1 (year x periods per year + period).
  int CurrentPeriod() const { return currentPeriod_; }
  void SetCurrentPeriod(int period) { currentPeriod_ = period; }

  // --- Evaluation -------------------------------------------------------------------------
  // Splits a formula text into tokens; with operandsOnly, operators, parentheses and list
  // separators are dropped. Always returns true.
  static bool Tokenize(std::string_view text, std::vector<std::string>& tokens, bool operandsOnly);
  // Checks a token list (without the leading "=").
  bool Validate(const std::vector<std::string>& tokens) const;
  // Evaluates one formula ("=..."); every failure gives a result with the error flag set.
  FormulaValue EvaluateText(std::string_view text);

  // The formula text of the last evaluation, upper-cased, and its token list.
  const std::string& Text() const { return text_; }
  const std::vector<std::string>& Tokens() const { return tokens_; }

 protected:
  // Reduces a validated token list (called by EvaluateText).
  FormulaValue Evaluate(const std::vector<std::string>& tokens, const FormulaTables& tables);
  // Reads the arguments of a reduced call: the function name at nameIndex, its ")" at
  // closeIndex. False when the list breaks the value/separator alternation; the arguments
  // read up to the break are kept.
  bool ParseArguments(std::size_t nameIndex, std::size_t closeIndex, std::vector<FormulaValue>& arguments,
                      const FormulaTables& tables) const;

 private:
  bool ValidateWith(const std::vector<std::string>& tokens, const FormulaTables& tables) const;
  static void TokenizeWith(std::string_view text, char listSeparator, std::vector<std::string>& tokens,
                           bool operandsOnly);
  void Parse(std::string_view text, const FormulaTables& tables);
  void SubstituteVariables(bool knownNames, const FormulaTables& tables);
  void StoreNumber(std::size_t index, double number, const FormulaTables& tables);
  void StoreValue(std::size_t index, const FormulaValue& value, const FormulaTables& tables);
  void PushToken(std::string token, double number);
  void MoveToken(std::size_t from, std::size_t to);
  void TruncateTokens(std::size_t size);
  bool IsNumberAt(std::size_t index, const FormulaTables& tables) const;
  double NumberAt(std::size_t index, const FormulaTables& tables) const;
  FormulaValue ValueAt(std::size_t index, const FormulaTables& tables) const;
  // A "(" read but not yet closed: its place in tokens_ and, for a call, the function.
  struct OpenGroup {
    std::size_t open = 0;
    std::optional<FormulaFunction> function;
  };
  void ReduceGroup(const OpenGroup& group, const FormulaTables& tables);
  void FoldUnaryMinus(std::size_t first, const FormulaTables& tables);
  void ApplyOperators(std::size_t first, const FormulaTables& tables);
  FormulaValue EvaluateCall(std::size_t nameIndex, std::size_t closeIndex, FormulaFunction function,
                            const FormulaTables& tables);

  std::map<std::string, FormulaValue, std::less<>> variables_;
  std::vector<std::string> tokens_;
  std::string text_;
  int periodsPerYear_ = 0;
  int currentPeriod_ = 0;

  // Working state, reused between evaluations to avoid allocations.
  static constexpr double kUnknownNumber = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> numbers_;    // per token: the number its text reads back as, or unknown
  std::vector<std::string> input_; // the substituted list while it is being reduced
  std::vector<double> inputNumbers_;
  std::vector<OpenGroup> groups_;

  // The last text parsed, reused while the text, the tables and the variable names stay.
  struct ParsedText {
    bool filled = false;
    bool valid = false;
    std::string source;
    std::vector<bool> names; // per token of scanned_: it is the name of a variable
    std::uint64_t generation = 0;
    std::uint64_t namesVersion = 0;
  };
  ParsedText parse_;
  std::uint64_t namesVersion_ = 0; // changes whenever a variable name is added or removed
  std::vector<std::string> scanned_;
  std::vector<FormulaValue> arguments_;
  mutable FormulaTablesView tables_;
};

// 0 when the token is the name (any case), n when it is the name followed by "[n]" written
// canonically (no blank, no plus sign, no leading zero); otherwise -9999.
int ParseLaggedReference(std::string_view token, std::string_view name);

// The lags used by a set of references: always 0, plus n of every "NAME[n]".
std::set<int> CollectReferenceOffsets(const std::set<std::string>& references);

// Adds every operand of every formula, upper-cased, to the references and its part before
// "[" to the names. Numbers and function names land there too; owners ignore non-rows.
void CollectFormulaReferences(const std::vector<std::string>& formulas, std::set<std::string>& references,
                              std::set<std::string>& names);

} // namespace vantrel
