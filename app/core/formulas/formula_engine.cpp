#include "app/core/formulas/formula_engine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "app/core/formulas/formula_functions.h"

namespace vantrel {
namespace {

constexpr std::string_view kArithmeticOperators = "+-/*^";
constexpr std::array<std::string_view, 6> kComparisonOperators = {"=", "<", "<=", ">", ">=", "<>"};

// Binary operators by precedence, highest first; one level associates to the left.
constexpr std::array<std::array<std::string_view, 2>, 7> kOperatorLevels = {
    {{"^", ""}, {"*", "/"}, {"+", "-"}, {"=", ""}, {"<", ">"}, {"<=", ">="}, {"<>", ""}}};

void UpperCaseAscii(std::string& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// Operators, parentheses and the list separator end a token.
bool EndsToken(char c, char listSeparator) {
  switch (c) {
    case '+':
    case '-':
    case '*':
    case '/':
    case '^':
    case '<':
    case '>':
    case '=':
    case '(':
    case ')':
      return true;
    default:
      return c == listSeparator;
  }
}

// The bit of the operator's precedence level (bit 0 for "^" ... bit 6 for "<>"), or 0.
unsigned OperatorLevelMask(std::string_view token) {
  for (std::size_t level = 0; level < kOperatorLevels.size(); ++level) {
    if (token == kOperatorLevels[level][0] ||
        (!kOperatorLevels[level][1].empty() && token == kOperatorLevels[level][1])) {
      return 1u << level;
    }
  }
  return 0;
}

// The token is exactly this one character.
bool Is(std::string_view token, char c) { return token.size() == 1 && token[0] == c; }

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
  return !IsListSeparator(token, tables.characters.listSeparator) && tables.IsNumber(token);
}

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

void EmitToken(std::string& current, std::vector<std::string>& tokens) {
  std::size_t first = 0;
  std::size_t last = current.size();
  while (first < last && IsWhiteSpace(current[first])) ++first;
  while (last > first && IsWhiteSpace(current[last - 1])) --last;
  if (first < last) tokens.emplace_back(current, first, last - first);
  current.clear();
}

// Blanks after a double quote are dropped, then every pair of double quotes stands for NULL.
void ReplaceEmptyQuotes(std::string& text) {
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

FormulaValue ApplyOperator(std::string_view op, const FormulaValue& left, const FormulaValue& right,
                           double overflowBound) {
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
  if (a <= 0.0 || !(std::abs(std::log(a) * b) < overflowBound)) return FormulaValue::Error();
  return ComputedFormulaValue(std::pow(a, b));
}

} // namespace

// --- Process-wide tables --------------------------------------------------------------------

void CFormulaEngine::RegisterFunctions(const FormulaCharacters& characters) {
  UpdateFormulaTables([&](FormulaTables& tables) {
    tables.functionsRegistered = true;
    tables.characters = characters;
    tables.overflowBound = std::log(std::numeric_limits<double>::max());
  });
  SetNumberCharacters(characters.decimal, characters.outputDecimal, characters.outputThousands);
}

void CFormulaEngine::SetNumberCharacters(char localeDecimal, char outputDecimal, char outputThousands) {
  // Options that never had the locale's decimal character (0) keep the point: a NUL would end
  // every line text and number written with it.
  if (localeDecimal == '\0') localeDecimal = '.';
  UpdateFormulaTables([&](FormulaTables& tables) {
    tables.numberCharacters = std::string("0123456789") + localeDecimal;
    tables.outputNumberCharacters = std::string("0123456789") + outputDecimal;
    tables.characters.decimal = localeDecimal;
    tables.characters.outputDecimal = outputDecimal;
    tables.characters.outputThousands = outputThousands;
  });
}

void CFormulaEngine::SetFormulaThousandsCharacter(char thousands) {
  UpdateFormulaTables([&](FormulaTables& tables) { tables.characters.thousands = thousands; });
}

void CFormulaEngine::SetRowReferences(std::set<std::string> references) {
  UpdateFormulaTables([&](FormulaTables& tables) {
    tables.rowReferences = std::set<std::string, std::less<>>(references.begin(), references.end());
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
  if (variables_.insert_or_assign(std::move(key), value).second) ++namesVersion_;
}

FormulaValue CFormulaEngine::GetVariable(std::string_view key) const {
  const auto found = variables_.find(key);
  if (found == variables_.end()) return FormulaValue::Plain(0.0);
  FormulaValue value = found->second;
  if (!value.error && value.null) value.value = 0.0;
  return value;
}

// --- Tokens ---------------------------------------------------------------------------------

bool CFormulaEngine::Tokenize(std::string_view text, std::vector<std::string>& tokens, bool operandsOnly) {
  TokenizeWith(text, CurrentFormulaTables()->characters.listSeparator, tokens, operandsOnly);
  return true;
}

void CFormulaEngine::TokenizeWith(std::string_view text, char listSeparator, std::vector<std::string>& tokens,
                                  bool operandsOnly) {
  tokens.clear();
  std::string current;
  bool inReference = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (inReference) {
      // Inside {...} or [...] everything belongs to the token; "}" ends it unless a lag
      // follows, any other character ends it when "]" follows ("]" is then ordinary).
      current += c;
      if (c == '}' ? next != '[' : next == ']') inReference = false;
      continue;
    }
    if (c == '{' || c == '[') {
      current += c;
      inReference = true;
      continue;
    }
    if (!EndsToken(c, listSeparator)) {
      current += c;
      continue;
    }
    EmitToken(current, tokens);
    std::string op(1, c);
    if ((c == '<' && (next == '=' || next == '>')) || (c == '>' && next == '=')) {
      op += next;
      ++i;
    }
    if (!operandsOnly) tokens.push_back(std::move(op));
  }
  EmitToken(current, tokens);
}

bool CFormulaEngine::Validate(const std::vector<std::string>& tokens) const {
  return ValidateWith(tokens, tables_.Get());
}

bool CFormulaEngine::ValidateWith(const std::vector<std::string>& tokens, const FormulaTables& tables) const {
  int depth = 0;
  int brackets = 0;
  int pending = 0; // operands still expected after operators and separators
  int operands = 0;
  auto isOperand = [&](const std::string& token) {
    if (tables.IsNumber(token) || token == "NULL" || token == "ERR" || variables_.contains(token))
      return true;
    if (tables.rowReferences.empty()) return false;
    const std::string_view beforeLag = std::string_view(token).substr(0, token.find('['));
    return tables.rowReferences.contains(token) || tables.rowReferences.contains(beforeLag);
  };
  for (const std::string& token : tokens) {
    FormulaFunction function;
    if (IsListSeparator(token, tables.characters.listSeparator)) {
      ++pending;
    } else if (Is(token, '-')) {
      // unary or binary: decided during evaluation
    } else if (isOperand(token)) {
      pending = std::max(0, pending - 1);
      ++operands;
    } else if (tables.FindFunction(token, function)) {
      pending = std::max(0, pending - 1);
      if (function == FormulaFunction::kPi || function == FormulaFunction::kRand) ++operands;
    } else if ((!token.empty() && token.size() <= 2 &&
                kArithmeticOperators.find(token) != std::string_view::npos) ||
               IsComparison(token)) {
      if (operands == 0) return false;
      ++pending;
    } else if (Is(token, '(') || Is(token, ')')) {
      depth += Is(token, '(') ? 1 : -1;
      // Deeper nesting is no formula a planner writes; refusing it bounds the work.
      if (depth > static_cast<int>(kMaxFormulaNesting)) return false;
    } else if (token == "[" || token == "]") {
      brackets += token == "[" ? 1 : -1;
    } else {
      return false;
    }
    if (depth < 0 || brackets < 0) return false;
  }
  return depth == 0 && brackets == 0 && pending == 0 && operands > 0;
}

// --- Evaluation -----------------------------------------------------------------------------

FormulaValue CFormulaEngine::EvaluateText(std::string_view text) {
  const FormulaTables& tables = tables_.Get();
  // Owners evaluate one text for many periods with new values under the same names: the
  // tokens and their validation depend only on the text, the tables and the variable names,
  // so they are reused while none of these changed.
  const bool cached = parse_.filled && parse_.generation == tables_.Generation() &&
                      parse_.namesVersion == namesVersion_ && parse_.source == text;
  if (!cached) Parse(text, tables);
  if (!parse_.valid) return FormulaValue::Error();
  return Evaluate(scanned_, tables);
}

void CFormulaEngine::Parse(std::string_view text, const FormulaTables& tables) {
  text_.assign(text);
  UpperCaseAscii(text_);
  ReplaceEmptyQuotes(text_);
  TokenizeWith(text_, tables.characters.listSeparator, scanned_, false);
  parse_.valid = !scanned_.empty() && scanned_.front() == "=";
  if (parse_.valid) {
    scanned_.erase(scanned_.begin());
    parse_.valid = ValidateWith(scanned_, tables);
  }
  parse_.names.assign(scanned_.size(), false);
  for (std::size_t i = 0; i < scanned_.size(); ++i) parse_.names[i] = variables_.contains(scanned_[i]);
  parse_.source.assign(text);
  parse_.generation = tables_.Generation();
  parse_.namesVersion = namesVersion_;
  parse_.filled = true;
}

void CFormulaEngine::SubstituteVariables(bool knownNames, const FormulaTables& tables) {
  if (variables_.empty()) return;
  for (std::size_t i = 0; i < tokens_.size(); ++i) {
    const std::string& token = tokens_[i];
    if (token.size() == 1 && EndsToken(token[0], tables.characters.listSeparator)) continue;
    // The parsed text knows which of its tokens name variables (tokens_ has one "(" more).
    if (knownNames && (i == 0 || i > parse_.names.size() || !parse_.names[i - 1])) continue;
    const auto found = variables_.find(token);
    if (found == variables_.end()) continue;
    // The printed form of GetVariable: ERR, NULL or the number.
    const FormulaValue& value = found->second;
    if (value.error) {
      tokens_[i] = "ERR";
    } else if (value.null) {
      tokens_[i] = "NULL";
    } else {
      StoreNumber(i, value.value, tables);
    }
  }
}

// --- The token list with the numbers its texts stand for -------------------------------------
// Every number written into the token list is kept next to its text as the value that
// reading the text back gives, so later steps need not read the text again.

void CFormulaEngine::StoreNumber(std::size_t index, double number, const FormulaTables& tables) {
  const bool exact = tables.PrintNumber(number, tokens_[index]);
  const double readBack = exact ? number : tables.ReadNumber(tokens_[index]);
  numbers_[index] = std::isfinite(readBack) ? readBack : kUnknownNumber;
}

void CFormulaEngine::StoreValue(std::size_t index, const FormulaValue& value, const FormulaTables& tables) {
  if (value.error || value.null) {
    tokens_[index] = value.error ? "ERR" : "NULL";
    numbers_[index] = kUnknownNumber;
  } else {
    StoreNumber(index, value.value, tables);
  }
}

void CFormulaEngine::PushToken(std::string token, double number) {
  tokens_.push_back(std::move(token));
  numbers_.push_back(number);
}

void CFormulaEngine::MoveToken(std::size_t from, std::size_t to) {
  if (from == to) return;
  tokens_[to] = std::move(tokens_[from]);
  numbers_[to] = numbers_[from];
}

void CFormulaEngine::TruncateTokens(std::size_t size) {
  tokens_.resize(size);
  numbers_.resize(size);
}

bool CFormulaEngine::IsNumberAt(std::size_t index, const FormulaTables& tables) const {
  return !std::isnan(numbers_[index]) || IsNumberToken(tokens_[index], tables);
}

double CFormulaEngine::NumberAt(std::size_t index, const FormulaTables& tables) const {
  return !std::isnan(numbers_[index]) ? numbers_[index] : tables.ReadNumber(tokens_[index]);
}

FormulaValue CFormulaEngine::ValueAt(std::size_t index, const FormulaTables& tables) const {
  return !std::isnan(numbers_[index]) ? FormulaValue::Plain(numbers_[index]) : tables.Read(tokens_[index]);
}

// The groups are reduced innermost first. The list is read once from left to right into
// tokens_, which works as a stack: at a ")" the tokens of its group are the last ones on
// it, with every group inside already reduced, so each group is reduced where it lies and
// only its own tokens are visited. Groups side by side do not affect one another: whether
// a group is a call depends only on the token written before its "(", which is kept aside
// when the "(" is read.
FormulaValue CFormulaEngine::Evaluate(const std::vector<std::string>& tokens, const FormulaTables& tables) {
  tokens_.clear();
  tokens_.reserve(tokens.size() + 2);
  tokens_.emplace_back("(");
  tokens_.insert(tokens_.end(), tokens.begin(), tokens.end());
  tokens_.emplace_back(")");
  numbers_.assign(tokens_.size(), kUnknownNumber);
  SubstituteVariables(&tokens == &scanned_ && parse_.filled, tables);

  std::swap(input_, tokens_);
  std::swap(inputNumbers_, numbers_);
  tokens_.clear();
  numbers_.clear();
  groups_.clear();
  std::optional<FormulaFunction> call; // the function named by the token before a "("
  for (std::size_t i = 0; i < input_.size(); ++i) {
    if (Is(input_[i], '(')) {
      // The added outer group is one level more than the text has.
      if (groups_.size() > kMaxFormulaNesting) return FormulaValue::Error();
      groups_.push_back({tokens_.size(), call});
      PushToken(std::move(input_[i]), inputNumbers_[i]);
    } else if (Is(input_[i], ')')) {
      if (groups_.empty()) return FormulaValue::Error();
      const OpenGroup group = groups_.back();
      groups_.pop_back();
      ReduceGroup(group, tables);
    } else {
      FormulaFunction function;
      if (i + 1 < input_.size() && Is(input_[i + 1], '(') && tables.FindFunction(input_[i], function)) {
        call = function;
      }
      PushToken(std::move(input_[i]), inputNumbers_[i]);
      continue;
    }
    call.reset();
  }
  if (!groups_.empty() || tokens_.size() != 1) return FormulaValue::Error();
  FormulaValue result = ValueAt(0, tables);
  // A number too large for a double is no result a planner can use.
  if (!result.error && !result.null && !std::isfinite(result.value)) return FormulaValue::Error();
  return result;
}

void CFormulaEngine::ReduceGroup(const OpenGroup& group, const FormulaTables& tables) {
  const std::size_t open = group.open;
  FoldUnaryMinus(open + 1, tables);
  ApplyOperators(open + 1, tables);
  if (group.function) {
    PushToken(")", kUnknownNumber);
    const FormulaValue result = EvaluateCall(open - 1, tokens_.size() - 1, *group.function, tables);
    StoreValue(open - 1, result, tables);
    TruncateTokens(open);
    return;
  }
  // The group's tokens take the place of its "(".
  for (std::size_t i = open + 1; i < tokens_.size(); ++i) MoveToken(i, i - 1);
  TruncateTokens(tokens_.size() - 1);
}

// The tokens from `first` to the end are one group. Each pass below reads them from left
// to right and writes the reduced list over them, so a group costs a fixed number of
// passes over its tokens.
void CFormulaEngine::FoldUnaryMinus(std::size_t first, const FormulaTables& tables) {
  const std::size_t end = tokens_.size();
  std::size_t write = first;
  for (std::size_t read = first; read < end; ++read) {
    if (Is(tokens_[read], '-') && read + 1 < end) {
      // The token before is the one already written: a folded number counts as a value.
      const bool beforeIsValue =
          write > first && (tokens_[write - 1] == "NULL" || IsNumberAt(write - 1, tables));
      const bool afterIsNull = tokens_[read + 1] == "NULL";
      const bool afterIsValue = afterIsNull || IsNumberAt(read + 1, tables);
      if (!beforeIsValue && afterIsValue) {
        const double number = afterIsNull ? 0.0 : NumberAt(read + 1, tables);
        ++read;
        StoreNumber(write, -number, tables);
        ++write;
        continue;
      }
    }
    MoveToken(read, write++);
  }
  TruncateTokens(write);
}

void CFormulaEngine::ApplyOperators(std::size_t first, const FormulaTables& tables) {
  auto isOperand = [&](std::size_t index) {
    return IsNumberAt(index, tables) || tokens_[index] == "NULL" || tokens_[index] == "ERR";
  };
  // Which levels occur in the group, so that absent levels cost nothing.
  unsigned present = 0;
  for (std::size_t i = first; i < tokens_.size(); ++i) present |= OperatorLevelMask(tokens_[i]);
  for (std::size_t levelIndex = 0; levelIndex < kOperatorLevels.size(); ++levelIndex) {
    if ((present & (1u << levelIndex)) == 0) continue;
    const auto& level = kOperatorLevels[levelIndex];
    auto isLevelOperator = [&](std::string_view token) {
      return token == level[0] || (!level[1].empty() && token == level[1]);
    };
    const std::size_t end = tokens_.size();
    std::size_t write = first;
    for (std::size_t read = first; read < end; ++read) {
      MoveToken(read, write++);
      // "operand operator operand" just written: the left operand may be the result of the
      // previous reduction, so the operators of a level associate to the left.
      if (write - first < 3 || !isLevelOperator(tokens_[write - 2])) continue;
      if (!isOperand(write - 3) || !isOperand(write - 1)) continue;
      const FormulaValue result = ApplyOperator(tokens_[write - 2], ValueAt(write - 3, tables),
                                                ValueAt(write - 1, tables), tables.overflowBound);
      StoreValue(write - 3, result, tables);
      write -= 2;
    }
    TruncateTokens(write);
  }
}

FormulaValue CFormulaEngine::EvaluateCall(std::size_t nameIndex, std::size_t closeIndex,
                                          FormulaFunction function, const FormulaTables& tables) {
  const bool whole = ParseArguments(nameIndex, closeIndex, arguments_, tables);
  FormulaCall call;
  call.a1 = tables.Read(tokens_[nameIndex + 2]);
  call.a2 = whole && arguments_.size() > 1 ? arguments_[1] : FormulaValue::Null();
  call.a3 = whole && arguments_.size() > 2 ? arguments_[2] : FormulaValue::Null();
  call.arguments = arguments_;
  call.periodsPerYear = periodsPerYear_;
  call.currentPeriod = currentPeriod_;
  call.overflowBound = tables.overflowBound;
  return EvaluateFormulaFunction(function, call);
}

bool CFormulaEngine::ParseArguments(std::size_t nameIndex, std::size_t closeIndex,
                                    std::vector<FormulaValue>& arguments, const FormulaTables& tables) const {
  arguments.clear();
  FormulaFunction function;
  if (closeIndex >= tokens_.size() || nameIndex + 1 >= closeIndex) return false;
  if (!tables.FindFunction(tokens_[nameIndex], function) || !Is(tokens_[nameIndex + 1], '(') ||
      !Is(tokens_[closeIndex], ')')) {
    return false;
  }
  const char separator = tables.characters.listSeparator;
  bool expectValue = true;
  for (std::size_t i = nameIndex + 2; i < closeIndex; ++i) {
    const std::string& token = tokens_[i];
    if (expectValue) {
      const bool isValue =
          IsNumberToken(token, tables) || EqualsNoCase(token, "NULL") || EqualsNoCase(token, "ERR");
      if (!isValue) return false;
      arguments.push_back(tables.Read(token));
    } else if (!IsListSeparator(token, separator)) {
      return false;
    }
    expectValue = !expectValue;
  }
  // An empty list, or a list that ends with a value.
  return arguments.empty() ? closeIndex == nameIndex + 2 : !expectValue;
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
  std::from_chars(digits.data(), digits.data() + digits.size(), lag);
  // Only the canonical spelling counts: "[-1]", not "[ -1]", "[+1]" or "[-01]".
  std::string canonical(name);
  canonical += '[';
  canonical += std::to_string(lag);
  canonical += ']';
  return EqualsNoCase(canonical, token) ? lag : kNoLag;
}

std::set<int> CollectReferenceOffsets(const std::set<std::string>& references) {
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
    CFormulaEngine::Tokenize(formula, operands, true);
    for (std::string& operand : operands) {
      UpperCaseAscii(operand);
      names.insert(operand.substr(0, operand.find('[')));
      references.insert(std::move(operand));
    }
  }
}

} // namespace vantrel
