// The plan-versus-actual (waterfall) exception report's settings (dialog 142) without a
// toolkit: the forecast kinds compared, the measures shown, the lead time, the analysis and
// the view's columns. The controls edit the request's working options; Apply (and OK) stores
// them, the columns and the attribute set by the exceptions' Apply rule
// (ApplyExceptionSettings); Set as Default copies the report's fields into the application's
// defaults.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/commands/reports/report_settings_shell.h"
#include "app/core/settings/inival.h"
#include "app/ui/dialogs/check_combo.h"
#include "app/ui/dialogs/property_page_base.h"
#include "app/ui/report_settings/exception_column_list.h"

namespace vantrel {
class CScriptDoc;
} // namespace vantrel

namespace vantrel::ui {

inline constexpr int kExceptWaterfallDialogId = 142;
inline constexpr int kIdWaterfallKinds = 2710;
inline constexpr int kIdWaterfallMeasures = 2711;
inline constexpr int kIdWaterfallLeadTime = 1614;
inline constexpr int kIdWaterfallLeadTimeSpin = 1857;
inline constexpr int kIdWaterfallAnalysis = 1007;
inline constexpr int kIdExceptionColumns = 3623;
inline constexpr int kIdExceptionSetAsDefault = 1257;

class CExceptWaterfallDlg {
 public:
  // `defaults` are the application's default options, which Set as Default writes.
  CExceptWaterfallDlg(CScriptDoc& doc, ExceptionSettingsRequest& request, _inivalex& defaults);

  void OnInitDialog();

  // The controls: the kinds and the measures (each sorted by name), the lead time, the
  // analysis (by its code) and the column list.
  CheckComboModel kinds;
  CheckComboModel measures;
  std::string leadTimeText;
  int analysisType = 0;
  std::vector<ColumnListEntry> columns;
  int LeadTimeMax() const;
  // The analyses offered: series, end position, component, with their codes.
  static std::vector<std::pair<std::string, int>> Analyses();

  // The analysis changed: with the document's reports of the waterfall type, an end-position
  // or component analysis takes waterfall type 3 for the types 0, 1, 2 and 5, and the series
  // analysis takes 3 for type 6.
  void OnAnalysisTypeChange();
  // Any other control changed.
  void OnSettingChanged();
  bool IsChanged() const;
  bool ApplyEnabled() const { return applyEnabled_; }
  bool DefaultEnabled() const { return defaultEnabled_; }
  // The lead time's text when it is no whole number.
  std::optional<PageRefusal> RefusedInput() const;
  // Stores the settings by the Apply rule; the Apply button stays as it was.
  void Apply();
  void SetAsDefault();

 private:
  // The controls into the working options and the working columns.
  void ReadControls();
  void UpdateDefaultButton();

  CScriptDoc& doc_;
  ExceptionSettingsRequest& request_;
  _inivalex& defaults_;
  std::set<std::string> attributes_; // the working attribute column set
  bool applyEnabled_ = false;
  bool defaultEnabled_ = false;
  bool initialised_ = false;
};

} // namespace vantrel::ui
