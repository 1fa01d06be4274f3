// Numeric ids of the texts of the forecast report's model details and within-sample
// statistics: headings, summary lines, warnings and table labels.
#pragma once

namespace vantrel::platform {

// The section and its summary lines.
inline constexpr int kIdsModelDetailsTitle = 33602;
inline constexpr int kIdsComparisonWord = 34494;
inline constexpr int kIdsCurrentWord = 40900; // the item's own column beside the comparison
// The warnings come in pairs with consecutive numbers, a text and its More text, from 36958 to
// 36965. The custom allocation text takes two string arguments, the value first and then its
// percentage.
inline constexpr int kIdsWarningBottomUp = 36958;
inline constexpr int kIdsWarningBottomUpMore = 36959;
inline constexpr int kIdsWarningTopDown = 36960;
inline constexpr int kIdsWarningTopDownMore = 36961;
inline constexpr int kIdsWarningCustomAllocation = 36962; // %s: the value, %s: its percentage
inline constexpr int kIdsWarningCustomAllocationMore = 36963;
inline constexpr int kIdsWarningBaseline = 36964;
inline constexpr int kIdsWarningBaselineMore = 36965;
inline constexpr int kIdsZeroDemandExceeded = 32932; // %d: the threshold
inline constexpr int kIdsExpertSelection = 33476;
inline constexpr int kIdsForecastSetTo = 33758; // %s: the value
inline constexpr int kIdsGroupOutliersCorrected = 33130;
inline constexpr int kIdsOutliersNotCorrected = 33101;
inline constexpr int kIdsOutliersCorrected = 33131;
// Both arguments are strings, so swapping lower and upper still compiles and prints the limits the
// wrong way round.
inline constexpr int kIdsItemConfidenceLimits = 34099; // %s: lower, %s: upper
inline constexpr int kIdsUserDefinedModel = 33819;
inline constexpr int kIdsGroupIndexesUsed = 33047; // %s: the group, %s: the item
inline constexpr int kIdsWordAutomatic = 33340;
inline constexpr int kIdsWordUserDefined = 33406;
// The argument has to be a double: %2.2lf shows a power of 0.333 as 0.33 and one of 0.5 as 0.50.
inline constexpr int kIdsPowerTransform = 32992; // %2.2lf: the power
inline constexpr int kIdsLogTransform = 32993;
inline constexpr int kIdsSquareRootTransform = 32994;
// Has the same number as kIdsNotFound of common_string_ids.h, so a change to the text shows in
// both uses.
inline constexpr int kIdsNotFoundWord = 33646;
inline constexpr int kIdsMappedHistoryWord = 34588;
inline constexpr int kIdsPresentWord = 34600;
inline constexpr int kIdsDateRangeWord = 2570;
inline constexpr int kIdsVolumeWord = 33827;

// Exponential smoothing.
inline constexpr int kIdsAdditiveEventsIn = 33025;
inline constexpr int kIdsMultiplicativeEventsIn = 33026;
inline constexpr int kIdsLimitsByIndexes = 33027;
inline constexpr int kIdsLimitsByIndexesAndLevel = 33028;
inline constexpr int kIdsLimitsByLevel = 33029;
// The argument is the width of a bucket, not the number of buckets: a 12-period cycle in buckets
// of 3 passes 3, although it has 4 buckets.
inline constexpr int kIdsSeasonalSimplification = 33063; // %d: periods per bucket
// The ids 40200 to 40209 are spread over the sections of this header and are all taken. 40210
// belongs to helper_report_string_ids.h, so the run cannot be continued there.
inline constexpr int kIdsComponentHeading = 40200;
inline constexpr int kIdsSmoothingWeights = 33763;
inline constexpr int kIdsFinalValue = 33493;
inline constexpr int kIdsLevelWord = 33571;
inline constexpr int kIdsTrendWord = 33802;
inline constexpr int kIdsDampingWord = 33413;
inline constexpr int kIdsGrowthWord = 33524;
inline constexpr int kIdsSeasonalWord = 33745;
inline constexpr int kIdsSimplifiedSeasonal = 33760;
inline constexpr int kIdsEventsWord = 33464;
inline constexpr int kIdsSeasonalIndexes = 33748;
inline constexpr int kIdsPeriodsWord = 33694;
inline constexpr int kIdsIndexRange = 33037; // %d: first, %d: last
inline constexpr int kIdsIndexWord = 33545;

// The parameter tables of the univariate families.
inline constexpr int kIdsTermWord = 33787;
inline constexpr int kIdsCoefficient = 33373;
inline constexpr int kIdsStandardError = 33780;
inline constexpr int kIdsTStatistic = 33807;
inline constexpr int kIdsSignificance = 33759;
inline constexpr int kIdsArTerm = 33040;         // %d: the term
inline constexpr int kIdsMaTerm = 33041;         // %d: the term
// The seasonal texts take a lag where the two above take a term number: with 12 periods per cycle
// the first seasonal term passes 12, not 1.
inline constexpr int kIdsSeasonalArTerm = 33042; // %d: the lag
inline constexpr int kIdsSeasonalMaTerm = 33043; // %d: the lag
inline constexpr int kIdsConstantNotSignificant = 33044;
inline constexpr int kIdsOrderSizeWeight = 33664;
inline constexpr int kIdsOrderIntervalWeight = 33663;
// Croston's method smooths order size and order interval separately and forecasts their quotient:
// an average order of 12 every 4 periods gives 3 per period.
inline constexpr int kIdsAverageOrderSize = 33593;
inline constexpr int kIdsAverageOrderInterval = 33592;
inline constexpr int kIdsEstimatedBySmoothing = 33679;
// This ratio is 1 for a Poisson distribution and below 1 for a binomial one: a variance of 6 over
// a mean of 8 gives 0.75.
inline constexpr int kIdsVarianceToMean = 33822;
inline constexpr int kIdsSmoothingWeight = 40201;
inline constexpr int kIdsLambda = 33563;
inline constexpr int kIdsSuccessProbability = 33782;
inline constexpr int kIdsFirstFailure = 33495;
inline constexpr int kIdsStraightLine = 33021;
inline constexpr int kIdsQuadraticCurve = 33022;
inline constexpr int kIdsExponentialCurve = 33023;
inline constexpr int kIdsGrowthCurve = 33024;
inline constexpr int kIdsAnalogProfile = 40202;
inline constexpr int kIdsLaunchLength = 33568;
inline constexpr int kIdsEstimatedLaunchTotal = 33462;
inline constexpr int kIdsNotAvailable = 40203;
inline constexpr int kIdsSpecifiedLaunchTotal = 33766;
inline constexpr int kIdsLaunchDate = 33567;
// In the Bass diffusion model p drives adoption that is independent of earlier buyers, q drives
// adoption that grows with their number, and m is the total market that both work towards.
inline constexpr int kIdsInnovationP = 33375;
inline constexpr int kIdsImitationQ = 33374;
inline constexpr int kIdsPotentialMarketM = 33352;
inline constexpr int kIdsPolynomialCoefficients = 40204;
inline constexpr int kIdsDiscriminant = 40205;

// Component models.
inline constexpr int kIdsStartingPoint = 33769;
inline constexpr int kIdsLastHistoricalValue = 33491;
inline constexpr int kIdsNoneWord = 40208;
inline constexpr int kIdsLinearAutomatic = 33574;
inline constexpr int kIdsCurvedAutomatic = 33356;
inline constexpr int kIdsLinearUser = 33575;
inline constexpr int kIdsCurvedUser = 33357;
inline constexpr int kIdsPercentWord = 33688;
inline constexpr int kIdsGrowthFactor = 33525;
inline constexpr int kIdsDampingFactor = 33412;
inline constexpr int kIdsUserAdditive = 33407;
inline constexpr int kIdsUserMultiplicative = 33410;
inline constexpr int kIdsSumOfForecasts = 33798;
inline constexpr int kIdsCurrentYear = 33404;

// Dynamic regression.
inline constexpr int kIdsNormalizedWord = 34300;
inline constexpr int kIdsElasticityWord = 34301;
// A separate id from kIdsTStatistic (33807) of the parameter tables, so rewording one leaves the
// other as it was.
inline constexpr int kIdsTStatisticWord = 34302;
inline constexpr int kIdsPercentileWord = 33689;
inline constexpr int kIdsAutomaticDynamics = 34314;
// Both counts are integers, so only their order tells them apart: 3 regressors and 2 lagged errors
// pass 3, then 2.
inline constexpr int kIdsRegressionSummary = 34292; // %d: regressors, %d: lagged errors
inline constexpr int kIdsInsignificantRegressors = 34293;
inline constexpr int kIdsExtendedAutomatically = 34349;
inline constexpr int kIdsRegressorHelperMissing = 40209; // %s: the term's name

inline constexpr int kIdsVariableBattery = 34294;
inline constexpr int kIdsDynamicsBattery = 34297;
inline constexpr int kIdsTestValue = 34306;
inline constexpr int kIdsTryAdding = 34295; // %s: the candidate
inline constexpr int kIdsVariableSuccess = 34296;
inline constexpr int kIdsDynamicsSuccess = 34299;

inline constexpr int kIdsCorrelationMatrix = 34336;
inline constexpr int kIdsCovarianceMatrix = 34337;

// Machine learning.
inline constexpr int kIdsNumberOfTrees = 36662;
inline constexpr int kIdsMaximumTreeDepth = 36663;
inline constexpr int kIdsTreeDepthUsed = 36664;
inline constexpr int kIdsFeatureImportance = 36665;
inline constexpr int kIdsCoverage = 36667;
inline constexpr int kIdsFrequency = 36669;
inline constexpr int kIdsGain = 36671;
inline constexpr int kIdsMaximumThreads = 40206;
inline constexpr int kIdsMaximumNumberOfTrees = 40207;

// Within-sample statistics.
inline constexpr int kIdsForecastHistoryWarning = 36775;
inline constexpr int kIdsForecastHistoryWarningMore = 36776;
inline constexpr int kIdsSampleSize = 33738;
inline constexpr int kIdsParameterCount = 33658;
inline constexpr int kIdsMeanWord = 33591;
inline constexpr int kIdsStdDevWord = 33778;
inline constexpr int kIdsRSquare = 33733;
// Corrects R-square for the number of parameters: 0.90 from 25 points and 5 parameters becomes 1 -
// 0.10 * 24 / 20 = 0.88.
inline constexpr int kIdsAdjustedRSquare = 33320;
// The statistic runs from 0 to 4; about 2 means no first-order autocorrelation in the errors, and
// lower values mean positive autocorrelation.
inline constexpr int kIdsDurbinWatson = 33452;
inline constexpr int kIdsForecastErrorWord = 33482;
inline constexpr int kIdsBicWord = 33359;
// The MAPE, SMAPE, MAD and MAD/Mean ids repeat numbers of holdout_string_ids.h (33588, 33762,
// 33586 and 33598), so rewording one of these texts for this table also rewords it for the holdout
// evaluation.
inline constexpr int kIdsMapeWord = 33588;
inline constexpr int kIdsSmapeWord = 33762;
inline constexpr int kIdsRmseWord = 33730;
inline constexpr int kIdsMadWord = 33586;
// Dividing the MAD by the mean makes items of different size comparable: 5 over a mean of 50 gives
// 0.1. Single periods of zero do no harm here, whereas MAPE divides by each period's value.
inline constexpr int kIdsMadMeanWord = 33598;
inline constexpr int kIdsWithinSampleTitle = 33834;

} // namespace vantrel::platform
