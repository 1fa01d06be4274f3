#pragma once

// The kinds of display rows (the row kind of a row definition). The document keeps one
// fixed row or one list of rows per kind; items, the hierarchy and the project file all
// name kinds by these constants.

namespace vantrel {

enum RowKind : int {
  kRowKindStatForecast = 1,
  kRowKindConverted = 2, // units definitions
  kRowKindExternal = 3,
  kRowKindCalculated = 4,
  kRowKindBlank = 5,
  kRowKindIntegerForecast = 6,
  kRowKindIntegerStatForecast = 7,
  kRowKindPreviousForecast = 8,
  kRowKindOverride = 9,
  kRowKindHistory = 10,
  kRowKindLeadTimeForecast = 11,
  kRowKindExplanatory = 13,
  kRowKindForecastHistory = 14,
  kRowKindNamedMap = 15,
  kRowKindMappedHistory = 16,
};

} // namespace vantrel
