#pragma once

// The value of a formula variable or result: a number, NULL (no value) or ERR (error).

#include <string>

namespace vantrel {

// The missing value of every series; a computed formula result equal to it becomes ERR.
inline constexpr double kMissingValue = -9999.0;

struct FormulaValue {
  double value = kMissingValue;
  bool error = true;
  bool null = true;
  // Free text carried with a variable's value; IF and NVL copy it along with their choice.
  std::string text;

  FormulaValue() = default;
  // A number; the missing value counts as an error that is also NULL.
  FormulaValue(double number)
      : value(number), error(number == kMissingValue), null(number == kMissingValue) {}

  // Assigning a number applies the same rule and keeps the text.
  FormulaValue& operator=(double number) {
    value = number;
    error = null = (number == kMissingValue);
    return *this;
  }

  static FormulaValue Error() { return MakeFlagged(true, false); }
  static FormulaValue Null() { return MakeFlagged(false, true); }
  // A number exactly as given: no flag, even for the missing value (a literal -9999 passes).
  static FormulaValue Plain(double number) {
    FormulaValue result(number);
    result.error = result.null = false;
    return result;
  }

  // True when the value is a usable number: no flag and not the missing value.
  bool HoldsNumber() const { return !error && !null && value != kMissingValue; }

 private:
  static FormulaValue MakeFlagged(bool isError, bool is_null) {
    FormulaValue result;
    result.error = isError;
    result.null = is_null;
    return result;
  }
};

} // namespace vantrel
