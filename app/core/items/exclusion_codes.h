#pragma once

// Why an item is left out of forecasting (CItem::nExclusion); 0: it is not.

namespace vantrel {

inline constexpr int kExclusionPeriodsPerYearTooLarge = 27;
inline constexpr int kExclusionPeriodsPerCycleTooLarge = 28;
inline constexpr int kExclusionYearTooLarge = 29;
inline constexpr int kExclusionPeriodBeyondYear = 30;
inline constexpr int kExclusionIncompleteCalendar = 53;
inline constexpr int kExclusionNoHistory = 54;
inline constexpr int kExclusionNoName = 55;
inline constexpr int kExclusionYearNotPositive = 64;
inline constexpr int kExclusionEmpty = 65;

} // namespace vantrel
