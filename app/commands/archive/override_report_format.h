// The override report's format as data: which overrides it shows (current, this session,
// this process, or a custom choice by origin range, project and similar series), its layout
// (summary header rows, headers only) and the components it carries (description, the item
// status columns, Pareto statistics, the project's attributes), with the controls each mode
// offers and Set as Default. The window draws it.
#pragma once

#include <string>
#include <vector>

#include "app/core/settings/option_blocks.h"

namespace vantrel {

class CScriptDoc;
struct CViewSlot;

// Which controls are offered, by their meaning.
struct OverrideFormatControls {
  bool includeLabel = false;  // the components' label: current overrides only
  bool customFilters = false; // similar series, current project, origin range switch
  bool summaryHeader = false;
  bool headersOnly = false;
  bool originRange = false; // the two origins
  bool setDefault = false;  // the project's format differs from the default
  bool operator==(const OverrideFormatControls&) const = default;
};

struct FormatComponent {
  std::string name;
  bool checked = false;
};

class CZELTOverrideFilterDlg {
 public:
  enum Mode { kCurrent = 0, kSession = 1, kProcess = 2, kCustom = 3 };

  // Keeps a copy of the project's format for Cancel; both origins start at the current
  // origin (OK keeps them so).
  CZELTOverrideFilterDlg(CScriptDoc& doc, OverrideReportFilterOptions& project,
                         OverrideReportFilterOptions& defaults);

  // The components (description, the five status columns, Pareto, every attribute) checked
  // as the report shows them, then the controls' state.
  void OnInitDialog();

  void SetMode(int mode);
  void SetFilterByOrigin(bool on);
  void SetFilterByProject(bool on);
  void SetFilterBySimilarSeries(bool on);
  void SetSummaryHeader(bool on);
  void SetHeadersOnly(bool on);
  // Each origin kept within the history.
  void SetOriginRange(int from, int to);
  void SetComponent(std::size_t index, bool checked);

  // The default becomes the project's format.
  void OnSetDefault();
  // The components into the report, the report redrawn and the project marked modified.
  void OnApply();
  void OnOK() { OnApply(); }
  // The project's format as it was before the dialog.
  void OnCancel();

  const OverrideFormatControls& Controls() const { return controls_; }
  const std::vector<FormatComponent>& Components() const { return components_; }
  const OverrideReportFilterOptions& Record() const { return project_; }
  std::string FromLabel() const;
  std::string ToLabel() const;
  int RangeMinimum() const { return firstPeriod_; }
  int RangeMaximum() const { return lastPeriod_; }

 private:
  void UpdateControls();
  CViewSlot& ReportSettings();

  CScriptDoc& doc_;
  OverrideReportFilterOptions& project_;
  OverrideReportFilterOptions& defaults_;
  OverrideReportFilterOptions saved_;
  int firstPeriod_ = 0;
  int lastPeriod_ = 0;
  bool ready_ = false;
  std::vector<FormatComponent> components_;
  OverrideFormatControls controls_;
};

} // namespace vantrel
