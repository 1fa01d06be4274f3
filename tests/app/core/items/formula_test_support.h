#pragma once

// Shared helpers of the formula tests: expected results and the separator settings the
// suites run under.

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "app/core/formulas/formula_engine.h"

namespace vantrel::formula_test {

enum class Kind { kNumber, kNull, kError };

struct FormulaCase {
  const char* formula; // written with "," between arguments and "." as decimal character
  Kind kind;
  double value = 0; // for kNumber
};

// The tables of the operator and function suites, run again under other separators.
std::span<const FormulaCase> OperatorCases();
std::span<const FormulaCase> FunctionCases();

inline void PrintTo(const FormulaCase& c, std::ostream* os) { *os << c.formula; }

// The separator settings of a suite: the formula texts of the tables are rewritten to them.
struct Separators {
  char decimal;
  char list;
  char thousands;
};
inline constexpr Separators kPointAndComma{'.', ',', ','};
inline constexpr Separators kCommaAndSemicolon{',', ';', '.'};

inline void UseSeparators(const Separators& s) {
  FormulaCharacters characters;
  characters.decimal = s.decimal;
  characters.listSeparator = s.list;
  characters.thousands = s.thousands;
  characters.outputDecimal = s.decimal;
  characters.outputThousands = s.thousands;
  CFormulaEngine::RegisterFunctions(characters);
}

// The formula as a user with these separators writes it.
inline std::string Localise(std::string formula, const Separators& s) {
  for (char& c : formula) {
    if (c == ',') {
      c = s.list;
    } else if (c == '.') {
      c = s.decimal;
    }
  }
  return formula;
}

inline void ExpectResult(const FormulaValue& result, const FormulaCase& c) {
  SCOPED_TRACE(c.formula);
  switch (c.kind) {
    case Kind::kError:
      EXPECT_TRUE(result.error);
      break;
    case Kind::kNull:
      EXPECT_FALSE(result.error);
      EXPECT_TRUE(result.null);
      break;
    case Kind::kNumber:
      EXPECT_FALSE(result.error);
      EXPECT_FALSE(result.null);
      EXPECT_NEAR(result.value, c.value, 1e-12);
      break;
  }
}

} // namespace vantrel::formula_test
