// Numeric ids of the texts of the forecast report's analysis block (shown with the debug
// keys): the item's history range, calendar, the project's data sources, the item's baseline
// source, custom allocation and database records, its Pareto class, place in the hierarchy,
// descendants, the dead-SKU rule and its mapped history.
#pragma once

namespace vantrel::platform {

inline constexpr int kIdsAnalysisTitle = 34408;
inline constexpr int kIdsPeriodsPerYear = 33696;
inline constexpr int kIdsPeriodsPerCycle = 33695;
inline constexpr int kIdsDescendantsTitle = 33434;
inline constexpr int kIdsEndItemsWord = 33458;
inline constexpr int kIdsActiveItemsWord = 33577;
inline constexpr int kIdsDeadSkusWord = 33426;
// %s: class letter, rank, percentile, basis
inline constexpr int kIdsParetoRankLine = 40216;
inline constexpr int kIdsIdentityItemNumber = 40217;   // %s: index in the collection
inline constexpr int kIdsIdentityItemId = 40218;       // %s: archive id
inline constexpr int kIdsIdentityTreeDepth = 40219;    // %s: depth
inline constexpr int kIdsIdentityTopDownOwner = 40220; // %s: owner's name
inline constexpr int kIdsIdentityIndexesOwner = 40221; // %s: owner's name
inline constexpr int kIdsParetoLine = 40222;           // %s: class letter, percentile, basis
inline constexpr int kIdsDeadSkusSkipped = 40223;
inline constexpr int kIdsDeadSkusForecast = 40224;
inline constexpr int kIdsMappedValuesRange = 40225; // %s: count, first and last period
inline constexpr int kIdsMappedDatesInconsistent = 40226;
inline constexpr int kIdsOutliersDetected = 40227;   // %s: count, %s: most rounds
inline constexpr int kIdsOutliersAggregated = 40228; // %s: count
inline constexpr int kIdsConversionsTitle = 40229;
inline constexpr int kIdsForecastFixedAt = 33484;    // %s: value, %s: first fixed period
inline constexpr int kIdsHistoryValuesRange = 43550; // %s: count, first and last period
inline constexpr int kIdsNoHistoryValues = 43551;
inline constexpr int kIdsDataSourcesTitle = 33417;
inline constexpr int kIdsSourceTypeLine = 43552; // %s: data slot
inline constexpr int kIdsSourceTimeStamp = 33790;
inline constexpr int kIdsSourceFileCurrent = 43553;
inline constexpr int kIdsSourceFileNewer = 43554; // %s: the file's time
inline constexpr int kIdsSourceFileMissing = 43555;
inline constexpr int kIdsBaselineSourceLine = 43556;   // %s: row type name
inline constexpr int kIdsCustomAllocationLine = 43557; // %s: value, total, share
inline constexpr int kIdsSourceInformationTitle = 43558;
inline constexpr int kIdsSourceNameLine = 43559;        // %s: name
inline constexpr int kIdsSourceLastUpdatedLine = 43560; // %s: time
inline constexpr int kIdsDatabaseInformationTitle = 43561;
inline constexpr int kIdsCreatedOnLine = 43562;     // %s: time, user
inline constexpr int kIdsCreatedOriginLine = 43563; // %s: origin period, comment
inline constexpr int kIdsTrackingDatabaseTitle = 43564;

} // namespace vantrel::platform
