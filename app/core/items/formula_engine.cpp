/*
 * Evaluates a formula given as text by shrinking a token list in place until one value is left.
 * EvaluateText upper-cases and splits the text, checks the tokens and passes them to Evaluate,
 * which puts printed values in place of variables and then folds parentheses from the innermost
 * outwards, function calls included. Intermediate results go back into the list as text and are
 * read again by the next step. Separator, number characters, row references and overflow bound
 * come from process-wide tables, while variables and the working buffers belong to the engine
 * object.
 */
#include "app/core/items/formula_engine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "app/core/items/formula_functions.h"

namespace vantrel {
namespace {

// Characters at which the tokenizer splits. Parentheses and the list separator split too, but are
// tested apart because the separator is configurable.
constexpr std::string_view kOperatorCharacters = "+-*/^<>=";
constexpr std::string_view kArithmeticOperators = "+-/*^";
constexpr std::array<std::string_view, 6> kComparisonOperators = {"=", "<", "<=", ">", ">=", "<>"};
constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

// Binary operators by precedence, highest first; one level associates to the left.
constexpr std::array<std::array<std::string_view, 2>, 7> kOperatorLevels = {
    {{"^", ""}, {"*", "/"}, {"+", "-"}, {"=", ""}, {"<", ">"}, {"<=", ">="}, {"<>", ""}}};

// Changes only a to z, whatever the locale; other bytes stay as they are, so accented letters must
// already match exactly.
void UpperCaseAscii(std::string& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

bool IsListSeparator(std::string_view token, char separator) {
  return token.size() == 1 && token[0] == separator;
}

bool IsComparison(std::string_view token) {
  return std::find(kComparisonOperators.begin(), kComparisonOperators.end(), token) !=
         kComparisonOperators.end();
}

// A value for the operator and unary-minus steps: a number (never the list separator, which
// may double as the thousands character), "NULL" or, where allowed, "ERR".
bool IsNumberToken(std::string_view token, const FormulaTables& tables) {
  return !IsListSeparator(token, tables.characters.list_separator) && tables.IsNumber(token);
}

// Trims the collected text, appends it unless it is blank, and clears the buffer for the next
// token. Blanks inside are kept, so white space alone does not separate tokens: "A B" stays one
// token.
void EmitToken(std::string& current, std::vector<std::string>& tokens) {
  const std::size_t first = current.find_first_not_of(kWhiteSpace);
  if (first != std::string::npos) {
    const std::size_t last = current.find_last_not_of(kWhiteSpace);
    tokens.emplace_back(current, first, last - first + 1);
  }
  current.clear();
}

// Blanks after a double quote are dropped, then every pair of double quotes stands for NULL.
void ReplaceEmptyQuotes(std::string& text) {
  // Two passes are needed because the quotes of a pair may have blanks between them: a quote, two
  // blanks and a quote first shrink to two adjacent quotes, which the second pass turns into NULL.
  if (text.find('"') == std::string::npos) return;
  std::string squeezed;
  squeezed.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    squeezed += text[i];
    if (text[i] == '"') {
      while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
    }
  }
  std::string replaced;
  replaced.reserve(squeezed.size() + 8);
  for (std::size_t i = 0; i < squeezed.size(); ++i) {
    if (squeezed[i] == '"' && i + 1 < squeezed.size() && squeezed[i + 1] == '"') {
      replaced += "NULL";
      ++i;
    } else {
      replaced += squeezed[i];
    }
  }
  text = std::move(replaced);
}

// Errors win over everything else, then comparisons yield 1 or 0, then arithmetic runs. Since NULL
// counts as 0, NULL = 0 gives 1. Comparisons are decided before the missing-value test, so a
// formula can compare an operand with the missing value and still get 1 or 0.
FormulaValue ApplyOperator(std::string_view op, const FormulaValue& left, const FormulaValue& right,
                           double overflow_bound) {
  if (left.error || right.error) return FormulaValue::Error();
  // NULL operands are the number 0.
  const double a = left.null ? 0.0 : left.value;
  const double b = right.null ? 0.0 : right.value;
  if (op == "=") return FormulaValue::Plain(a == b ? 1 : 0);
  if (op == "<") return FormulaValue::Plain(a < b ? 1 : 0);
  if (op == ">") return FormulaValue::Plain(a > b ? 1 : 0);
  if (op == "<=") return FormulaValue::Plain(a <= b ? 1 : 0);
  if (op == ">=") return FormulaValue::Plain(a >= b ? 1 : 0);
  if (op == "<>") return FormulaValue::Plain(a != b ? 1 : 0);
  // Arithmetic on the missing value written as a number would turn it into a plausible
  // number; it stays an error like every other use of the missing value.
  if (a == kMissingValue || b == kMissingValue) return FormulaValue::Error();
  if (op == "+") return ComputedFormulaValue(a + b);
  if (op == "-") return ComputedFormulaValue(a - b);
  if (op == "*") return ComputedFormulaValue(a * b);
  if (op == "/") return b == 0.0 ? FormulaValue::Error() : ComputedFormulaValue(a / b);
  // "^": only positive bases, and only while the power stays within the range of a double.
  if (a <= 0.0 || !(std::abs(std::log(a) * b) < overflow_bound)) return FormulaValue::Error();
  // The test above bounds |b x ln(a)| before pow is called: 10^308 gives about 709.2 and passes a
  // bound of 709.78, 10^309 gives about 711.5 and is an error. Very small powers such as 10^-309
  // fail in the same way, and the negated comparison also rejects NaN.
  return ComputedFormulaValue(std::pow(a, b));
}

} // namespace

// --- Process-wide tables --------------------------------------------------------------------

void CFormulaEngine::RegisterFunctions(const FormulaCharacters& characters) {
  UpdateFormulaTables([&](FormulaTables& tables) {
    tables.functions_registered = true;
    tables.characters = characters;
    // The natural logarithm of the largest double, about 709.78; ApplyOperator compares the
    // logarithm of a power with it.
    tables.overflow_bound = std::log(std::numeric_limits<double>::max());
  });
  // The update above stores the characters only; this call also builds the digit lists that
  // contain the decimal characters.
  SetNumberCharacters(characters.decimal, characters.output_decimal, characters.output_thousands);
}

void CFormulaEngine::SetNumberCharacters(char locale_decimal, char output_decimal, char output_thousands) {
  UpdateFormulaTables([&](FormulaTables& tables) {
    tables.number_characters = std::string("0123456789") + locale_decimal;
    tables.output_number_characters = std::string("0123456789") + output_decimal;
    tables.characters.decimal = locale_decimal;
    tables.characters.output_decimal = output_decimal;
    tables.characters.output_thousands = output_thousands;
  });
}

void CFormulaEngine::SetFormulaThousandsCharacter(char thousands) {
  UpdateFormulaTables([&](FormulaTables& tables) { tables.characters.thousands = thousands; });
}

void CFormulaEngine::SetRowReferences(std::set<std::string> references) {
  UpdateFormulaTables([&](FormulaTables& tables) {
    // Replaces the whole set. The transparent comparator lets ValidateWith look up a string_view
    // without building a string. Lookups are exact and EvaluateText upper-cases its tokens, so
    // references have to be stored in upper case.
    tables.row_references = std::set<std::string, std::less<>>(references.begin(), references.end());
  });
}

FormulaCharacters CFormulaEngine::Characters() { return CurrentFormulaTables()->characters; }

bool CFormulaEngine::IsNumber(std::string_view token) { return CurrentFormulaTables()->IsNumber(token); }

bool CFormulaEngine::IsFunctionName(std::string_view name) {
  FormulaFunction function;
  return CurrentFormulaTables()->FindFunction(name, function);
}

// --- Variables ------------------------------------------------------------------------------

void CFormulaEngine::SetVariable(std::string_view name, const FormulaValue& value, int lag) {
  std::string key(name);
  UpperCaseAscii(key);
  if (lag != 0) {
    key += '[';
    key += std::to_string(lag);
    key += ']';
  }
  variables_.insert_or_assign(std::move(key), value);
}

FormulaValue CFormulaEngine::GetVariable(std::string_view key) const {
  const auto found = variables_.find(key);
  // An unknown key reads as 0, not as an error. Keys are matched exactly, so the caller passes the
  // upper-case form including any lag suffix.
  if (found == variables_.end()) return FormulaValue::Plain(0.0);
  FormulaValue value = found->second;
  // The null flag stays set; only the number behind it becomes 0, so the caller can still tell
  // NULL from a real 0.
  if (!value.error && value.null) value.value = 0.0;
  return value;
}

// --- Tokens ---------------------------------------------------------------------------------

bool CFormulaEngine::Tokenize(std::string_view text, std::vector<std::string>& tokens, bool operands_only) {
  TokenizeWith(text, CurrentFormulaTables()->characters.list_separator, tokens, operands_only);
  return true;
}

void CFormulaEngine::TokenizeWith(std::string_view text, char list_separator,
                                  std::vector<std::string>& tokens, bool operands_only) {
  tokens.clear();
  std::string current;
  bool in_reference = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (in_reference) {
      // Inside {...} or [...] everything belongs to the token; "}" ends it unless a lag
      // follows, any other character ends it when "]" follows ("]" is then ordinary).
      current += c;
      // In {A}[-1] the brace is followed by a bracket, so the token goes on and the minus is not
      // taken for an operator. The 1 stands before the closing bracket and ends the reference
      // state; the bracket itself is then appended as an ordinary character, and the next operator
      // closes the token.
      if (c == '}' ? next != '[' : next == ']') in_reference = false;
      continue;
    }
    if (c == '{' || c == '[') {
      current += c;
      in_reference = true;
      continue;
    }
    if (kOperatorCharacters.find(c) == std::string_view::npos && c != '(' && c != ')' &&
        c != list_separator) {
      current += c;
      continue;
    }
    EmitToken(current, tokens);
    std::string op(1, c);
    // The second character is consumed here, otherwise <= would reach the validation as two
    // comparisons that each expect an operand.
    if ((c == '<' && (next == '=' || next == '>')) || (c == '>' && next == '=')) {
      op += next;
      ++i;
    }
    if (!operands_only) tokens.push_back(std::move(op));
  }
  // The last operand has no operator behind it that would flush it.
  EmitToken(current, tokens);
}

bool CFormulaEngine::Validate(const std::vector<std::string>& tokens) const {
  return ValidateWith(tokens, tables_.Get());
}

// Checks form only, in one pass over tokens without the leading equals sign. Operators and
// separators raise the number of expected operands, and operands and function names lower it, but
// never below 0. MAX(1,,2) ends with one operand still expected and fails; MAX(1,2) ends at 0 and
// passes.
bool CFormulaEngine::ValidateWith(const std::vector<std::string>& tokens, const FormulaTables& tables) const {
  int depth = 0;
  int brackets = 0;
  int pending = 0; // operands still expected after operators and separators
  int operands = 0;
  auto is_operand = [&](const std::string& token) {
    if (tables.IsNumber(token) || token == "NULL" || token == "ERR") return true;
    if (tables.row_references.contains(token)) return true;
    // A lagged reference is accepted when its plain name is a known row, so {A}[-1] passes if {A}
    // is registered. This does not mean that a value exists: a token without a variable keeps its
    // name during evaluation.
    const std::string_view before_lag = std::string_view(token).substr(0, token.find('['));
    return tables.row_references.contains(before_lag) || variables_.contains(token);
  };
  for (const std::string& token : tokens) {
    FormulaFunction function;
    if (IsListSeparator(token, tables.characters.list_separator)) {
      ++pending;
    } else if (token == "-") {
      // unary or binary: decided during evaluation
    } else if (is_operand(token)) {
      pending = std::max(0, pending - 1);
      ++operands;
    } else if (tables.FindFunction(token, function)) {
      pending = std::max(0, pending - 1);
      // These two can make up a formula without arguments, so the name itself counts as an
      // operand; for other functions the arguments have to supply one.
      if (function == FormulaFunction::kPi || function == FormulaFunction::kRand) ++operands;
    } else if ((!token.empty() && token.size() <= 2 &&
                kArithmeticOperators.find(token) != std::string_view::npos) ||
               IsComparison(token)) {
      // A formula cannot start with a binary operator: *2 is rejected here, while -2 passes
      // because the minus is handled above.
      if (operands == 0) return false;
      ++pending;
    } else if (token == "(" || token == ")") {
      depth += token == "(" ? 1 : -1;
    } else if (token == "[" || token == "]") {
      brackets += token == "[" ? 1 : -1;
    } else {
      return false;
    }
    // Tested after each token, so a closing parenthesis ahead of its opening one fails even when
    // the totals balance.
    if (depth < 0 || brackets < 0) return false;
  }
  return depth == 0 && brackets == 0 && pending == 0 && operands > 0;
}

// --- Evaluation -----------------------------------------------------------------------------

FormulaValue CFormulaEngine::EvaluateText(std::string_view text) {
  const FormulaTables& tables = tables_.Get();
  text_.assign(text);
  UpperCaseAscii(text_);
  ReplaceEmptyQuotes(text_);
  TokenizeWith(text_, tables.characters.list_separator, scanned_, false);
  if (scanned_.empty() || scanned_.front() != "=") return FormulaValue::Error();
  // The leading equals sign only marks a formula. Left in place, it would count as a comparison
  // without a left operand and be rejected.
  scanned_.erase(scanned_.begin());
  if (!ValidateWith(scanned_, tables)) return FormulaValue::Error();
  return Evaluate(scanned_, tables);
}

void CFormulaEngine::SubstituteVariables(const FormulaTables& tables) {
  if (variables_.empty()) return;
  for (std::string& token : tokens_) {
    if (variables_.contains(token)) token = tables.Print(GetVariable(token));
  }
}

// Works on a copy wrapped in an extra pair of parentheses, so the top level is folded like any
// other group. Each round removes one pair, which ends the loop. For 2*(3+4) the first round
// leaves 2*7 in the outer pair, and the second leaves 14.
FormulaValue CFormulaEngine::Evaluate(const std::vector<std::string>& tokens, const FormulaTables& tables) {
  tokens_.clear();
  tokens_.reserve(tokens.size() + 2);
  tokens_.emplace_back("(");
  tokens_.insert(tokens_.end(), tokens.begin(), tokens.end());
  tokens_.emplace_back(")");
  SubstituteVariables(tables);

  for (;;) {
    // The innermost group: the last "(" at the greatest depth, and its ")".
    std::size_t open = std::string::npos;
    int depth = 0;
    int deepest = 0;
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
      if (tokens_[i] == "(") {
        if (++depth >= deepest) {
          deepest = depth;
          open = i;
        }
      } else if (tokens_[i] == ")") {
        --depth;
      }
    }
    if (open == std::string::npos) break;
    // Nothing deeper lies behind this opening parenthesis, so the next closing one belongs to it.
    std::size_t close = open + 1;
    while (close < tokens_.size() && tokens_[close] != ")") ++close;
    if (close == tokens_.size()) return FormulaValue::Error();

    // The signs are folded first because ApplyOperators needs a value on both sides of an
    // operator: 2^-1 becomes 2 ^ (-1) = 0.5. Both calls shorten the list and move close along with
    // it.
    FoldUnaryMinus(open, close, tables);
    ApplyOperators(open, close, tables);
    FormulaFunction function;
    if (open > 0 && tables.FindFunction(tokens_[open - 1], function)) {
      const FormulaValue result = EvaluateCall(open - 1, close, function, tables);
      // The result takes the place of the function name and the arguments are erased, leaving an
      // empty pair of parentheses behind it that the common code below removes.
      tokens_[open - 1] = tables.Print(result);
      tokens_.erase(tokens_.begin() + static_cast<std::ptrdiff_t>(open) + 1,
                    tokens_.begin() + static_cast<std::ptrdiff_t>(close));
      close = open + 1;
    }
    // The closing parenthesis goes first; erasing the opening one first would shift its index.
    tokens_.erase(tokens_.begin() + static_cast<std::ptrdiff_t>(close));
    tokens_.erase(tokens_.begin() + static_cast<std::ptrdiff_t>(open));
  }
  // Whatever could not be folded, such as a trailing minus or an operator beside an unresolved
  // name, leaves more than one token and ends as an error.
  if (tokens_.size() != 1) return FormulaValue::Error();
  FormulaValue result = tables.Read(tokens_.front());
  // A number too large for a double is no result a planner can use.
  if (!result.error && !result.null && !std::isfinite(result.value)) return FormulaValue::Error();
  return result;
}

void CFormulaEngine::FoldUnaryMinus(std::size_t open, std::size_t& close, const FormulaTables& tables) {
  for (std::size_t i = open + 1; i + 2 <= close; ++i) {
    if (tokens_[i] != "-") continue;
    const std::string& before = tokens_[i - 1];
    const std::string& after = tokens_[i + 1];
    const bool after_is_value = IsNumberToken(after, tables) || after == "NULL";
    const bool before_is_value = IsNumberToken(before, tables) || before == "NULL";
    // A minus after a value is a subtraction and is left to ApplyOperators. In 2--3 the first
    // minus is skipped and the second folded, leaving 2 - (-3) = 5.
    if (before_is_value || !after_is_value) continue;
    const double number = after == "NULL" ? 0.0 : tables.ReadNumber(after);
    tokens_.erase(tokens_.begin() + static_cast<std::ptrdiff_t>(i));
    --close;
    // After the erase, index i holds the number itself. The references taken above no longer point
    // to the same tokens, which is why the value was read beforehand.
    tables.PrintNumber(-number, tokens_[i]);
  }
}

void CFormulaEngine::ApplyOperators(std::size_t open, std::size_t& close, const FormulaTables& tables) {
  auto is_operand = [&](const std::string& token) {
    return IsNumberToken(token, tables) || token == "NULL" || token == "ERR";
  };
  // One left-to-right pass per precedence level, so 2^3^2 is (2^3)^2 = 64. Equality ranks above
  // less-than: 1<2=2 first turns 2=2 into 1, and then 1<1 gives 0.
  for (const auto& level : kOperatorLevels) {
    for (std::size_t i = open + 1; i < close; ++i) {
      const std::string_view token = tokens_[i];
      if (token != level[0] && (level[1].empty() || token != level[1])) continue;
      // List separators are not operands, so each argument of a call is folded on its own:
      // MAX(1+2,3) becomes MAX(3,3).
      if (!is_operand(tokens_[i - 1]) || !is_operand(tokens_[i + 1])) continue;
      const FormulaValue result = ApplyOperator(token, tables.Read(tokens_[i - 1]),
                                                tables.Read(tokens_[i + 1]), tables.overflow_bound);
      tokens_[i - 1] = tables.Print(result);
      tokens_.erase(tokens_.begin() + static_cast<std::ptrdiff_t>(i),
                    tokens_.begin() + static_cast<std::ptrdiff_t>(i) + 2);
      close -= 2;
      --i; // the next operator of this level may follow the result directly
    }
  }
}

FormulaValue CFormulaEngine::EvaluateCall(std::size_t name_index, std::size_t close_index,
                                          FormulaFunction function, const FormulaTables& tables) {
  const bool whole = ParseArguments(name_index, close_index, arguments_, tables);
  FormulaCall call;
  // The first argument is read straight from the token after the opening parenthesis, even if the
  // list is malformed. The second and third are taken only from a list that parsed completely and
  // are NULL otherwise.
  call.a1 = tables.Read(tokens_[name_index + 2]);
  call.a2 = whole && arguments_.size() > 1 ? arguments_[1] : FormulaValue::Null();
  call.a3 = whole && arguments_.size() > 2 ? arguments_[2] : FormulaValue::Null();
  call.arguments = arguments_;
  call.periods_per_year = periods_per_year_;
  call.current_period = current_period_;
  call.overflow_bound = tables.overflow_bound;
  return EvaluateFormulaFunction(function, call);
}

// Expects values and separators in turn between the parentheses, after operators and signs have
// been folded. On failure the values read so far remain in the output. MAX(1,) fails because a
// value is still expected at the end.
bool CFormulaEngine::ParseArguments(std::size_t name_index, std::size_t close_index,
                                    std::vector<FormulaValue>& arguments, const FormulaTables& tables) const {
  arguments.clear();
  FormulaFunction function;
  if (close_index >= tokens_.size() || name_index + 1 >= close_index) return false;
  if (!tables.FindFunction(tokens_[name_index], function) || tokens_[name_index + 1] != "(" ||
      tokens_[close_index] != ")") {
    return false;
  }
  const char separator = tables.characters.list_separator;
  bool expect_value = true;
  for (std::size_t i = name_index + 2; i < close_index; ++i) {
    const std::string& token = tokens_[i];
    if (expect_value) {
      const bool is_value =
          IsNumberToken(token, tables) || EqualsNoCase(token, "NULL") || EqualsNoCase(token, "ERR");
      if (!is_value) return false;
      arguments.push_back(tables.Read(token));
    } else if (!IsListSeparator(token, separator)) {
      return false;
    }
    expect_value = !expect_value;
  }
  // An empty list, or a list that ends with a value.
  return arguments.empty() ? close_index == name_index + 2 : !expect_value;
}

// --- Reference helpers ----------------------------------------------------------------------

int ParseLaggedReference(std::string_view token, std::string_view name) {
  constexpr int kNoLag = -9999;
  const std::size_t length = name.size();
  if (token.size() < length) return kNoLag;
  if (EqualsNoCase(token, name)) return 0;
  if (!EqualsNoCase(token.substr(0, length), name) || token.size() < length + 3 || token[length] != '[' ||
      token.back() != ']') {
    return kNoLag;
  }
  const std::string_view digits = token.substr(length + 1, token.size() - length - 2);
  int lag = 0;
  // A failed or overflowing conversion leaves the lag at 0, and trailing characters are not
  // consumed. The comparison with the rebuilt spelling below catches both: [1x] reads as 1 but
  // differs from [1].
  std::from_chars(digits.data(), digits.data() + digits.size(), lag);
  // Only the canonical spelling counts: "[-1]", not "[ -1]", "[+1]" or "[-01]".
  std::string canonical(name);
  canonical += '[';
  canonical += std::to_string(lag);
  canonical += ']';
  return EqualsNoCase(canonical, token) ? lag : kNoLag;
}

std::set<int> CollectReferenceOffsets(const std::set<std::string>& references) {
  // The current period is included even when there are no references. Each reference is split at
  // its own bracket, so lags of different rows end up in one set.
  std::set<int> lags = {0};
  for (const std::string& reference : references) {
    const std::string_view name = std::string_view(reference).substr(0, reference.find('['));
    const int lag = ParseLaggedReference(reference, name);
    if (lag != -9999) lags.insert(lag);
  }
  return lags;
}

void CollectFormulaReferences(const std::vector<std::string>& formulas, std::set<std::string>& references,
                              std::set<std::string>& names) {
  std::vector<std::string> operands;
  for (const std::string& formula : formulas) {
    // Only operators, parentheses and separators are left out, so numbers and function names are
    // collected as well. Both sets are added to, not cleared.
    CFormulaEngine::Tokenize(formula, operands, true);
    for (std::string& operand : operands) {
      UpperCaseAscii(operand);
      // The name has to be copied before the operand is moved into the other set.
      names.insert(operand.substr(0, operand.find('[')));
      references.insert(std::move(operand));
    }
  }
}

} // namespace vantrel
