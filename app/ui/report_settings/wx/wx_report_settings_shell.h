// The desktop's windows of the report settings commands. The forecast report's settings
// sheet opens over the document's options; the windows not built yet answer as a run
// without them does, and their commands are withheld in the frame
// (WithholdReportSettingsWithoutWindow).
#pragma once

#include <functional>

#include "app/commands/reports/report_settings_shell.h"

class wxWindow;

namespace vantrel::ui {

class WxReportSettingsShell final : public ReportSettingsShell {
 public:
  WxReportSettingsShell(CScriptDoc& document, std::function<wxWindow*()> parent);

  bool CanShow() const override { return true; }
  bool CanShowEpicorOutputSettings() const override { return true; }
  // The forecast report's sheet: the pages edit the document's options, starting from the
  // sheet's working copy; after OK the working copy is what they applied.
  bool ShowOptionSheet(ReportSettingsSheet& sheet) override;
  // The Outliers page of the Options sheet alone; after OK the sheet's detection block is
  // what the page shows.
  bool ShowOutlierSheet(OutlierSettingsSheet& sheet) override;
  bool ShowGenericSettings(GenericSettingsRequest& request) override;
  // The tracking settings; after Cancel the document's periods, preceding forecasts and lead
  // times go back to the opening's.
  bool ShowLeadTimeSettings(LeadTimeSettings& settings) override;
  bool ShowFvaReportSettings(FvaSettingsRequest& request) override;
  // The plan-versus-actual, forecast-versus-history and history-versus-lead-time reports'
  // settings; the other exception types' windows are not built (their commands are withheld).
  bool ShowExceptionSettings(ExceptionSettingsRequest& request) override;
  // The override report's format; the command applies it after OK and restores it after Cancel.
  bool ShowOverrideReportFilter(CZELTOverrideFilterDlg& dialog) override;
  // The ERP output settings window; its Apply and OK give the document the edited settings,
  // which the working copy then holds.
  bool ShowEpicorOutputSettings(CScriptDoc& doc, EpicorOutputSettings& working) override;
  // The SQL query window; its Apply writes the query report's settings.
  bool ShowQueryReportDesign(CScriptDoc& doc) override;

 private:
  CScriptDoc& document_;
  std::function<wxWindow*()> parent_;
};

} // namespace vantrel::ui
