// The settings of five exception reports without a toolkit (forecast versus history, type 0;
// history versus lead time, 3; forecast versus archive, 4; custom, 7; FVA global, 9): the
// period range with each type's counting and corrections, the use-default comparison, the
// forecast kinds or archived forecasts compared, the check boxes and the column list. The
// controls edit working values; Apply (and OK) stores them into the request's options and
// applies them by the exceptions' Apply rule (ApplyExceptionSettings).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/commands/reports/report_settings_shell.h"
#include "app/ui/dialogs/check_combo.h"
#include "app/ui/report_settings/exception_column_list.h"

namespace vantrel {
class CScriptDoc;
} // namespace vantrel

namespace vantrel::ui {

class CExceptMultiStateDlg {
 public:
  CExceptMultiStateDlg(CScriptDoc& doc, ExceptionSettingsRequest& request);

  void OnInitDialog();
  int Type() const { return request_.exceptionType; }
  int PeriodsPerYear() const;

  // The controls.
  bool useDefault = false;
  bool allPeriods = false; // the user-defined range is the other choice
  int first = 0;
  int last = 0;
  std::string firstLabel;
  std::string lastLabel;
  int priorPeriods = 0;  // type 0
  int leadTime = 0;      // types 3 and 9
  CheckComboModel kinds; // types 0 and 3: statistical, baseline, adjusted
  // Type 4: the archived forecasts, latest origin first; each entry's (offset, kind).
  CheckComboModel archived;
  std::vector<std::pair<int, int>> archivedKeys;
  CheckComboModel steps;    // type 9: the steps measured
  CheckComboModel compared; // type 9: the steps compared to
  bool cumulative = false;
  bool deviation = false;
  bool percentDeviation = false;
  bool comparison = false;
  std::vector<ColumnListEntry> columns;

  // A control changed. A first or last period out of its type's range is corrected (with
  // the asterisk sound; true then); switching use-default on seeds the comparison.
  bool OnSettingChanged();
  // The comparison box needs two or more series checked.
  bool ComparisonEnabled() const;
  // The range's edits: off under the default comparison and with all periods.
  bool RangeEnabled() const;
  void Apply();

 private:
  // Corrects the range by the type's rule; true when a value moved.
  bool CorrectRange();
  void RefreshRangeLabels();
  void FillArchivedForecasts();
  void StoreInto(ExceptionsReportOptions& o);

  CScriptDoc& doc_;
  ExceptionSettingsRequest& request_;
  std::set<std::string> attributes_;
  RangeColumns range_;
  bool rememberedUseDefault_ = false;
  int rememberedFirst_ = 0;
  int rememberedLast_ = 0;
  bool initialised_ = false;
};

} // namespace vantrel::ui
