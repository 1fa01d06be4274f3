// Command ids of the project commands routed to the document (ribbon and menu entries).
#pragma once

namespace vantrel {

inline constexpr int ID_DATA_FORECAST = 2531;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_PROJECT_MGMT = 2590; // the super project's management dialog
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
// Opening a project and the Read Data command.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_BATCH_OVERRIDES = 2532;       // the batch override step after a forecast
inline constexpr int ID_RELOAD_CHILD_PROJECTS = 3608; // the changed child projects are read again
inline constexpr int ID_EXPORT_NUMERIC_CHECKED = 2537;
inline constexpr int ID_BASELINE_FORECASTS = 2317;
inline constexpr int ID_GRAPH_FORMAT = 2911;
inline constexpr int ID_TOGGLE_SCRIPT_DETAIL = 2605;
inline constexpr int ID_TOGGLE_DISCONTINUED_ITEMS = 2681;

// The forecast, recalculate and batch chain commands, and the exports the batch outputs send.
inline constexpr int ID_BATCH_OUTPUTS = 2863;
inline constexpr int ID_DATA_RECALCULATE_HOME = 3090;
inline constexpr int ID_FORECAST_REPORT_HOT_LIST = 2248;
inline constexpr int ID_NUMERIC_OUTPUT_HOT_LIST = 2249;
inline constexpr int ID_WATERFALL_REPORT_HOT_LIST = 2250;
inline constexpr int ID_EXPORT_NUMERIC_OUTPUT = 2577;
inline constexpr int ID_SAVE_NUMERIC_OUTPUT = 3011;
inline constexpr int ID_EXPORT_EPICOR_OUTPUT = 3525;
inline constexpr int ID_EXPORT_ITEM_REPORT = 2575;
inline constexpr int ID_EXPORT_OUTLIERS_REPORT = 2585;
inline constexpr int ID_EXPORT_OVERRIDES_REPORT = 2586;
inline constexpr int ID_ADD_TO_ARCHIVE = 2596;
inline constexpr int ID_CREATE_DSN = 2581;
inline constexpr int ID_OPER_INIT_ARCH = 2601;
// The archive's windows: the control panel, archived forecasts of another project, and the
// archived override sets.
inline constexpr int ID_ZELT_DATABASE_INFO = 2598;
inline constexpr int ID_ZELT_IMPORT_ARCH_FORECASTS = 2599;
inline constexpr int ID_ZELT_IMPORT_OVERRIDES = 2600;
inline constexpr int ID_EXPORT_TRACKING_REPORT = 2595;
inline constexpr int ID_EXPORT_QUERY_REPORT = 2656;
// The report tables saved as workbooks: override files and records, override transactions,
// item comments, product mappings and mapped history (each mapping command has two ids).
inline constexpr int ID_EXPORT_OVERRIDES_FILE = 2588;
inline constexpr int ID_EXPORT_OVERRIDE_RECORDS = 2589;
inline constexpr int ID_EXPORT_OVERRIDES_TRANS_REPORT = 2592;
inline constexpr int ID_EXPORT_ITEM_COMMENTS_REPORT = 3588;
inline constexpr int ID_EXPORT_PROD_MAPPING_REPORT = 3263;
inline constexpr int ID_EXPORT_PROD_MAPPING_REPORT_2 = 3264;
inline constexpr int ID_EXPORT_PROD_MAPPING_OUTPUT = 3268;
inline constexpr int ID_EXPORT_PROD_MAPPING_OUTPUT_2 = 3269;
inline constexpr int ID_EXPORT_MAPPED_HIST_OUTPUT = 3273;
inline constexpr int ID_EXPORT_MAPPED_HIST_OUTPUT_2 = 3274;
inline constexpr int IDM_EXPORT_EXCEPT_VS_HIST = 2962;
inline constexpr int IDM_EXPORT_EXCEPT_CUSTOM = 2963;
inline constexpr int IDM_EXPORT_EXCEPT_FORECASTS_VS_ARCH = 2964;
inline constexpr int IDM_EXPORT_EXCEPT_ARCH_VS_ACTUAL = 2965;
inline constexpr int IDM_EXPORT_EXCEPT_WATERFALL = 2966;
inline constexpr int IDM_EXPORT_EXCEPT_FVA_GLOBAL = 3182;

// Imports from other projects and databases, and two small project commands.
inline constexpr int ID_IMPORT_CGF = 2561;
inline constexpr int ID_IMPORT_LAYOUTS = 2713;
inline constexpr int ID_IMPORT_ITEM_COMMENTS = 3589;
inline constexpr int ID_IMPORT_ITEM_COMMENTS_EXCEL = 3595;
inline constexpr int ID_IMPORT_ITEM_COMMENTS_PROJ = 3596;
inline constexpr int ID_IMPORT_ITEM_COMMENTS_ODBC = 3597;
inline constexpr int ID_IMPORT_SETTINGS = 2565;
inline constexpr int ID_EXPORT_HELPERS = 2542;
// The item statuses from a workbook (3676 and its Excel entry 3677), another project (3678)
// or a database table (3679, no ribbon entry).
inline constexpr int ID_IMPORT_ITEM_STATUS = 3676;
inline constexpr int ID_IMPORT_ITEM_STATUS_EXCEL = 3677;
inline constexpr int ID_IMPORT_ITEM_STATUS_PROJ = 3678;
inline constexpr int ID_IMPORT_ITEM_STATUS_TABLE = 3679;
inline constexpr int ID_REFRESH_NAVIGATOR = 3598;
inline constexpr int ID_OBFUSCATE_PROJECT = 3599;
// The overrides turned into inherited overrides, and the statistical forecasts unlocked.
inline constexpr int ID_OPER_INHERIT_OVRS = 2582;
inline constexpr int ID_UNLOCK_STAT_FORECASTS = 2645;

} // namespace vantrel
