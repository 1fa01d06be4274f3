#include "app/ui/report_settings/wx/wx_report_settings_shell.h"

#include <utility>

#include "app/document/document/script_doc.h"
#include "app/ui/report_settings/report_sheet_page.h"
#include "app/ui/report_settings/wx/report_sheet_view.h"

namespace vantrel::ui {

WxReportSettingsShell::WxReportSettingsShell(CScriptDoc& document, std::function<wxWindow*()> parent)
    : document_(document), parent_(std::move(parent)) {}

bool WxReportSettingsShell::ShowOptionSheet(ReportSettingsSheet& sheet) {
  if (sheet.captionId != kIdsReportDesignCaption) return false;
  // The pages edit the document's options in place (Apply shows at once, Cancel goes back to
  // the last Apply); they start from the command's copy, which has a style chosen.
  document_.options = sheet.working;
  const bool ok = RunForecastReportSheet(parent_(), document_);
  sheet.working = document_.options;
  return ok;
}

} // namespace vantrel::ui
