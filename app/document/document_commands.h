// Command ids of the project commands routed to the document (ribbon and menu entries).
#pragma once

namespace vantrel {

inline constexpr int ID_DATA_FORECAST = 2531;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;
inline constexpr int ID_VIEW_FORECAST_REPORT = 2611;
inline constexpr int ID_SHOW_FORECAST_REPORT = 3015;
inline constexpr int ID_VIEW_GRAPH_1 = 2906;
inline constexpr int ID_VIEW_GRAPH_1_BIG = 3028;
inline constexpr int ID_VIEW_ADD_GRAPH = 2913;
inline constexpr int ID_VIEW_TRACKING_GRAPH = 2613;
inline constexpr int ID_VIEW_OVERRIDE = 2608;
inline constexpr int ID_VIEW_EXCEPTIONS_FIRST = 2890; // 2890..2895
inline constexpr int ID_SHOW_EXCEPTIONS_FIRST = 3280; // 3280..3285
inline constexpr int ID_EXPORT_FORECAST_REPORT = 2548;
inline constexpr int IDM_FORECAST_REPORT_SETTINGS = 2158;
inline constexpr int ID_IMPORT_HOT_LIST = 2564;
inline constexpr int ID_EXPORT_HOT_LIST = 2543;
inline constexpr int ID_EXPORT_CGF = 2541;
inline constexpr int ID_VIEW_CALC_ROWS_REPORT = 3360;
inline constexpr int ID_WINDOW_TILE_HORZ = 57651;
// Saving and closing; the Data Manager command (its first step is EnsureProjectDatabase).
inline constexpr int ID_DATA_SOURCES = 2539;
inline constexpr int ID_DATA_RECALCULATE = 2692;

} // namespace vantrel
