/*
 * Shows the batch choices held in the document's options and writes them back from the controls,
 * with no copy in between. Two tables pair each check box or exception report with a member of
 * BatchJobChoices, and loading, saving, comparing and copying defaults loop over such member
 * pointers. Save has to run before UpdateControls, SetAsDefaultEnabled or SetAsDefault can see a
 * change, because these read the options and not the controls.
 */
#include "app/ui/options/command_line_page.h"

#include <algorithm>
#include <string>

#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

using B = BatchJobChoices;

// The two source combos' entries: none, project, data source, project and data source.
constexpr std::pair<int, int> kSources[] = {{34225, 0}, {33711, 1}, {33416, 2}, {34266, 3}};

BatchJobChoices& Choices(_inivalex& options) { return options.BatchJob; }

// The choices Set as Default compares and copies besides the check boxes.
constexpr BatchField kOtherDefaultFields[] = {
    &B::RestoreModifiersAct, &B::RestoreOverridesAct, &B::OutputExceptions1, &B::OutputExceptions2,
    &B::OutputExceptions3,   &B::OutputExceptions4,   &B::OutputExceptions5, &B::OutputExceptions6};

} // namespace

const std::vector<std::pair<int, BatchField>>& CommandLineChecks() {
  // Load, Save, SetAsDefaultEnabled and SetAsDefault all walk this table, so a new row is handled
  // by all four. The table is built on the first call, and the returned reference stays valid
  // until the program ends.
  static const std::vector<std::pair<int, BatchField>> checks = {
      {kIdRestoreSettings, &B::RestoreSettings},
      {kIdOutputNumeric, &B::OutputNumericOutput},
      {kIdOutputNumericHotList, &B::OutputNumericOutputHotList},
      {kIdOutputForecastReport, &B::OutputForecastReport},
      {kIdOutputForecastReportHotList, &B::OutputForecastReportHotList},
      {kIdOutputWaterfall, &B::OutputWaterfallReport},
      {kIdOutputWaterfallHotList, &B::OutputWaterfallReportHotList},
      {kIdOutputQueryReport, &B::OutputQueryReport},
      {kIdOutputItemReport, &B::OutputItemReport},
      // The outlier report's switch is stored as OutputOverrides and the override report's
      // as OutputOutliers, the pairing the batch run and the stored files keep.
      {kIdOutputOutlierReport, &B::OutputOverrides},
      {kIdOutputOverrideReport, &B::OutputOutliers},
      {kIdOutputArchive, &B::OutputZELTArchive}};
  return checks;
}

const std::vector<std::pair<int, BatchField>>& CommandLineExceptionReports() {
  // The sixth choice stands before the fifth, so a row's position does not give the number of its
  // field. Go by the pairing, not by an index.
  static const std::vector<std::pair<int, BatchField>> reports = {
      {33505, &B::OutputExceptions1}, {34440, &B::OutputExceptions2}, {34264, &B::OutputExceptions3},
      {33829, &B::OutputExceptions4}, {36629, &B::OutputExceptions6}, {33406, &B::OutputExceptions5}};
  return reports;
}

CTabCmdLine::CTabCmdLine(PropertyPageBase& base, OptionCombos& combos)
    : OptionsPage(base, kCommandLinePageId), combos_(combos) {}

std::vector<PageTooltip> CTabCmdLine::Tooltips() const {
  return {{kIdRestoreSettings, 33879},
          {kIdModifiersSource, 33877},
          {kIdOverridesSource, 33878},
          {kIdOutputNumeric, 33993},
          {kIdOutputNumericHotList, 33994},
          {kIdOutputForecastReport, 33945},
          {kIdOutputForecastReportHotList, 33947},
          {kIdOutputOutlierReport, 34000},
          {kIdOutputOverrideReport, 34003},
          {kIdSaveProject, 34021},
          {kIdOutputArchive, 2596}};
}

void CTabCmdLine::Load() {
  const _inivalex& options = Base().Options();
  const BatchJobChoices& choices = options.BatchJob;
  // Any non-zero value shows as ticked, while Save writes 1 or 0. A stored 2 thus loads as ticked
  // and is saved as 1.
  for (const auto& [id, field] : CommandLineChecks()) Controls().SetChecked(id, choices.*field != 0);
  Controls().SetChecked(kIdSaveProject, options.SaveVsn != 0);
  // One of these three conditions is enough to show the query report's box. Hiding it does not
  // take it out of the table, so Save still reads the box and stores its state.
  const bool queryReport = options.EnableQueryReport != 0 || options.ReportWarnings != 0 ||
                           Base().Document().RunSession().DebugKeys();
  Controls().Show(kIdOutputQueryReport, queryReport);
  std::vector<std::pair<std::string, int>> sources;
  for (const auto& [textId, data] : kSources) sources.emplace_back(platform::GetResourceString(textId), data);
  for (const int combo : {kIdModifiersSource, kIdOverridesSource}) combos_.Fill(combo, sources);
  // The selection is made by the entry's data, not its position, so the combos must be filled
  // first. A stored 2, for example, selects the entry whose text is string 33416.
  combos_.SelectData(kIdModifiersSource, choices.RestoreModifiersAct);
  combos_.SelectData(kIdOverridesSource, choices.RestoreOverridesAct);
  CheckComboModel& exceptions = combos_.CheckCombo(kIdOutputExceptions);
  exceptions.Clear();
  StringSet checked;
  for (const auto& [textId, field] : CommandLineExceptionReports()) {
    const std::string text = platform::GetResourceString(textId);
    if (text.empty()) continue;
    exceptions.Add(text);
    if (choices.*field != 0) checked.insert(text);
  }
  // The ticks are set by text once all entries are in the model, and the combo is shown after
  // that, with entries and ticks complete.
  SetCheckedTexts(exceptions, checked);
  combos_.ShowCheckCombo(kIdOutputExceptions);
}

void CTabCmdLine::Save() {
  _inivalex& options = Base().Options();
  BatchJobChoices& choices = Choices(options);
  for (const auto& [id, field] : CommandLineChecks()) choices.*field = Checked(id) ? 1 : 0;
  options.SaveVsn = Checked(kIdSaveProject) ? 1 : 0;
  choices.RestoreModifiersAct = combos_.SelectedData(kIdModifiersSource);
  choices.RestoreOverridesAct = combos_.SelectedData(kIdOverridesSource);
  const StringSet checked = GetCheckedTexts(combos_.CheckCombo(kIdOutputExceptions));
  // Reports are matched by their displayed text, which must come from the same string ids that
  // Load used. Two reports with equal texts would be switched together.
  for (const auto& [textId, field] : CommandLineExceptionReports())
    choices.*field = checked.contains(platform::GetResourceString(textId)) ? 1 : 0;
}

void CTabCmdLine::UpdateControls() {
  const BatchJobChoices& choices = Base().Options().BatchJob;
  // Each hot list box is enabled only while its main output is on. Unticking the numeric output
  // stores 0 at the next Save, and this line then disables its hot list box. The hot list's own
  // stored choice is not cleared here.
  Controls().Enable(kIdOutputNumericHotList, choices.OutputNumericOutput != 0);
  Controls().Enable(kIdOutputForecastReportHotList, choices.OutputForecastReport != 0);
  Controls().Enable(kIdOutputWaterfallHotList, choices.OutputWaterfallReport != 0);
}

bool CTabCmdLine::SetAsDefaultEnabled() const {
  const _inivalex& options = Base().Options();
  const _inivalex& defaults = Base().Settings().Options;
  const auto differs = [&](BatchField field) { return options.BatchJob.*field != defaults.BatchJob.*field; };
  const auto& checks = CommandLineChecks();
  // The save switch lies outside BatchJob and is compared by itself. A choice counts here only if
  // it is in the check table or in kOtherDefaultFields, the same two lists SetAsDefault copies; a
  // choice left out of both would be neither compared nor copied.
  return options.SaveVsn != defaults.SaveVsn ||
         std::any_of(checks.begin(), checks.end(),
                     [&](const auto& check) { return differs(check.second); }) ||
         std::any_of(std::begin(kOtherDefaultFields), std::end(kOtherDefaultFields), differs);
}

void CTabCmdLine::SetAsDefault() {
  const _inivalex& options = Base().Options();
  _inivalex& defaults = Base().Settings().Options;
  for (const auto& check : CommandLineChecks())
    defaults.BatchJob.*check.second = options.BatchJob.*check.second;
  for (const BatchField field : kOtherDefaultFields) defaults.BatchJob.*field = options.BatchJob.*field;
  defaults.SaveVsn = options.SaveVsn;
  // This comes after the copying, when every compared field is equal and SetAsDefaultEnabled
  // returns false.
  UpdateSetAsDefault();
}

} // namespace vantrel::ui
