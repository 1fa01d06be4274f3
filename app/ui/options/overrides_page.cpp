/*
 * Edits the override options through a private copy: the constructor takes them from the document,
 * Load and Save exchange them with the controls, and StoreOverrideValues writes them to either the
 * document or the settings. The number of rows has two forms, the shown one in the page's values
 * and the stored one from StoredRows, which also counts the collaboration row. A change of the
 * standard mode runs through OnChange into a warning when the project holds overrides. Save skips
 * numbers it cannot accept, and RefusedInput reports them.
 */
#include "app/ui/options/overrides_page.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/ui/dialogs/data_exchange.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::ui {
namespace {

constexpr SpinRange kRowsRange{1, 10};
constexpr SpinRange kHistoryRange{1, 1000};
constexpr int kIdsModeChangeMayLoseData = 37387;
constexpr int kIdsRowsOutOfRange = 40811;
// Any whole number: the field is range-checked apart.
constexpr SpinRange kAnyInteger{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};

// Writes only the page's own options and leaves the rest of the target as it is. The caller passes
// the rows in stored form, since values holds the shown number.
void StoreOverrideValues(_inivalex& o, const OverrideValues& values, int storedRows) {
  o.OverrideMode83 = values.standardMode ? 1 : 0;
  o.OverrideMode = values.incrementalMode ? 1 : 0;
  o.OverrideRows = storedRows;
  o.AllowDisaggregate = values.allowDisaggregate ? 1 : 0;
  o.OverrideHistPeriods = values.historyPeriods;
  o.ShowFCHistinYOYGrid = values.yearOverYearHistory ? 1 : 0;
  o.TimeFence = values.timeFence;
}

} // namespace

CTabOverrides::CTabOverrides(PropertyPageBase& base) : OptionsPage(base, kOverridesPageId) {
  const _inivalex& o = base.Options();
  values_.standardMode = o.OverrideMode83 != 0;
  // Standard mode wins when both options are set, so at most one of the two flags is true; with
  // neither, Load checks the third button.
  values_.incrementalMode = !values_.standardMode && o.OverrideMode != 0;
  // With the collaboration row on, 4 stored rows are shown as 3, and StoredRows makes them 4
  // again.
  values_.overrideRows = o.InclOverrideCollabRow != 0 ? o.OverrideRows - 1 : o.OverrideRows;
  values_.allowDisaggregate = o.AllowDisaggregate != 0;
  values_.historyPeriods = o.OverrideHistPeriods;
  values_.yearOverYearHistory = o.ShowFCHistinYOYGrid != 0;
  values_.timeFence = o.TimeFence;
  openedStandard_ = values_.standardMode;
  // Starting both flags at the same state keeps the first unrelated edit from raising the warning.
  warnedStandard_ = openedStandard_;
}

std::vector<PageTooltip> CTabOverrides::Tooltips() const {
  return {{kIdStandardMode, 37370},
          {kIdOverrideMode, 37371},
          {kIdIncrementalMode, 37372},
          {kIdOverrideRows, 34006},
          {kIdAllowDisaggregate, 33867}};
}

void CTabOverrides::Load() {
  Controls().SetSpinRange(kIdOverrideRowsSpin, kRowsRange);
  Controls().SetSpinRange(kIdHistoryPeriodsSpin, kHistoryRange);
  Controls().SetSpinRange(kIdTimeFenceSpin, TimeFenceRange());
  Controls().SetChecked(kIdStandardMode, values_.standardMode);
  Controls().SetChecked(kIdIncrementalMode, values_.incrementalMode);
  Controls().SetChecked(kIdOverrideMode, !values_.standardMode && !values_.incrementalMode);
  Controls().SetText(kIdOverrideRows, FormatDdxSpinInt(values_.overrideRows));
  Controls().SetChecked(kIdAllowDisaggregate, values_.allowDisaggregate);
  Controls().SetText(kIdHistoryPeriods, FormatDdxSpinInt(values_.historyPeriods));
  Controls().SetChecked(kIdYearOverYearHistory, values_.yearOverYearHistory);
  Controls().SetText(kIdTimeFence, FormatDdxSpinInt(values_.timeFence));
}

void CTabOverrides::Save() {
  values_.standardMode = Checked(kIdStandardMode);
  values_.incrementalMode = Checked(kIdIncrementalMode);
  values_.allowDisaggregate = Checked(kIdAllowDisaggregate);
  values_.yearOverYearHistory = Checked(kIdYearOverYearHistory);
  // A number that cannot be read, or a number of rows out of range, keeps the one before; OK
  // refuses it.
  const DdxOutcome rows = ReadDdxSpinInt(Controls().Text(kIdOverrideRows), kAnyInteger, "");
  // The range is tested here because the text was read with no limits: 12 is a valid number but
  // leaves the previous rows in place.
  if (rows.ok && rows.integer >= kRowsRange.low && rows.integer <= kRowsRange.high)
    values_.overrideRows = rows.integer;
  if (const DdxOutcome read = ReadDdxSpinInt(Controls().Text(kIdHistoryPeriods), kHistoryRange, ""); read.ok)
    values_.historyPeriods = read.integer;
  if (const DdxOutcome read = ReadDdxSpinInt(Controls().Text(kIdTimeFence), TimeFenceRange(), ""); read.ok)
    values_.timeFence = read.integer;
}

void CTabOverrides::OnChange() {
  // The base makes the same test, but its return would not stop the warning below, so it is
  // repeated here.
  if (!Base().Ready()) return;
  // This must come first: it runs Save, and the warning looks at the saved standard mode.
  OptionsPage::OnChange();
  WarnOfModeChange();
}

void CTabOverrides::WarnOfModeChange() {
  if (values_.standardMode == warnedStandard_) return;
  // The state is recorded before the other tests, so a change that passes without a message is not
  // looked at again on the next edit. Opened off, switching on may warn, switching off again is
  // silent, and switching on once more may warn again.
  warnedStandard_ = values_.standardMode;
  if (values_.standardMode == openedStandard_ || !Conditions().hasData) return;
  CScriptDoc& document = Base().Document();
  // The counts come from the project's database, so without a connection there is nothing to ask
  // and no message.
  if (!document.Database().Connection().IsConnected()) return;
  if (document.Database().Roadmap().CountProjectIPOverrides() <= 0 &&
      document.Database().Roadmap().CountProjectOverrides() <= 0)
    return;
  // The message offers only OK and its answer is not used; the new mode stays selected.
  platform::AskUser(document.Prompt(), platform::GetResourceString(kIdsModeChangeMayLoseData),
                    platform::PromptButtons::Ok, platform::PromptIcon::Warning);
}

std::optional<PageRefusal> CTabOverrides::RefusedInput() const {
  // Reading with no limits first tells a text that is no number from a number out of range, and
  // each gets its own message. "12" reads well and is refused below with the limits 1 and 10.
  const DdxOutcome rows = ReadDdxSpinInt(Controls().Text(kIdOverrideRows), kAnyInteger,
                                         OptionFieldName(kOverridesPageId, kIdOverrideRowsLabel));
  if (!rows.ok) {
    // The second read only fetches the message for the allowed rows range; the text has already
    // failed.
    const DdxOutcome named = ReadDdxSpinInt(Controls().Text(kIdOverrideRows), kRowsRange,
                                            OptionFieldName(kOverridesPageId, kIdOverrideRowsLabel));
    return PageRefusal{kIdOverrideRows, named.message};
  }
  if (rows.integer < kRowsRange.low || rows.integer > kRowsRange.high)
    return PageRefusal{
        kIdOverrideRows,
        platform::FormatStringText(kIdsRowsOutOfRange,
                                   {OptionFieldName(kOverridesPageId, kIdOverrideRowsLabel),
                                    std::to_string(kRowsRange.low), std::to_string(kRowsRange.high)})};
  const struct {
    int editId;
    int labelId;
    SpinRange range;
  } others[] = {{kIdHistoryPeriods, kIdHistoryPeriodsLabel, kHistoryRange},
                {kIdTimeFence, kIdTimeFenceLabel, TimeFenceRange()}};
  // The first field that fails ends the check, so history periods are reported before the time
  // fence.
  for (const auto& other : others) {
    const DdxOutcome read = ReadDdxSpinInt(Controls().Text(other.editId), other.range,
                                           OptionFieldName(kOverridesPageId, other.labelId));
    if (!read.ok) return PageRefusal{other.editId, read.message};
  }
  return std::nullopt;
}

void CTabOverrides::UpdateControls() {
  const OptionsProjectConditions& c = Conditions();
  const _inivalex& o = Base().Options();
  for (const int id : {kIdStandardMode, kIdOverrideMode, kIdIncrementalMode})
    Controls().Enable(id, c.canModify && !c.inCollaboration);
  // The collaboration row and child projects' sets fix the number of rows.
  const bool rows = o.InclOverrideCollabRow == 0 && !Base().Document().HasChildProjectSets();
  // Disabling a field does not take it out of Save or RefusedInput, which read it all the same.
  for (const int id : {kIdOverrideRowsLabel, kIdOverrideRows, kIdOverrideRowsSpin})
    Controls().Enable(id, rows);
  const bool fence = !c.superProject && !c.inCollaboration;
  for (const int id : {kIdTimeFenceGroup, kIdTimeFenceLabel, kIdTimeFence, kIdTimeFenceSpin})
    Controls().Enable(id, fence);
}

// The upper end is kept at 1 or more so the range is never empty: a horizon of 12 gives 1 to 12,
// and 0 gives 1 to 1.
SpinRange CTabOverrides::TimeFenceRange() const { return {1, std::max(1, Base().Options().Horizon)}; }

// The inverse of the constructor's subtraction. It follows the document's collaboration row
// whether the result goes to the document or to the settings.
int CTabOverrides::StoredRows() const {
  return Base().Options().InclOverrideCollabRow != 0 ? values_.overrideRows + 1 : values_.overrideRows;
}

bool CTabOverrides::SetAsDefaultEnabled() const {
  const _inivalex& d = Base().Settings().Options;
  // The options are integers used as flags, so they are compared as zero or not zero, and the rows
  // in their stored form.
  return (d.OverrideMode83 != 0) != values_.standardMode ||
         (d.OverrideMode != 0) != values_.incrementalMode || d.OverrideRows != StoredRows() ||
         (d.AllowDisaggregate != 0) != values_.allowDisaggregate ||
         d.OverrideHistPeriods != values_.historyPeriods ||
         (d.ShowFCHistinYOYGrid != 0) != values_.yearOverYearHistory || d.TimeFence != values_.timeFence;
}

void CTabOverrides::SetAsDefault() {
  Save();
  StoreOverrideValues(Base().Settings().Options, values_, StoredRows());
  UpdateSetAsDefault();
}

void CTabOverrides::ApplyToDocument() {
  // Save runs once more so the document receives the controls' present state.
  Save();
  StoreOverrideValues(Base().Document().Options(), values_, StoredRows());
}

} // namespace vantrel::ui
