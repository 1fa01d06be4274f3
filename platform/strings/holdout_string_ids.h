// Numeric ids of the texts of the forecast report's holdout evaluation: the rolling tables
// of an item and of a group and the static table.
#pragma once

namespace vantrel::platform {

inline constexpr int kIdsRollingEvaluationTitle = 33159;
inline constexpr int kIdsGroupRollingEvaluationTitle = 33160;
inline constexpr int kIdsStaticEvaluationTitle = 33162;
inline constexpr int kIdsHoldoutForecast = 33500;
inline constexpr int kIdsHorizonAndCount = 33539;
inline constexpr int kIdsGroupLeadHeadings = 33540;
inline constexpr int kIdsHoldoutMad = 33586;
inline constexpr int kIdsHoldoutMadMean = 33598;
inline constexpr int kIdsHoldoutMape = 33588;
inline constexpr int kIdsHoldoutSmape = 33762;
inline constexpr int kIdsHoldoutGmrae = 33521;
inline constexpr int kIdsCumulativeWord = 33400;
inline constexpr int kIdsHoldoutActual = 33310;
inline constexpr int kIdsHoldoutAd = 33308;
inline constexpr int kIdsHoldoutApe = 33333;
inline constexpr int kIdsBelowTheUpper = 33355;
inline constexpr int kIdsUpperLimitWord = 33572;
inline constexpr int kIdsHoldoutDate = 33419;

} // namespace vantrel::platform
