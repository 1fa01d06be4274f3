// Numeric ids of the texts of a parent project's work with its child projects.
#pragma once

namespace vantrel::platform {

// What happened to a child project, as its history lists it.
inline constexpr int kIdsChildSetCreated = 36919;
inline constexpr int kIdsChildSetUpdated = 36922;
inline constexpr int kIdsChildSetImported = 36923;
inline constexpr int kIdsChildSetAdded = 37055;
// Linking and importing child projects.
inline constexpr int kIdsChildNotFound = 37046; // "%s": the child's full path
inline constexpr int kIdsChildNotInBaseState = 37047;
inline constexpr int kIdsChildOriginDiffers = 37060;  // "%s" the child's, "%s" the parent's origin
inline constexpr int kIdsChildHorizonDiffers = 37061; // "%d" the child's, "%d" the parent's horizon
inline constexpr int kIdsChildHierarchiesIncompatible = 37066;
inline constexpr int kIdsChildNeedsUpdate = 37068;
inline constexpr int kIdsChildNotValid = 37108;      // "%s": the child's file name
inline constexpr int kIdsChildNotCompatible = 37109; // "%s": the child's file name
inline constexpr int kIdsChildImporting = 37111;     // "%s": the child's file name
inline constexpr int kIdsChildImported = 34478;      // "%s": the child's file name
inline constexpr int kIdsChildHierarchyChanges = 34546;
inline constexpr int kIdsChildStateDiffers = 34537; // "%s": the child's file name
// Saving and updating child projects.
inline constexpr int kIdsRowParentBaselineForecast = 36871;
inline constexpr int kIdsRowParentFinalForecast = 36872;
inline constexpr int kIdsChildNoMatchingItems = 37067; // "%s": the child's file name
inline constexpr int kIdsOperationCancelled = 37090;
inline constexpr int kIdsChildMappedHistoryNotCopied = 37105;
inline constexpr int kIdsChildGroupItemsIncompatible = 37106;

} // namespace vantrel::platform
