/*
 * Opens the modal windows behind the report settings commands and turns the way each one ended
 * into a bool. Most windows work on the document held here, two on the one passed in. Where a
 * window edits the document itself, the result is copied into the command's struct afterwards, so
 * document and struct must be kept in step. The parent window is asked for at each opening and not
 * stored.
 */
#include "app/ui/report_settings/wx/wx_report_settings_shell.h"

#include <utility>

#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/ui/archive/wx/override_filter_view.h"
#include "app/ui/erp_output/wx/epicor_output_view.h"
#include "app/ui/options/wx/options_sheet_view.h"
#include "app/ui/report_settings/lead_time_settings.h"
#include "app/ui/report_settings/report_sheet_page.h"
#include "app/ui/report_settings/wx/except_multi_state_dlg.h"
#include "app/ui/report_settings/wx/except_waterfall_dlg.h"
#include "app/ui/report_settings/wx/fva_report_settings_dlg.h"
#include "app/ui/report_settings/wx/generic_settings_dlg.h"
#include "app/ui/report_settings/wx/lead_time_dlg.h"
#include "app/ui/report_settings/wx/report_sheet_view.h"
#include "app/ui/sql_query/wx/sel_query_view.h"

namespace vantrel::ui {

WxReportSettingsShell::WxReportSettingsShell(CScriptDoc& document, std::function<wxWindow*()> parent)
    : document_(document), parent_(std::move(parent)) {}

bool WxReportSettingsShell::ShowOptionSheet(ReportSettingsSheet& sheet) {
  // Other sheets are turned away before the document's options are overwritten below.
  if (sheet.captionId != kIdsReportDesignCaption) return false;
  // The pages edit the document's options in place (Apply shows at once, Cancel goes back to
  // the last Apply); they start from the command's copy, which has a style chosen.
  document_.Options() = sheet.working;
  const bool ok = RunForecastReportSheet(parent_(), document_);
  // Read back after Cancel too: following Apply and then Cancel the answer is false, yet the
  // working copy still equals the document's options.
  sheet.working = document_.Options();
  return ok;
}

bool WxReportSettingsShell::ShowOutlierSheet(OutlierSettingsSheet& sheet) {
  return RunOutlierSettingsSheet(parent_(), document_, sheet.captionId, sheet.detection);
}

bool WxReportSettingsShell::ShowFvaReportSettings(FvaSettingsRequest& request) {
  WxFvaReportSettingsDlg dialog(parent_(), document_, request);
  return dialog.ShowModal() == wxID_OK;
}

bool WxReportSettingsShell::ShowOverrideReportFilter(CZELTOverrideFilterDlg& dialog) {
  WxOverrideFilterDlg window(parent_(), dialog);
  return window.ShowModal() == wxID_OK;
}

bool WxReportSettingsShell::ShowExceptionSettings(ExceptionSettingsRequest& request) {
  // Both dialogs below take a reference into the settings, so without settings the answer is the
  // same as for Cancel.
  if (document_.Settings() == nullptr) return false;
  if (!request.waterfall) {
    WxExceptMultiStateDlg dialog(parent_(), document_, request, document_.Settings()->Options);
    return dialog.ShowModal() == wxID_OK;
  }
  WxExceptWaterfallDlg dialog(parent_(), document_, request, document_.Settings()->Options);
  return dialog.ShowModal() == wxID_OK;
}

bool WxReportSettingsShell::ShowGenericSettings(GenericSettingsRequest& request) {
  WxGenericSettingsDlg dialog(parent_(), document_, request);
  dialog.SetDialogId(static_cast<std::uint32_t>(request.helpTopic)); // its help topic
  return dialog.ShowModal() == wxID_OK;
}

bool WxReportSettingsShell::ShowLeadTimeSettings(LeadTimeSettings& settings) {
  // Copied before the dialog opens, because the dialog works on the document and Cancel needs the
  // opening values.
  const LeadTimeSettings opened = settings;
  WxLeadTimeDlg dialog(parent_(), document_);
  if (dialog.ShowModal() != wxID_OK) {
    RestoreLeadTimeSettings(document_, opened);
    return false;
  }
  settings = CurrentLeadTimeSettings(document_);
  return true;
}

bool WxReportSettingsShell::ShowEpicorOutputSettings(CScriptDoc& doc, EpicorOutputSettings& working) {
  WxEpicorOutputDlg dialog(parent_(), doc);
  if (dialog.ShowModal() != wxID_OK) return false;
  // Only OK reaches this line; otherwise the caller's struct stays as it was.
  working = dialog.Logic().Edited();
  return true;
}

bool WxReportSettingsShell::ShowQueryReportDesign(CScriptDoc& doc) {
  WxSelQueryDlg dialog(parent_(), doc);
  // The answer is true however the window was closed, as its Apply has written the settings by
  // itself.
  dialog.ShowModal();
  return true;
}

} // namespace vantrel::ui
