// Numeric ids of the texts of the Excel collaboration windows: the list of the project's
// workbooks and the making of new ones.
#pragma once

namespace vantrel::platform {

// The list of workbooks.
inline constexpr int kIdsCollabListEmpty = 34487;
inline constexpr int kIdsHeadingLastAction = 34520;
inline constexpr int kIdsHeadingItems = 33559;
inline constexpr int kIdsHeadingTemplate = 34460;
inline constexpr int kIdsHeadingSource = 33764;
// Making workbooks.
inline constexpr int kIdsCollabTemplateNotWorkbook = 34465;
inline constexpr int kIdsChooseCollabFolder = 34501;
inline constexpr int kIdsReplaceCollabWorkbooks = 34502;
inline constexpr int kIdsCollabValueWithoutItems = 34580; // "%s": the value
inline constexpr int kIdsExporting = 33234;

} // namespace vantrel::platform
