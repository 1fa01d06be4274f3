// The settings of five exception reports without a toolkit (forecast versus history, type 0;
// history versus lead time, 3; forecast versus archive, 4; custom, 7; FVA global, 9): the
// period range with each type's counting and corrections, the use-default comparison, the
// forecast kinds or archived forecasts compared, the check boxes and the column list. The
// controls edit working values; Apply (and OK) stores them into the request's options and
// applies them by the exceptions' Apply rule (ApplyExceptionSettings); Set as Default copies
// the type's fields into the application's defaults.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/commands/reports/report_settings_shell.h"
#include "app/core/settings/inival.h"
#include "app/document/document/definitions/row_type.h"
#include "app/ui/dialogs/check_combo.h"
#include "app/ui/dialogs/data_exchange.h"
#include "app/ui/report_settings/exception_column_list.h"

namespace vantrel {
class CScriptDoc;
} // namespace vantrel

namespace vantrel::ui {

class CExceptMultiStateDlg {
 public:
  // `defaults` are the application's default options, which Set as Default writes.
  CExceptMultiStateDlg(CScriptDoc& doc, ExceptionSettingsRequest& request, _inivalex& defaults);

  void OnInitDialog();
  int Type() const { return request_.exceptionType; }
  int PeriodsPerYear() const;
  int Horizon() const;
  // The custom report's first period: the first historic period, counted from the last.
  int CustomRangeLow() const;
  // The spin range of the prior periods and the lead time: one period to ten years.
  SpinRange CountRange() const;
  // A count typed into the prior periods or the lead time, clamped into its range; a text that
  // is no whole number leaves the count as it was, so the field shows it again.
  void ReadCount(const std::string& text, int& count) const;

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
  // Types 4 and 7: the series compared, each choice's text and series; `series` is the
  // chosen series, -1 for none.
  std::vector<std::pair<std::string, int>> seriesChoices;
  int series = -1;
  // Type 7: the rows compared against, the candidate rows in their order.
  CheckComboModel rows;
  CheckComboModel steps;    // type 9: the steps measured
  CheckComboModel compared; // type 9: the steps compared to
  bool showPercent = false; // type 9; showing units is the other choice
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
  // The all-periods and user-defined choice: off under the default comparison; the custom
  // report's also until a series and a row are chosen, as is its cumulative box.
  bool PeriodChoiceEnabled() const;
  bool CumulativeEnabled() const;
  // Type 7: the series and row lists, off when the project has no candidate rows.
  bool RowChoiceEnabled() const { return !candidates_.empty(); }
  // Type 9: the step lists and the lead time, off under the default comparison.
  bool StepsEnabled() const { return !useDefault; }
  // Apply does something: the stored settings, columns or custom rows would change.
  bool ApplyEnabled() const;
  // The type's default fields differ from the application's defaults.
  bool DefaultEnabled() const;
  void SetAsDefault();
  void Apply();

 private:
  // Corrects the range by the type's rule; true when a value moved.
  bool CorrectRange();
  void RefreshRangeLabels();
  void FillArchivedForecasts();
  void FillCustomRows();
  // The controls into the options and the view's column flags, as Apply stores them.
  void StoreInto(ExceptionsReportOptions& o, ExceptionColumnFlags& flags) const;
  // The options and flags as Apply would store them, with the document's own report type.
  ExceptionsReportOptions Stored(ExceptionColumnFlags& flags) const;
  // The candidate rows checked, in list order.
  ExtTypeTable ChosenRows() const;
  // Type 4: the previous-forecast rows of the archived forecasts compared; type 7: the
  // archive rows among the custom rows. True when one was added.
  bool AddArchiveRows();
  void ComputeIntegerForecasts();

  CScriptDoc& doc_;
  ExceptionSettingsRequest& request_;
  _inivalex& defaults_;
  ExtTypeTable candidates_;
  std::set<std::string> attributes_;
  RangeColumns range_;
  bool rememberedUseDefault_ = false;
  int rememberedFirst_ = 0;
  int rememberedLast_ = 0;
  bool initialised_ = false;
};

} // namespace vantrel::ui
