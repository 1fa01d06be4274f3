// The document's commands that open the settings of the reports and outputs, and the exports
// of the forecast, tracking and ERP reports. Each settings command prepares its working
// copies, shows its sheet or dialog through the shell, applies the result after OK and
// refreshes what depends on it. A run without windows refuses them by name.
#pragma once

#include <memory>

#include "app/commands/registry/command_registry.h"
#include "app/commands/reports/report_settings_shell.h"

namespace vantrel {

class CScriptDoc;
struct CViewSlot;

inline constexpr int ID_QUERY_REPORT_DESIGN = 2591;
inline constexpr int ID_ITEM_COMMENTS_REPORT_SETTINGS = 3587;
inline constexpr int IDM_PROD_MAPPING_REPORT_SETTINGS = 3262;
inline constexpr int IDM_OUTLIER_REPORT_SETTINGS = 3291;
inline constexpr int IDM_OUTLIER_SETTINGS = 2956;
inline constexpr int IDM_OUTLIER_SETTINGS_MENU_CMD = 2957;
inline constexpr int IDM_TRACK_SETTINGS = 2371;
inline constexpr int IDM_FVA_REPORT_SETTINGS = 3170;
inline constexpr int IDM_OVERRIDE_REPORT_SETTINGS = 2324;
inline constexpr int IDM_EXCEPT_VS_HIST_SETTINGS = 3020;
inline constexpr int IDM_EXCEPT_VS_ARCH_SETTINGS = 3021;
inline constexpr int IDM_EXCEPT_FC_ACCURACY_SETTINGS = 3022;
inline constexpr int IDM_EXCEPT_VS_CUSTOM_SETTINGS = 3023;
inline constexpr int IDM_EXCEPT_FVA_GLOBAL_SETTINGS = 3024;
inline constexpr int IDM_EXCEPT_WATERFALL_SETTINGS = 3025;
inline constexpr int ID_SAVE_EPICOR_OUTPUT = 3526;

// Update hints the settings commands send.
inline constexpr int kHintOutlierSettingsChanged = 6;
inline constexpr int kHintTrackingOptionsChanged = 7;
inline constexpr int kHintReportSettingsChanged = 8;

struct ReportSettingsHost {
  std::shared_ptr<ReportSettingsShell> shell;
};

// Each returns false, with a message naming the command, when it could not be done.
bool OnForecastReportSettings(CScriptDoc& doc, ReportSettingsShell& shell);
bool OnEpicorOutputDesign(CScriptDoc& doc, ReportSettingsShell& shell);
bool OnQueryReportDesign(CScriptDoc& doc, ReportSettingsShell& shell);
// 3587, 3262 and 3291: the attribute columns of the item comments, product mapping and
// outlier reports.
bool OnGenericReportSettings(CScriptDoc& doc, ReportSettingsShell& shell, int commandId);
bool OnOutlierSettings(CScriptDoc& doc, ReportSettingsShell& shell);
bool OnTrackSettings(CScriptDoc& doc, ReportSettingsShell& shell);
bool OnFvaReportSettings(CScriptDoc& doc, ReportSettingsShell& shell);
bool OnOverrideReportSettings(CScriptDoc& doc, ReportSettingsShell& shell);
bool OnExceptionSettings(CScriptDoc& doc, ReportSettingsShell& shell, int commandId);
// The exception settings' Apply: the request's options (the document keeps its own report
// type) and optional columns become the document's and its view's; when that changed
// anything, each column filter of the view follows its column by heading (a column that went
// drops its filter) and the open views of the kind are refreshed. `otherChanges` says that the
// caller changed what the report shows besides the request (its rows). True when anything
// changed.
bool ApplyExceptionSettings(CScriptDoc& doc, const ExceptionSettingsRequest& request,
                            bool otherChanges = false);
// The view's optional columns as the settings show them.
ExceptionColumnFlags GetExceptionColumnFlags(const CViewSlot& slot);

// 2548 and 2595 with the document's export scope, through the program's report workbook
// writer (DocumentServices::reportWorkbooks); without one the export fails naming it.
bool OnExportForecastReport(CScriptDoc& doc);
bool OnExportTrackingReport(CScriptDoc& doc);
// 3525 and 3526: the ERP output when every role is mapped; otherwise its settings where a
// window can show them (a run without one reports the incomplete settings).
bool OnExportEpicorOutput(CScriptDoc& doc, ReportSettingsShell& shell, int commandId);

// The enabling rules.
bool OnUpdateOutlierSettings(const CScriptDoc& doc);
// 2371, 3170 and 2595: data read, an active forecastable item, the project database
// connected and at least two archived forecast origins.
bool OnUpdateTrackSettings(CScriptDoc& doc);
bool OnUpdateOverrideReportSettings(const CScriptDoc& doc);

void RegisterReportSettingsCommands(CommandRegistry& registry, CScriptDoc& doc, ReportSettingsHost host);

} // namespace vantrel
