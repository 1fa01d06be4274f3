// String ids of the row catalogue: the archive row labels, the row-tree categories, the
// override editor's fixed rows, the graph-only system rows and the built-in item statuses.
#pragma once

namespace vantrel::platform {

inline constexpr int kIdsRowStatAtLeadTime = 34279;     // "%d": the lead time in periods
inline constexpr int kIdsRowBaselineAtLeadTime = 34280; // "%d"
inline constexpr int kIdsRowForecastAtLeadTime = 34281; // "%d"

inline constexpr int kIdsRowCategorySystem = 33784;
inline constexpr int kIdsRowCategoryConverted = 33392;
inline constexpr int kIdsRowCategoryPrevious = 34284;
inline constexpr int kIdsRowCategoryLeadTime = 34285;
inline constexpr int kIdsRowCategoryBlank = 33361;

inline constexpr int kIdsRowTimeFence = 33791;
inline constexpr int kIdsRowHistoricInterval = 33536;
inline constexpr int kIdsRowOriginalForecasts = 34597;

inline constexpr int kIdsStatusNotViewed = 37190;
inline constexpr int kIdsStatusViewed = 37191;
inline constexpr int kIdsStatusInProgress = 37192;
inline constexpr int kIdsStatusReviewedPeriod = 37194;
inline constexpr int kIdsStatusReviewedPermanent = 37195;

} // namespace vantrel::platform
