// A settings shell that records what each command opened, lets the test edit the working
// copies as the user would, and answers OK or Cancel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/commands/archive/override_report_format.h"
#include "app/commands/reports/report_settings_shell.h"
#include "app/document/exports/report_workbook_writer.h"

namespace vantrel::testing {

// Stands in for the settings windows so a command can be run to its end without a user. Each Show
// method adds a label to opened, may copy what it was handed into a shown field, runs the matching
// edit hook if one is set, and returns ok. The edit happens even when ok is false, so a test can
// show that a command drops an edited working copy on Cancel. The writer below does the same for
// report exports, with calls as its log and outcome as its answer.
class RecordingReportSettingsShell final : public ReportSettingsShell {
 public:
  bool CanShow() const override { return true; }
  bool CanShowEpicorOutputSettings() const override { return true; }
  bool ShowOptionSheet(ReportSettingsSheet& sheet) override {
    opened.push_back("sheet " + std::to_string(sheet.captionId));
    // Copied before the hook runs, so shownSheet holds what the command offered and not what the
    // test typed into it.
    shownSheet = sheet;
    // Calling an empty std::function throws, so an unset hook means the user changed nothing.
    if (editSheet) editSheet(sheet);
    return ok;
  }
  bool ShowOutlierSheet(OutlierSettingsSheet& sheet) override {
    opened.push_back("outliers " + std::to_string(sheet.captionId));
    shownOutliers = sheet;
    if (editOutliers) editOutliers(sheet);
    return ok;
  }
  bool ShowGenericSettings(GenericSettingsRequest& request) override {
    opened.push_back("generic " + std::to_string(request.kind) + "/" + std::to_string(request.captionId) +
                     "/" + std::to_string(request.helpTopic));
    if (editGeneric) editGeneric(request);
    return ok;
  }
  bool ShowLeadTimeSettings(LeadTimeSettings& settings) override {
    opened.push_back("lead times");
    shownLeadTimes = settings;
    if (editLeadTimes) editLeadTimes(settings);
    return ok;
  }
  bool ShowFvaReportSettings(FvaSettingsRequest& request) override {
    opened.push_back("fva " + std::to_string(request.overrideMode));
    if (editFva) editFva(request);
    return ok;
  }
  bool ShowExceptionSettings(ExceptionSettingsRequest& request) override {
    // The label carries the requested type and the type in the working copy: "exceptions 4/4"
    // means that both were 4.
    opened.push_back(std::string(request.waterfall ? "waterfall " : "exceptions ") +
                     std::to_string(request.exceptionType) + "/" +
                     std::to_string(request.working.ExceptionsType));
    if (editExceptions) editExceptions(request);
    return ok;
  }
  bool ShowOverrideReportFilter(CZELTOverrideFilterDlg& dialog) override {
    opened.push_back("override filter");
    // Taken ahead of editFilter, so a test sees the record the command prepared.
    shownFilter = dialog.Record();
    if (editFilter) editFilter(dialog);
    return ok;
  }
  bool ShowEpicorOutputSettings(CScriptDoc&, EpicorOutputSettings& working) override {
    opened.push_back("erp output");
    if (editEpicor) editEpicor(working);
    return ok;
  }
  bool ShowQueryReportDesign(CScriptDoc&) override {
    opened.push_back("query design");
    return ok;
  }

  bool ok = true; // the answer of every window
  // Grows over the life of the shell; a test that compares it whole after a second command has to
  // clear it first.
  std::vector<std::string> opened;
  ReportSettingsSheet shownSheet;
  OutlierSettingsSheet shownOutliers;
  LeadTimeSettings shownLeadTimes;
  OverrideReportFilterOptions shownFilter;
  std::function<void(ReportSettingsSheet&)> editSheet;
  std::function<void(OutlierSettingsSheet&)> editOutliers;
  std::function<void(GenericSettingsRequest&)> editGeneric;
  std::function<void(LeadTimeSettings&)> editLeadTimes;
  std::function<void(FvaSettingsRequest&)> editFva;
  std::function<void(ExceptionSettingsRequest&)> editExceptions;
  std::function<void(EpicorOutputSettings&)> editEpicor;
  std::function<void(CZELTOverrideFilterDlg&)> editFilter;
};

// A report workbook writer that records the reports asked for and answers as told.
class RecordingReportWorkbookWriter final : public ReportWorkbookWriter {
 public:
  // Logs only the kind of report and the number of items, so "tracking 3" is a tracking report
  // asked for three items. Nothing is written to disk.
  ReportWorkbookResult WriteReportWorkbook(CScriptDoc&, const std::vector<int>& items, const std::string&,
                                           int, bool tracking) override {
    calls.push_back(std::string(tracking ? "tracking " : "forecast ") + std::to_string(items.size()));
    ReportWorkbookResult result;
    result.outcome = outcome;
    return result;
  }
  std::string WhyNotWritten(bool) const override { return {}; }
  // Read at each call, so a test can change it between two exports.
  ReportWorkbookOutcome outcome = ReportWorkbookOutcome::Written;
  std::vector<std::string> calls;
};

} // namespace vantrel::testing
