// The forecast value added report's settings (dialog 263) without a toolkit: the process
// steps the project has, each reported as a row and, for the steps that can be compared to,
// as a column; the error in units or in percent, whether values are shown, and the lead time.
// The dialog edits a working copy; Apply stores it in the project and refreshes the open FVA
// reports.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/commands/reports/report_settings_shell.h"
#include "app/ui/dialogs/property_page_base.h"

namespace vantrel::ui {

inline constexpr int kFvaDialogId = 263;
inline constexpr int kIdFvaSteps = 1510;
inline constexpr int kIdFvaUnits = 3172;
inline constexpr int kIdFvaPercent = 3173;
inline constexpr int kIdFvaShowValues = 3174;
inline constexpr int kIdFvaLeadTime = 1614;
inline constexpr int kIdFvaLeadTimeSpin = 1857;
inline constexpr int kIdApply = 1009;

// One row of the step list: the step's name, its Rows check and, where it has one, its
// Columns check.
struct FvaStepRow {
  std::string name;
  bool rows = false;
  bool hasColumns = false;
  bool columns = false;
};

class CFVAReportSettingsDlg {
 public:
  // The working settings are the request's (the project's stored ones); the dialog limits them
  // to the steps the project has now.
  CFVAReportSettingsDlg(CScriptDoc& doc, FvaSettingsRequest& request);

  // Fills the step list and the four values; the dialog is ready from then on.
  void OnInitDialog();
  const std::vector<FvaStepRow>& Steps() const { return steps_; }
  void SetRows(std::size_t step, bool checked);
  void SetColumns(std::size_t step, bool checked);

  // The four bound controls.
  bool units = false;
  bool percent = false;
  bool showValues = false;
  std::string leadTimeText;
  int LeadTimeMax() const;

  // The controls into the working settings. With neither error radio chosen the units are
  // chosen again, with the asterisk sound; true when that happened.
  bool OnSettingsChanged();
  // Whether the working settings differ from the project's, both limited to the steps offered.
  bool ApplyEnabled() const;
  // The lead time's text when it cannot be stored.
  std::optional<PageRefusal> RefusedInput() const;
  // Stores the working settings in the project and refreshes the open FVA reports.
  void Apply();
  // OK: Apply, and the request gets what was stored.
  void OnOK();
  const FVAReportSettings& Working() const { return working_; }

 private:
  void AddStep(const std::string& name, bool hasColumns);
  // The settings with only the chosen steps the list offers: a step the project no longer
  // has is neither shown nor stored.
  FVAReportSettings Offered(const FVAReportSettings& settings) const;
  CScriptDoc& doc_;        // the row labels
  WindowDocument& window_; // the settings, options and views the window changes
  FvaSettingsRequest& request_;
  FVAReportSettings working_;
  std::vector<FvaStepRow> steps_;
  bool ready_ = false;
};

} // namespace vantrel::ui
