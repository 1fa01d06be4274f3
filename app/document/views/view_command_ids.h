// Command ids of the view commands, the tracking and number display switches and printing.
#pragma once

#include "app/document/document/seams/document_commands.h"

namespace vantrel {

inline constexpr int ID_VIEW_GRAPH_2 = 2907;
inline constexpr int ID_VIEW_GRAPH_3 = 2908;
inline constexpr int ID_VIEW_GRAPH_4 = 2909;
inline constexpr int ID_VIEW_GRAPH_5 = 2910;
inline constexpr int ID_VIEW_EXCEPTIONS_VS_HIST = 2890;
inline constexpr int ID_VIEW_EXCEPTIONS_FC_VS_ARCH = 2891;
inline constexpr int ID_VIEW_EXCEPTIONS_FC_ACCURACY = 2892;
inline constexpr int ID_VIEW_EXCEPTIONS_FVA_GLOBAL = 2893;
inline constexpr int ID_VIEW_EXCEPTIONS_CUSTOM = 2894;
inline constexpr int ID_VIEW_EXCEPTIONS_WATERFALL = 2895;
inline constexpr int ID_SHOW_EXCEPTIONS_VS_HIST = 3280;
inline constexpr int ID_SHOW_EXCEPTIONS_FC_VS_ARCH = 3281;
inline constexpr int ID_SHOW_EXCEPTIONS_FC_ACCURACY = 3282;
inline constexpr int ID_SHOW_EXCEPTIONS_FVA_GLOBAL = 3283;
inline constexpr int ID_SHOW_EXCEPTIONS_CUSTOM = 3284;
inline constexpr int ID_SHOW_EXCEPTIONS_WATERFALL = 3285;
inline constexpr int ID_VIEW_ITEM_REPORT = 2604;
inline constexpr int ID_VIEW_NUMERIC_OUTPUT = 2606;
inline constexpr int ID_VIEW_OUTLIER_REPORT = 2607;
inline constexpr int ID_VIEW_OVERRIDE_REPORT_ZELT = 2609;
inline constexpr int ID_VIEW_QUERY_REPORT = 2610;
inline constexpr int ID_VIEW_TRACKING = 2612;
inline constexpr int ID_VIEW_TRACKING_REPORT = 2614;
inline constexpr int ID_VIEW_DIAGNOSTICS_GRAPH = 2751;
inline constexpr int ID_VIEW_FVA_REPORT = 2862;
inline constexpr int ID_SHOW_NUMERIC_OUTPUT = 3010;
inline constexpr int ID_SHOW_QUERY_REPORT = 3012;
inline constexpr int ID_SHOW_OVERRIDE_REPORT = 3013;
inline constexpr int ID_SHOW_ITEM_REPORT = 3014;
inline constexpr int ID_VIEW_TRACKING_HOME = 3069;
inline constexpr int ID_SHOW_FVA_REPORT = 3239;
inline constexpr int ID_VIEW_PROD_MAPPING_REPORT = 3260;
inline constexpr int ID_SHOW_PROD_MAPPING_REPORT = 3261;
inline constexpr int ID_VIEW_PROD_MAPPING_OUTPUT = 3265;
inline constexpr int ID_SHOW_PROD_MAPPING_OUTPUT = 3266;
inline constexpr int ID_VIEW_MAPPED_HIST_OUTPUT = 3270;
inline constexpr int ID_SHOW_MAPPED_HIST_OUTPUT = 3271;
inline constexpr int ID_SHOW_OUTLIER_REPORT = 3290;
inline constexpr int ID_VIEW_OVERRIDE_REPORT_FIR = 3445;
inline constexpr int ID_VIEW_OVERRIDE_TRANSACTIONS_REPORT = 3447;
inline constexpr int ID_VIEW_OVERRIDE_RECORD_REPORT = 3458;
inline constexpr int ID_VIEW_EPICOR_OUTPUT = 3527;
inline constexpr int ID_SHOW_EPICOR_OUTPUT = 3528;
inline constexpr int ID_EPICOR_OUTPUT_SETTINGS = 3529;
// Snaps the open views to the grid of the window area (sent by the main frame when its new
// size leaves a view outside the area).
inline constexpr int ID_SNAP_VIEWS_TO_GRID = 2917;

// The tracking report switches of the tracking graph's menu.
inline constexpr int ID_TRACKING_ADJUSTED = 2363;
inline constexpr int ID_TRACKING_COMPONENT_ANALYSIS = 2364;
inline constexpr int ID_TRACKING_END_ITEM_ANALYSIS = 2365;
inline constexpr int ID_TRACKING_SERIES_ANALYSIS = 2366;
inline constexpr int ID_TRACKING_ERROR = 2367;
inline constexpr int ID_TRACKING_FORECAST = 2368;
inline constexpr int ID_TRACKING_PERCENT_ERROR = 2369;
inline constexpr int ID_TRACKING_BASELINE = 2370;
inline constexpr int ID_TRACKING_STATISTICAL = 2372;
inline constexpr int ID_TRACKING_NAMES = 2697;

// Number display.
inline constexpr int ID_SHOW_THOUSANDS = 2318;
inline constexpr int ID_MODEL_PRECISION_FIRST = 2831; // 2831..2836: 1 to 6 decimals
inline constexpr int ID_MODEL_PRECISION_LAST = 2836;

// Arranging the windows on the snap grid.
inline constexpr int ID_ARRANGE_VIEWS = 2916;
inline constexpr int ID_ARRANGE_VIEWS_AFTER_MOVE = 2917;
// The project's default views: the override view and graph 1, tiled.
inline constexpr int ID_SHOW_DEFAULT_VIEWS = 2662;
// The grid spacing between the arranged windows: none, 10 and 20 pixels.
inline constexpr int ID_GRID_SPACING_NONE = 3365;
inline constexpr int ID_GRID_SPACING_NORMAL = 3366;
inline constexpr int ID_GRID_SPACING_WIDE = 3367;

// The framework's printing commands.
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;

} // namespace vantrel
