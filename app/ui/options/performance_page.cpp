/*
 * Moves nine performance options and a preferred hierarchy level between the option block, the
 * working copy in values_ and the dialog's controls. The constructor decodes the document's
 * options into values_, Load shows them and Save reads the controls back. Stored encodes values_
 * again and has to stay the exact inverse of the constructor. It looks at values_ and not at the
 * controls, so ApplyToDocument and SetAsDefault call Save first. The former then writes to the
 * document's options, the latter to the program-wide defaults.
 */
#include "app/ui/options/performance_page.h"

#include <string>
#include <utility>

#include "app/core/session/session.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/inival.h"
#include "app/document/document/items/pareto_level.h"
#include "app/document/document/state/document_read_state.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/window_document.h"
#include "app/ui/dialogs/data_exchange.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

// Shared by the spin control, Save and RefusedInput, so that all three work with the same limits.
// The lower limit is 1 because a count of 0 with the box checked would be stored as 0, which reads
// back as off.
constexpr SpinRange kRetainedRange{1, 10000};

// The retention's sign holds its check state: v > 0 on with v, v <= 0 off with ~v.
bool RetentionOn(std::int32_t stored) { return stored > 0; }
// The complement keeps the count while the retention is off: 12 with the box cleared is stored as
// ~12 = -13, and ~(-13) gives 12 again.
int RetentionCount(std::int32_t stored) { return stored > 0 ? stored : ~stored; }

// Leaves PrefHierLevel alone, because the document and the defaults hold it in different forms;
// each caller writes it afterwards.
void StorePerformanceInto(_inivalex& options, const PerformanceOptions& stored) {
  options.QuickMode = stored.QuickMode;
  options.UseSeasSimp = stored.UseSeasSimp;
  options.ExpTryConstLevel = stored.ExpTryConstLevel;
  options.ExpTryMachLearn = stored.ExpTryMachLearn;
  options.AutoRecalc = stored.AutoRecalc;
  options.ManualOverride = stored.ManualOverride;
  options.DeferLoadZELTCache = stored.DeferLoadZELTCache;
  options.ArchivedOriginsToRetain = stored.ArchivedOriginsToRetain;
  options.DefaultScoping = stored.DefaultScoping;
}

} // namespace

// Copies the raw option values without reducing them to 0 or 1. The initializer is positional, so
// its order must follow the member order of PerformanceOptions; the members share one type, and a
// swap would compile unnoticed.
PerformanceOptions StoredPerformanceOptions(const _inivalex& options) {
  return {options.QuickMode,          options.UseSeasSimp,
          options.ExpTryConstLevel,   options.ExpTryMachLearn,
          options.AutoRecalc,         options.ManualOverride,
          options.DeferLoadZELTCache, options.ArchivedOriginsToRetain,
          options.DefaultScoping};
}

// Any non-zero flag counts as set. QuickMode and ManualOverride map straight to their boxes, while
// the other five flags are negated: AutoRecalc = 0, for example, checks the manual forecast box.
CTabPerformance::CTabPerformance(PropertyPageBase& base, OptionCombos& combos)
    : OptionsPage(base, kPerformancePageId), combos_(combos) {
  const _inivalex& o = base.Options();
  values_.leaveOutArima = o.QuickMode != 0;
  values_.leaveOutSeasonalSimplification = o.UseSeasSimp == 0;
  values_.leaveOutConstantLevel = o.ExpTryConstLevel == 0;
  values_.leaveOutMachineLearning = o.ExpTryMachLearn == 0;
  values_.manualForecastMode = o.AutoRecalc == 0;
  values_.manualOverrideMode = o.ManualOverride != 0;
  values_.loadArchiveAtOpen = o.DeferLoadZELTCache == 0;
  values_.retainOrigins = RetentionOn(o.ArchivedOriginsToRetain);
  values_.retainedOrigins = RetentionCount(o.ArchivedOriginsToRetain);
  values_.defaultScoping = o.DefaultScoping;
  values_.preferredLevel = GetPreferredLevel(base.Document());
}

// Asks the program settings, not the document's options. Load and Save both depend on the answer:
// if Save saw true where Load had seen false, it would read the level from a list that was never
// filled.
bool CTabPerformance::PreferredLevelOffered() const {
  return Base().Settings().Options.EnablePrefHierLevel != 0 || SessionOf(Base().WindowDoc()).DebugKeys();
}

std::vector<PageTooltip> CTabPerformance::Tooltips() const {
  return {{kIdLeaveOutArima, 34023},
          {kIdLeaveOutSeasonalSimplification, 33918},
          {kIdManualOverrideMode, 33989},
          {kIdManualForecastMode, 33881}};
}

void CTabPerformance::Load() {
  const std::pair<int, bool> boxes[] = {
      {kIdLeaveOutArima, values_.leaveOutArima},
      {kIdLeaveOutSeasonalSimplification, values_.leaveOutSeasonalSimplification},
      {kIdLeaveOutConstantLevel, values_.leaveOutConstantLevel},
      {kIdLeaveOutMachineLearning, values_.leaveOutMachineLearning},
      {kIdManualForecastMode, values_.manualForecastMode},
      {kIdManualOverrideMode, values_.manualOverrideMode},
      {kIdLoadArchiveAtOpen, values_.loadArchiveAtOpen},
      {kIdRetainOrigins, values_.retainOrigins}};
  for (const auto& [id, checked] : boxes) Controls().SetChecked(id, checked);
  Controls().SetSpinRange(kIdRetainedOriginsSpin, kRetainedRange);
  Controls().SetText(kIdRetainedOrigins, FormatDdxSpinInt(values_.retainedOrigins));
  const bool offered = PreferredLevelOffered();
  // Each entry carries its scope value as data, so the optional entry in the middle shifts no
  // other scope: the last one stays 0 whether the list has three entries or four.
  std::vector<std::pair<std::string, int>> scopes = {{platform::GetResourceString(34560), 2},
                                                     {platform::GetResourceString(33541), 1}};
  if (offered) scopes.emplace_back(platform::GetResourceString(34561), kScopingPreferredLevel);
  scopes.emplace_back(platform::GetResourceString(34562), 0);
  combos_.Fill(kIdDefaultScoping, scopes);
  if (values_.defaultScoping >= 0) combos_.SelectData(kIdDefaultScoping, values_.defaultScoping);
  Controls().Show(kIdPreferredLevel, offered);
  Controls().Show(kIdPreferredLevelLabel, offered);
  // The list is filled under the same condition under which Save reads it. The data of each entry
  // is its index in LevelNames, which makes the selection a position and not an input level.
  if (offered && Conditions().hasData) {
    std::vector<std::pair<std::string, int>> levels;
    const std::vector<std::string>& names = Base().WindowDoc().ReadState().LevelNames();
    for (std::size_t i = 0; i < names.size(); ++i) levels.emplace_back(names[i], static_cast<int>(i));
    combos_.Fill(kIdPreferredLevel, levels);
    if (values_.preferredLevel >= 0) combos_.SelectData(kIdPreferredLevel, values_.preferredLevel);
  }
}

void CTabPerformance::Save() {
  values_.leaveOutArima = Checked(kIdLeaveOutArima);
  values_.leaveOutSeasonalSimplification = Checked(kIdLeaveOutSeasonalSimplification);
  values_.leaveOutConstantLevel = Checked(kIdLeaveOutConstantLevel);
  values_.leaveOutMachineLearning = Checked(kIdLeaveOutMachineLearning);
  values_.manualForecastMode = Checked(kIdManualForecastMode);
  values_.manualOverrideMode = Checked(kIdManualOverrideMode);
  values_.loadArchiveAtOpen = Checked(kIdLoadArchiveAtOpen);
  values_.retainOrigins = Checked(kIdRetainOrigins);
  // A number that cannot be read keeps the one before; OK refuses it.
  const DdxOutcome count = ReadDdxSpinInt(Controls().Text(kIdRetainedOrigins), kRetainedRange,
                                          OptionFieldName(kPerformancePageId, kIdRetainOrigins));
  if (count.ok) values_.retainedOrigins = count.integer;
  // A scope the list does not offer (the preferred level while it is not offered) stays.
  if (const int scope = combos_.SelectedData(kIdDefaultScoping); scope >= 0) values_.defaultScoping = scope;
  // Without this condition an unfilled list would overwrite the level taken from the document.
  // When the list is in use, a negative result is accepted as no preferred level, and
  // ApplyToDocument turns it into -1.
  if (PreferredLevelOffered() && Conditions().hasData)
    values_.preferredLevel = combos_.SelectedData(kIdPreferredLevel);
}

// Reads the text again instead of values_, since Save silently keeps the old count when the text
// is unreadable. The check also applies while the retention box is cleared, because the count is
// stored in that state too. The refusal points to the number field, but the message takes its name
// from the check box.
std::optional<PageRefusal> CTabPerformance::RefusedInput() const {
  const DdxOutcome count = ReadDdxSpinInt(Controls().Text(kIdRetainedOrigins), kRetainedRange,
                                          OptionFieldName(kPerformancePageId, kIdRetainOrigins));
  if (!count.ok) return PageRefusal{kIdRetainedOrigins, count.message};
  return std::nullopt;
}

void CTabPerformance::UpdateControls() {
  // Checked below asks the control itself, so the count fields follow the box even before Save has
  // copied it to values_.
  const bool canModify = Conditions().canModify;
  for (const int id : {kIdLeaveOutArima, kIdLeaveOutSeasonalSimplification, kIdLeaveOutConstantLevel,
                       kIdLeaveOutMachineLearning, kIdRetainOrigins, kIdManualForecastMode})
    Controls().Enable(id, canModify);
  // The count is editable while the retention is on, in a project that may be changed.
  const bool count = canModify && Checked(kIdRetainOrigins);
  Controls().Enable(kIdRetainedOrigins, count);
  Controls().Enable(kIdRetainedOriginsSpin, count);
  // Overrides kept as records have no manual override mode.
  Controls().Enable(kIdManualOverrideMode, Base().Options().OverrideMode83 == 0);
  // Without data Load leaves the level list empty, so the list and its label are disabled here;
  // whether they are visible at all was settled in Load.
  const bool levels = Conditions().hasData;
  Controls().Enable(kIdPreferredLevel, levels);
  Controls().Enable(kIdPreferredLevelLabel, levels);
}

// Flags come out as exactly 0 or 1, whatever non-zero value was read. With the retention off the
// count is complemented, so a count of 1 or more becomes negative and reads back as off.
PerformanceOptions CTabPerformance::Stored() const {
  PerformanceOptions stored;
  stored.QuickMode = values_.leaveOutArima ? 1 : 0;
  stored.UseSeasSimp = values_.leaveOutSeasonalSimplification ? 0 : 1;
  stored.ExpTryConstLevel = values_.leaveOutConstantLevel ? 0 : 1;
  stored.ExpTryMachLearn = values_.leaveOutMachineLearning ? 0 : 1;
  stored.AutoRecalc = values_.manualForecastMode ? 0 : 1;
  stored.ManualOverride = values_.manualOverrideMode ? 1 : 0;
  stored.DeferLoadZELTCache = values_.loadArchiveAtOpen ? 0 : 1;
  stored.ArchivedOriginsToRetain = values_.retainOrigins ? values_.retainedOrigins : ~values_.retainedOrigins;
  stored.DefaultScoping = values_.defaultScoping;
  return stored;
}

// The preferred level is written even when the page does not offer it; values_ then still holds
// the position read by the constructor, which is converted back to an input level here.
void CTabPerformance::ApplyToDocument() {
  Save();
  WindowDocument& document = Base().WindowDoc();
  StorePerformanceInto(document.Options(), Stored());
  // The level in use is a position in the current order; the option keeps the input's level.
  document.Options().PrefHierLevel =
      values_.preferredLevel < 0
          ? -1
          : PositionToRawLevel(document.ProjectSettings().AttributeMaps, values_.preferredLevel);
}

// Compares values_ with the defaults, so edits count only once Save has run. The defaults are
// compared raw: a flag stored as 2 differs from the 1 that Stored yields. The level is compared as
// a position, the form in which SetAsDefault writes it.
bool CTabPerformance::SetAsDefaultEnabled() const {
  const _inivalex& defaults = Base().Settings().Options;
  return !(StoredPerformanceOptions(defaults) == Stored()) ||
         defaults.PrefHierLevel != values_.preferredLevel;
}

// The refresh comes last because the comparison in SetAsDefaultEnabled finds no difference only
// after both the options and the level have been written.
void CTabPerformance::SetAsDefault() {
  Save();
  _inivalex& defaults = Base().Settings().Options;
  StorePerformanceInto(defaults, Stored());
  defaults.PrefHierLevel = values_.preferredLevel;
  UpdateSetAsDefault();
}

} // namespace vantrel::ui
