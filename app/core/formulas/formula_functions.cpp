/*
 * Turns a formula function and its already evaluated arguments into one value.
 * EvaluateFormulaFunction passes a running result through three stages: the error and NULL tests,
 * the functions of a single number, then the functions of several arguments or lists. A stage that
 * doesn't handle the function hands the result on, so the order of the stages decides which one
 * has the last word. Failures are returned as values with the error flag, and ComputedFormulaValue
 * turns an infinite or undefined number into such an error. The random generator is the only state
 * kept between calls, one per thread.
 */
#include "app/core/formulas/formula_functions.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

#include "app/core/formulas/formula_text.h"
#include "app/core/utilities/number_functions.h"

namespace vantrel {
namespace {

using F = FormulaFunction;

// Truncation toward zero to a 32-bit integer; false when the value does not fit.
bool TruncateToInt32(double x, double& truncated) {
  truncated = std::trunc(x);
  // The range is tested after truncation, so 2147483647.9 still fits. NaN and infinity fail the
  // isfinite test; truncated has been written even when the result is false.
  return std::isfinite(truncated) && truncated >= INT_MIN && truncated <= INT_MAX;
}

double Sign(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

// Each thread draws from its own generator, so formulas evaluated on worker threads never
// share state; seeded once per thread from the clock and the thread's identity.
double RandomFraction() {
  thread_local std::minstd_rand generator(
      static_cast<std::minstd_rand::result_type>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                                 std::hash<std::thread::id>{}(std::this_thread::get_id())));
  // Both ends are included, so the fraction can be exactly 0 or exactly 1 and moves in steps of
  // 1/32767.
  std::uniform_int_distribution<int> draw(0, 32767);
  return draw(generator) / 32767.0;
}

// The calendar position of the engine's current period: p within its year, y the year.
struct CalendarPosition {
  int period = 0;
  // Counted from 0: the engine's period 1 lies in year 0.
  int year = 0;
};

// Splits the period counted from 1 into year and period within the year; position is left
// untouched when this returns false. With 12 periods per year, period 25 gives t = 24, hence year
// 2, period 1.
bool CurrentCalendarPosition(const FormulaCall& call, CalendarPosition& position) {
  const int perYear = call.periodsPerYear;
  if (perYear < 1) return false; // a calendar is needed for the period functions
  const int t = call.currentPeriod - 1;
  if (perYear == 1) {
    position = {1, t};
  } else {
    // Integer division truncates toward zero, so negative t needs its own form to round down. With
    // 12 periods per year, current period 0 gives t = -1, year -(12 / 12) = -1 and period -1 + 12
    // + 1 = 12, the last period of the year before. This keeps the period within 1..perYear.
    const int year = t >= 0 ? t / perYear : -((-t + perYear - 1) / perYear);
    position = {t - year * perYear + 1, year};
  }
  return true;
}

// --- One-argument functions ---------------------------------------------------------------

FormulaValue Even(double x) {
  // Even numbers, 0 included, come back unchanged; everything else moves away from zero to the
  // next even number. 2.5 gives k = 1 and 2 * 2 = 4; -3 gives k = -1 and 2 * -2 = -4.
  if (x / 2 == std::floor(x / 2)) return ComputedFormulaValue(x);
  const double k = std::trunc(x / 2);
  return ComputedFormulaValue(x < 0 ? 2 * (k - 1) : 2 * (k + 1));
}

// Rounds away from zero to an odd number by testing whether the neighbour one step further out is
// even. For 2, y = 3 isn't even, so the result is 2 * (1 + 1) - 1 = 3; for -2 the mirrored branch
// gives -3. Zero takes the first branch and becomes 1.
FormulaValue Odd(double x) {
  if (x >= 0) {
    const double y = x + 1;
    if (y / 2 == std::floor(y / 2)) return ComputedFormulaValue(x);
    return ComputedFormulaValue(2 * (std::trunc(y / 2) + 1) - 1);
  }
  const double y = x - 1;
  if (y / 2 == std::floor(y / 2)) return ComputedFormulaValue(x);
  return ComputedFormulaValue(2 * (std::trunc(y / 2) - 1) + 1);
}

FormulaValue CalendarTest(F function, double x, const FormulaCall& call) {
  CalendarPosition position;
  if (!CurrentCalendarPosition(call, position)) return FormulaValue::Error();
  // The small addition absorbs rounding noise from earlier steps: 2.9999999 counts as 3 instead of
  // being cut to 2.
  const double wanted = std::trunc(x + 1e-6);
  bool hit = false;
  switch (function) {
    case F::kPeriod:
      hit = position.period == wanted;
      break;
    case F::kYear:
      hit = position.year == wanted;
      break;
    case F::kPStep:
      hit = position.period >= wanted;
      break;
    default:
      // This is YSTEP: 1 from the wanted year onward, as PSTEP is from the wanted period onward
      // within each year.
      hit = position.year >= wanted;
      break;
  }
  return FormulaValue::Plain(hit ? 1 : 0);
}

// Relies on the declaration order of the enumeration. A function handled by OneArgumentFunction
// must be declared no later than kOdd, or it is never called. Those handled elsewhere must come
// after kOdd, because the default case there would replace their result with an error.
bool IsOneArgumentFunction(F function) { return function <= F::kOdd; }

FormulaValue OneArgumentFunction(F function, double x, const FormulaCall& call) {
  const std::size_t count = call.arguments.size();
  const double bound = call.overflowBound;
  // PI and RAND take no argument and ignore x, so they must be handled before the count test
  // below. They get this far only if the call's a1 is neither an error nor kMissingValue.
  if (function == F::kPi) return count == 0 ? FormulaValue::Plain(std::numbers::pi) : FormulaValue::Error();
  if (function == F::kRand)
    return count == 0 ? ComputedFormulaValue(RandomFraction()) : FormulaValue::Error();
  if (function == F::kLog) {
    if (x <= 0 || (count != 1 && count != 2)) return FormulaValue::Error();
    if (count == 1) return ComputedFormulaValue(std::log(x));
    const FormulaValue& base = call.a2;
    // Base 1 is refused because its logarithm is 0 and would be the divisor. Bases between 0 and 1
    // are accepted. LOG(8, 2) is ln 8 / ln 2 = 3.
    if (base.error || base.null || base.value <= 0 || base.value == 1) return FormulaValue::Error();
    return ComputedFormulaValue(std::log(x) / std::log(base.value));
  }
  if (count != 1) return FormulaValue::Error();
  switch (function) {
    case F::kLog10:
      return x > 0 ? ComputedFormulaValue(std::log10(x)) : FormulaValue::Error();
    case F::kExp:
      // The bound is exclusive and is tested before the call; SINH, COSH and TANH use the same
      // limit.
      return std::abs(x) < bound ? ComputedFormulaValue(std::exp(x)) : FormulaValue::Error();
    case F::kSin:
      return ComputedFormulaValue(std::sin(x));
    case F::kCos:
      return ComputedFormulaValue(std::cos(x));
    case F::kTan:
      return ComputedFormulaValue(std::tan(x));
    case F::kAtan:
      return ComputedFormulaValue(std::atan(x));
    case F::kAsin:
      return (x >= -1 && x <= 1) ? ComputedFormulaValue(std::asin(x)) : FormulaValue::Error();
    case F::kAcos:
      return (x >= -1 && x <= 1) ? ComputedFormulaValue(std::acos(x)) : FormulaValue::Error();
    case F::kSinh:
      return std::abs(x) < bound ? ComputedFormulaValue(std::sinh(x)) : FormulaValue::Error();
    case F::kCosh:
      return std::abs(x) < bound ? ComputedFormulaValue(std::cosh(x)) : FormulaValue::Error();
    case F::kTanh:
      return std::abs(x) < bound ? ComputedFormulaValue(std::tanh(x)) : FormulaValue::Error();
    case F::kAbs:
      return ComputedFormulaValue(std::abs(x));
    case F::kSign:
      return FormulaValue::Plain(Sign(x));
    case F::kSqr:
      return ComputedFormulaValue(x * x);
    case F::kSqrt:
      return x >= 0 ? ComputedFormulaValue(std::sqrt(x)) : FormulaValue::Error();
    case F::kPeriod:
    case F::kYear:
    case F::kPStep:
    case F::kYStep:
      return CalendarTest(function, x, call);
    case F::kInt:
      // INT rounds down while TRUNC cuts toward zero: -2.5 gives -3 here and -2 there. Only TRUNC
      // is limited to the 32-bit range.
      return ComputedFormulaValue(std::floor(x));
    case F::kTrunc: {
      double truncated;
      return TruncateToInt32(x, truncated) ? ComputedFormulaValue(truncated) : FormulaValue::Error();
    }
    case F::kEven:
      return Even(x);
    case F::kOdd:
      return Odd(x);
    default:
      return FormulaValue::Error();
  }
}

// --- Rounding and logic -------------------------------------------------------------------

FormulaValue Round(const FormulaValue& a1, const FormulaCall& call) {
  if (!a1.HoldsNumber()) return a1;
  const FormulaValue& digits = call.a2;
  // NULL digits mean rounding to a whole number.
  if (digits.null) return ComputedFormulaValue(RoundToDecimals(a1.value, 0));
  if (call.arguments.size() == 2 && !digits.error && digits.value != kMissingValue) {
    // Clamped before the conversion; the rounding clamps to -12..12 anyway.
    const int n = static_cast<int>(std::clamp(std::trunc(digits.value), -100.0, 100.0));
    return ComputedFormulaValue(RoundToDecimals(a1.value, n));
  }
  return FormulaValue::Error();
}

// Works on the absolute value and puts the sign back, so up means away from zero. ROUNDUP(-2.31,
// 1) has step 0.1, 23.1 units raised to 24, and gives -2.4. Negative digits round left of the
// decimal point: ROUNDDOWN(1250, -2) has step 100 and gives 1200.
FormulaValue RoundAwayOrToward(bool up, const FormulaValue& a1, const FormulaValue& digits) {
  if (!a1.HoldsNumber() || !digits.HoldsNumber()) return FormulaValue::Error();
  const double x = a1.value;
  const double step = std::pow(10.0, -std::trunc(digits.value));
  const double units = up ? std::ceil(std::abs(x) / step) : std::floor(std::abs(x) / step);
  return ComputedFormulaValue(Sign(x) * units * step);
}

FormulaValue MRound(const FormulaValue& a1, const FormulaCall& call) {
  const FormulaValue& multiple = call.a2;
  if (call.arguments.size() != 2 || !a1.HoldsNumber() || !multiple.HoldsNumber() || multiple.value == 0 ||
      Sign(a1.value) != Sign(multiple.value)) {
    return FormulaValue::Error();
  }
  double units;
  // The signs match, so the quotient is positive, and adding 0.5 before truncating rounds halves
  // up. MROUND(7, 3) gives 2.83, cut to 2 units, so 6; MROUND(-7, -2) gives 4 units, so -8.
  if (!TruncateToInt32(a1.value / multiple.value + 0.5, units)) return FormulaValue::Error();
  return ComputedFormulaValue(units * multiple.value);
}

FormulaValue Logical(F function, const FormulaValue& a1, const FormulaValue& a2) {
  if (!a1.HoldsNumber() || !a2.HoldsNumber()) return FormulaValue::Error();
  const bool p = a1.value != 0;
  const bool q = a2.value != 0;
  const bool result = function == F::kOr ? (p || q) : function == F::kAnd ? (p && q) : (p != q);
  return FormulaValue::Plain(result ? 1 : 0);
}

// --- Lists --------------------------------------------------------------------------------

bool AnyError(std::span<const FormulaValue> values) {
  return std::any_of(values.begin(), values.end(), [](const FormulaValue& v) { return v.error; });
}

FormulaValue MinMax(bool isMax, std::span<const FormulaValue> values) {
  bool found = false;
  double best = 0;
  for (const FormulaValue& v : values) {
    if (!v.HoldsNumber()) continue;
    // The first number is taken without comparison, so the starting 0 can't win: MAX(-5, -3) is
    // -3.
    if (!found || (isMax ? v.value > best : v.value < best)) best = v.value;
    found = true;
  }
  return found ? ComputedFormulaValue(best) : FormulaValue::Error();
}

// One error makes the whole sum an error, while NULL and kMissingValue add nothing. A list with
// nothing to add gives 0, where AVERAGE gives an error.
FormulaValue Sum(std::span<const FormulaValue> values) {
  double sum = 0;
  for (const FormulaValue& v : values) {
    if (v.error) return FormulaValue::Error();
    if (!v.null && v.value != kMissingValue) sum += v.value;
  }
  return ComputedFormulaValue(sum);
}

FormulaValue Average(std::span<const FormulaValue> values) {
  if (values.empty() || AnyError(values)) return FormulaValue::Error();
  double sum = 0;
  int count = 0;
  for (const FormulaValue& v : values) {
    if (!v.HoldsNumber()) continue;
    sum += v.value;
    ++count;
  }
  // Divides by the numbers actually added, not by the list size: 4, 8 and one skipped value give
  // 12 / 2 = 6.
  return count == 0 ? FormulaValue::Error() : ComputedFormulaValue(sum / count);
}

FormulaValue StandardDeviation(std::span<const FormulaValue> values) {
  if (AnyError(values)) return FormulaValue::Error();
  std::vector<double> valid;
  for (const FormulaValue& v : values) {
    if (v.HoldsNumber()) valid.push_back(v.value);
  }
  if (valid.size() < 2) return FormulaValue::Error();
  double mean = 0;
  for (double x : valid) mean += x;
  mean /= static_cast<double>(valid.size());
  double squares = 0;
  for (double x : valid) squares += (x - mean) * (x - mean);
  // Sample deviation, dividing by one less than the count, hence the minimum of two numbers. For
  // 2, 4 and 6 the mean is 4, the squares add up to 8, and the result is sqrt(8 / 2) = 2.
  return ComputedFormulaValue(std::sqrt(squares / static_cast<double>(valid.size() - 1)));
}

// Functions of several arguments and of lists; the result so far is kept for the others.
FormulaValue SeveralArgumentFunction(F function, const FormulaValue& a1, const FormulaCall& call,
                                     const FormulaValue& result) {
  // The list holds the arguments as they were passed, so a NULL first argument is still NULL here
  // although a1 already reads as 0.
  const std::span<const FormulaValue> list = call.arguments;
  switch (function) {
    case F::kRound:
      return Round(a1, call);
    case F::kRoundUp:
      return RoundAwayOrToward(true, a1, call.a2);
    case F::kRoundDown:
      return RoundAwayOrToward(false, a1, call.a2);
    case F::kMRound:
      return MRound(a1, call);
    case F::kIf:
      if (!a1.HoldsNumber() || list.size() != 3) return FormulaValue::Error();
      // The chosen branch is returned as it is, error or NULL included, and the other one isn't
      // looked at. A NULL condition arrives as 0 and selects a3.
      return a1.value == 0 ? call.a3 : call.a2;
    case F::kOr:
    case F::kAnd:
    case F::kXor:
      return Logical(function, a1, call.a2);
    case F::kNot:
      return a1.HoldsNumber() ? FormulaValue::Plain(a1.value == 0 ? 1 : 0) : FormulaValue::Error();
    case F::kMin:
      return MinMax(false, list);
    case F::kMax:
      return MinMax(true, list);
    case F::kSum:
      return Sum(list);
    case F::kAverage:
      return Average(list);
    case F::kMedian:
      return MedianOfValues(list);
    case F::kMode:
      return ModeOfValues(list);
    case F::kStdev:
      return StandardDeviation(list);
    default:
      return result;
  }
}

// The error and NULL tests of NVL, ISNULL, ISERROR and ISNUMBER; other names and other
// counts keep the result.
FormulaValue ErrorAndNullTests(F function, const FormulaCall& call, const FormulaValue& result) {
  const std::size_t count = call.arguments.size();
  const FormulaValue& a1 = call.a1;
  // Must come before the other tests: an errored first argument can be answered only by ISERROR,
  // and NVL replaces NULL but not errors.
  if (a1.error) return (function == F::kIsError && count == 1) ? FormulaValue::Plain(1) : result;
  if (function == F::kNvl && count == 2) return a1.null ? call.a2 : a1;
  if (count != 1) return result;
  switch (function) {
    case F::kIsNull:
      return FormulaValue::Plain(a1.null ? 1 : 0);
    case F::kIsError:
      return FormulaValue::Plain(0);
    case F::kIsNumber:
      return FormulaValue::Plain(a1.null ? 0 : 1);
    default:
      return result;
  }
}

} // namespace

// Common exit for computed numbers: an overflow such as the square of 1e200 becomes an error value
// here instead of travelling on as infinity.
FormulaValue ComputedFormulaValue(double number) {
  if (!std::isfinite(number)) return FormulaValue::Error();
  return FormulaValue(number);
}

FormulaValue EvaluateFormulaFunction(FormulaFunction function, FormulaCall& call) {
  // The tests need the original first argument, since ISNULL and NVL couldn't recognise a NULL
  // once it has been replaced by 0.
  FormulaValue result = ErrorAndNullTests(function, call, call.a1);
  // From here a NULL first argument is the number 0; the result keeps its flag until a
  // function sets it.
  FormulaValue a1 = call.a1;
  // Changes only the local copy; call.a1 keeps its null flag.
  if (!a1.error && a1.null) a1 = FormulaValue::Plain(0.0);
  // When a1 is an error or kMissingValue this stage is skipped and the result stays the first
  // argument, which is how SQRT of an error remains an error.
  if (!a1.error && a1.value != kMissingValue && IsOneArgumentFunction(function)) {
    result = OneArgumentFunction(function, a1.value, call);
  }
  return SeveralArgumentFunction(function, a1, call, result);
}

} // namespace vantrel
