// Numeric ids of the texts of the forecast report's expert analysis: the rules that narrowed
// the model families, the out-of-sample contest between the rest, and the choice.
#pragma once

namespace vantrel::platform {

inline constexpr int kIdsExpertAnalysisTitle = 33475;
inline constexpr int kIdsExpertNotPositive = 33007;
inline constexpr int kIdsExpertTooShortExSm = 36696;
inline constexpr int kIdsExpertTooShortBoxJ = 33013;
inline constexpr int kIdsExpertTooShortMachLearn = 36695;
inline constexpr int kIdsExpertTooManyZerosBoxJ = 36694;
inline constexpr int kIdsExpertCorrelationRule = 33006;
inline constexpr int kIdsExpertNoSeasonality = 32999;
inline constexpr int kIdsExpertNarrowedDown = 34621;
inline constexpr int kIdsExpertWillTestOutOfSample = 34623;
inline constexpr int kIdsExpertExSmLabel = 34381;
inline constexpr int kIdsExpertSeasSimpLabel = 33919;
inline constexpr int kIdsExpertConstLevelLabel = 34468;
inline constexpr int kIdsExpertBoxJLabel = 34470;
inline constexpr int kIdsExpertCrostonLabel = 34469;
inline constexpr int kIdsExpertDiscreteLabel = 33444;
inline constexpr int kIdsExpertContestSize = 36625; // %d: holdout periods, %d: forecasts per method
inline constexpr int kIdsExpertLowestMad = 33054;
inline constexpr int kIdsExpertUseConstLevel = 33061;
inline constexpr int kIdsExpertUseSeasSimp = 33062;
inline constexpr int kIdsExpertUseExSm = 33058;
inline constexpr int kIdsExpertUseBoxJ = 33055;
inline constexpr int kIdsExpertUseDiscrete = 33057;
inline constexpr int kIdsExpertUseCroston = 33056;
inline constexpr int kIdsExpertUseMachLearn = 34618;
inline constexpr int kIdsExpertEmbeddedZeros = 33048;
inline constexpr int kIdsExpertSmallIntegers = 33049;
inline constexpr int kIdsExpertLowIrregularity = 33017;
inline constexpr int kIdsExpertOnePoint = 33050;
inline constexpr int kIdsExpertPoints = 33051;         // %d: the number of data points
inline constexpr int kIdsExpertConstantAt = 33053;     // %s: the constant value
inline constexpr int kIdsExpertForecastSetTo = 33060;  // %s: the forecast value
inline constexpr int kIdsExpertShortestSeries = 33052; // %d: the shortest series for the methods
inline constexpr int kIdsExpertMovingAverage = 33059;  // %d: the moving average's periods

} // namespace vantrel::platform
