/*
 * Edits a working copy of the FVA settings through a list of process steps and a few plain
 * controls. OnInitDialog builds the list from the project's options, narrows the copy to the steps
 * listed and fills the controls. After that OnSettingsChanged rebuilds the copy from the controls,
 * and Apply does so once more before storing it in the project. Steps are identified by their
 * display names in both the row set and the column set, so the same text must come back for a
 * stored choice to be found.
 */
#include "app/ui/report_settings/fva_report_settings.h"

#include "app/core/session/session.h"
#include "app/core/settings/inival.h"
#include "app/document/document/document_services.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/state/project_calendar.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/window_document.h"
#include "app/document/reports/fva_steps.h"
#include "app/ui/dialogs/data_exchange.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

constexpr int kFvaViewKind = 21;
constexpr int kGlobalFvaViewKind = 22;
constexpr int kFvaHint = 19;
constexpr int kGlobalFvaHint = 20;
constexpr int kIdLeadTimeLabel = 4001;
// The model families listed in the debug-keys mode.
constexpr const char* kModelFamilies[] = {"BJ", "EXSM", "SALT", "ML", "SMA"};

std::string Text(int id) { return platform::GetResourceString(id); }

} // namespace

CFVAReportSettingsDlg::CFVAReportSettingsDlg(CScriptDoc& doc, FvaSettingsRequest& request)
    : doc_(doc), window_(WindowSide(doc)), request_(request), working_(request.selection) {}

// The initial checks come from the working settings, so these must still hold the stored choices
// when the list is built. A step without columns starts with that check off even if its name is in
// FVACompTo.
void CFVAReportSettingsDlg::AddStep(const std::string& name, bool hasColumns) {
  steps_.push_back(
      {name, working_.FVAIncl.contains(name), hasColumns, hasColumns && working_.FVACompTo.contains(name)});
}

void CFVAReportSettingsDlg::OnInitDialog() {
  steps_.clear();
  AddStep(Text(platform::kIdsWordActual), false);
  AddStep(Text(platform::kIdsHeadingNaive), true);
  AddStep(Text(platform::kIdsRowOriginalForecast), false);
  // The family names get a leading backslash, as in "\BJ", and can be rows only.
  if (SessionOf(window_).DebugKeys()) {
    for (const char* family : kModelFamilies) AddStep(std::string("\\") + family, false);
  }
  AddStep(Text(platform::kIdsRowStatForecast), true);
  AddStep(Text(platform::kIdsRowBaseline), true);
  // Two switches control the override steps: a nonzero OverrideMode83 removes them all, while a
  // nonzero override mode in the request removes only the individual rows. Row numbers are shifted
  // by three for the grid, so two override rows take the labels of grid rows 4 and 5.
  if (window_.Options().OverrideMode83 == 0) {
    AddStep(Text(platform::kIdsRowInheritedOverrides), true);
    if (request_.overrideMode == 0) {
      for (int row = 1; row <= window_.Options().OverrideRows; ++row)
        AddStep(GetRowDisplayLabel(doc_, kOverrideGrid, row + 3), true);
    }
  }
  AddStep(Text(platform::kIdsRowFinalForecast), false);
  // This has to follow the last AddStep, because names not yet in the list would be dropped from
  // the working settings.
  working_ = Offered(working_);
  // FVAShowDev is not consulted here: percent wins if both flags are stored, and units are chosen
  // if neither is.
  percent = working_.FVAShowPerc != 0;
  units = !percent; // one of the two radios is always chosen
  showValues = working_.FVAShowVal != 0;
  leadTimeText = std::to_string(working_.FVALeadTime);
  // Until this is set OnSettingsChanged returns at once, so a change reported while the controls
  // are being filled cannot overwrite the working settings.
  ready_ = true;
}

void CFVAReportSettingsDlg::SetRows(std::size_t step, bool checked) {
  if (step < steps_.size()) steps_[step].rows = checked;
}

void CFVAReportSettingsDlg::SetColumns(std::size_t step, bool checked) {
  if (step < steps_.size() && steps_[step].hasColumns) steps_[step].columns = checked;
}

// The floor of 1 keeps the range 1 to maximum valid even when the calendar gives 0 periods per
// year.
int CFVAReportSettingsDlg::LeadTimeMax() const { return std::max(1, window_.Calendar().periodsPerYear); }

bool CFVAReportSettingsDlg::OnSettingsChanged() {
  if (!ready_) return false;
  const bool fellBack = !units && !percent;
  if (fellBack) {
    units = true;
    window_.Services().frame->PlayAsteriskSound();
  }
  working_.FVAIncl.clear();
  working_.FVACompTo.clear();
  working_.FVAShowDev = units ? 1 : 0;
  working_.FVAShowPerc = percent ? 1 : 0;
  working_.FVAShowVal = showValues ? 1 : 0;
  const DdxOutcome lead = ReadDdxSpinInt(leadTimeText, SpinRange{1, LeadTimeMax()}, "");
  // Text that cannot be read leaves the last good lead time in place; RefusedInput produces the
  // message for it.
  if (lead.ok) working_.FVALeadTime = lead.integer;
  for (const FvaStepRow& step : steps_) {
    if (step.rows) working_.FVAIncl.insert(step.name);
    if (step.columns) working_.FVACompTo.insert(step.name);
  }
  return fellBack;
}

FVAReportSettings CFVAReportSettingsDlg::Offered(const FVAReportSettings& settings) const {
  FVAReportSettings offered = settings;
  offered.FVAIncl.clear();
  offered.FVACompTo.clear();
  for (const FvaStepRow& step : steps_) {
    if (settings.FVAIncl.contains(step.name)) offered.FVAIncl.insert(step.name);
    if (step.hasColumns && settings.FVACompTo.contains(step.name)) offered.FVACompTo.insert(step.name);
  }
  return offered;
}

bool CFVAReportSettingsDlg::ApplyEnabled() const {
  // The stored settings are narrowed as well, otherwise a stored step that is no longer listed
  // would enable Apply without any edit.
  return !SameFvaChoices(working_, Offered(window_.ProjectSettings().FVASettings));
}

std::optional<PageRefusal> CFVAReportSettingsDlg::RefusedInput() const {
  std::string field = platform::DialogText(kFvaDialogId, kIdLeadTimeLabel);
  // The label's mnemonic marker must not appear in the message.
  std::erase(field, '&');
  const DdxOutcome lead = ReadDdxSpinInt(leadTimeText, SpinRange{1, LeadTimeMax()}, field);
  if (!lead.ok) return PageRefusal{kIdFvaLeadTime, lead.message};
  return std::nullopt;
}

void CFVAReportSettingsDlg::Apply() {
  OnSettingsChanged();
  window_.ProjectSettings().FVASettings = working_;
  window_.SetModified(true);
  for (const auto& [kind, hint] :
       {std::pair{kFvaViewKind, kFvaHint}, std::pair{kGlobalFvaViewKind, kGlobalFvaHint}}) {
    // Only open reports are updated, but the layout selector is refreshed for both kinds.
    if (window_.IsViewOpen(kind)) UpdateViewOf(window_, kind, hint);
    window_.Services().frame->RefreshLayoutSelector();
  }
}

void CFVAReportSettingsDlg::OnOK() {
  Apply();
  // Copied after Apply, which may have changed the working settings by reading the controls again.
  request_.selection = working_;
}

} // namespace vantrel::ui
