// The windows the report and output settings commands open: property sheets and dialogs over
// working copies the command prepared. The command applies a sheet's copies after OK and
// refreshes what depends on them; the dialogs that apply themselves get the document. A run
// without windows has NoReportSettingsShell, and the commands refuse by name there.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/core/settings/exceptions_report_options.h"
#include "app/core/settings/inival.h"
#include "app/core/settings/option_blocks.h"
#include "app/document/document/state/project_settings_record.h"

namespace vantrel {

class CScriptDoc;
class CZELTOverrideFilterDlg;

// A property sheet of option pages over one working copy of the options.
struct ReportSettingsSheet {
  int captionId = 0;
  std::vector<std::string> pages; // the pages' classes in the order they stand
  bool applyButton = true;
  _inivalex working;
  int sharedStatisticsCheck = 1; // check box 1004 of the within-sample and hold-out pages
};

// The outlier sheet's working values: the detection block, the report's three switches and
// the attribute columns of the outlier report.
struct OutlierSettingsSheet {
  int captionId = 0;
  std::vector<std::string> pages;
  bool applyButton = false;
  OutlierOptions detection;
  int stats = 0;
  int description = 0;
  int pareto = 0;
  std::set<std::string> attributeColumns;
  bool operator==(const OutlierSettingsSheet&) const = default;
};

// The attribute columns of one report kind (dialog 267).
struct GenericSettingsRequest {
  int kind = 0;
  int captionId = 0;
  int helpTopic = 0;
  std::set<std::string> attributeColumns;
};

// The tracking report's lead times and periods.
struct LeadTimeSettings {
  int trackingPeriods = 0;
  int inclPrecedingForecasts = 0;
  std::set<int> leadTimes;
  bool operator==(const LeadTimeSettings&) const = default;
};

// The forecast-value-added rows of the project's override mode; its three switches start
// the dialog's check boxes and its lead time the fourth setting.
struct FvaSettingsRequest {
  int overrideMode = 0;
  FVAReportSettings selection;
};

// The optional columns of an exception view (its record's flags), in the order of the
// settings' column list.
struct ExceptionColumnFlags {
  int state = 0;
  int assignedBy = 0;
  int assignedDate = 0;
  int viewedBy = 0;
  int viewedDate = 0;
  int description = 0;
  int pareto = 0;
  int commentsYesNo = 0;
  int comments = 0;
  bool operator==(const ExceptionColumnFlags&) const = default;
};

// One exception type's settings (the waterfall dialog for type 5): the working options and
// the view's optional columns.
struct ExceptionSettingsRequest {
  int commandId = 0;
  int exceptionType = 0;
  bool waterfall = false;
  ExceptionsReportOptions working;
  ExceptionColumnFlags columns;
};

class ReportSettingsShell {
 public:
  virtual ~ReportSettingsShell() = default;
  // Whether windows can be shown at all.
  virtual bool CanShow() const = 0;
  // Whether the ERP output settings can be shown; the export falls back to reporting the
  // incomplete settings where they cannot.
  virtual bool CanShowEpicorOutputSettings() const = 0;
  // Each shows its window modally; true for OK.
  virtual bool ShowOptionSheet(ReportSettingsSheet& sheet) = 0;
  virtual bool ShowOutlierSheet(OutlierSettingsSheet& sheet) = 0;
  virtual bool ShowGenericSettings(GenericSettingsRequest& request) = 0;
  virtual bool ShowLeadTimeSettings(LeadTimeSettings& settings) = 0;
  virtual bool ShowFvaReportSettings(FvaSettingsRequest& request) = 0;
  virtual bool ShowExceptionSettings(ExceptionSettingsRequest& request) = 0;
  // The override report's format dialog; it applies itself (OnOK) or restores (OnCancel).
  virtual bool ShowOverrideReportFilter(CZELTOverrideFilterDlg& dialog) = 0;
  // The ERP output settings over a working copy.
  virtual bool ShowEpicorOutputSettings(CScriptDoc& doc, EpicorOutputSettings& working) = 0;
  // The query designer over the query report's name, text, tables and output mode, edited
  // in place; it applies its own result.
  virtual bool ShowQueryReportDesign(CScriptDoc& doc) = 0;
};

// A run without windows: nothing can be shown, so no Show is ever asked for.
class NoReportSettingsShell final : public ReportSettingsShell {
 public:
  bool CanShow() const override { return false; }
  bool CanShowEpicorOutputSettings() const override { return false; }
  bool ShowOptionSheet(ReportSettingsSheet&) override { return false; }
  bool ShowOutlierSheet(OutlierSettingsSheet&) override { return false; }
  bool ShowGenericSettings(GenericSettingsRequest&) override { return false; }
  bool ShowLeadTimeSettings(LeadTimeSettings&) override { return false; }
  bool ShowFvaReportSettings(FvaSettingsRequest&) override { return false; }
  bool ShowExceptionSettings(ExceptionSettingsRequest&) override { return false; }
  bool ShowOverrideReportFilter(CZELTOverrideFilterDlg&) override { return false; }
  bool ShowEpicorOutputSettings(CScriptDoc&, EpicorOutputSettings&) override { return false; }
  bool ShowQueryReportDesign(CScriptDoc&) override { return false; }
};

} // namespace vantrel
