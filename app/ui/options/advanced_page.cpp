/*
 * Carries the advanced options between the option records, values_ and the page's controls. The
 * constructor fills values_, Load shows them, and Save reads the controls back. SetAsDefault and
 * ApplyToDocument both call Save first and then write values_ through StoreInto, the one to the
 * program's settings and the other to the document. The update checks are the exception: they are
 * read from the program's settings and written there in both cases.
 */
#include "app/ui/options/advanced_page.h"

#include <string>
#include <utility>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/ui/dialogs/data_exchange.h"
#include "platform/strings/string_table.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::ui {
namespace {

// Each range serves both the spin button and the reading of the typed text, so the arrows and the
// keyboard keep to the same limits.
constexpr SpinRange kRoundingRange{1, 10000};
constexpr SpinRange kDaysRange{0, 365};
constexpr int kIdsMappingDeletesGroupHistory = 36645;

// The update checks belong to the program: OK and Set as Default both write them.
void StoreUpdateChecks(_inivalex& program, const AdvancedValues& values) {
  program.AutoCheckUpdates = values.checkUpdates ? 1 : 0;
  program.AutoCheckDays = values.checkDays;
  program.EnableOmahaAutoUpdates = values.automaticUpdates ? 1 : 0;
}

} // namespace

CTabAdvanced::CTabAdvanced(PropertyPageBase& base, OptionCombos& combos)
    : OptionsPage(base, kAdvancedPageId), combos_(combos) {
  // Two records of the same type: o holds the options this page edits, program the settings of the
  // program. The three update values have to come from program, because StoreUpdateChecks writes
  // them there.
  const _inivalex& o = base.Options();
  const _inivalex& program = base.Settings().Options;
  values_.roundingValue = o.IntFCDefaultIRQ;
  values_.roundingMethod = o.IntFCRoundLogic;
  // Only whether the number is 0 is kept: 3 and -1 both tick the box. SeedYearsDefault gets the
  // number back from the options when the values are stored.
  values_.accumulateHistory = o.IntFCSeedYrs != 0;
  values_.archiveIntegerForecasts = o.ArchiveIntForecasts != 0;
  values_.genericDates = o.GenericDates != 0;
  values_.importDateLabels = o.UserDateLabels != 0;
  values_.checkUpdates = program.AutoCheckUpdates != 0;
  values_.checkDays = program.AutoCheckDays;
  values_.automaticUpdates = program.EnableOmahaAutoUpdates != 0;
  values_.mappingMode = o.ProdMappingMode;
}

std::vector<PageTooltip> CTabAdvanced::Tooltips() const {
  return {{kIdGenericDates, 33948}, {kIdMapEndItemsOnly, 36626}, {kIdMapAllLevels, 36627}};
}

void CTabAdvanced::Load() {
  // The number after each text is the value kept in IntFCRoundLogic, so the texts may change their
  // order, but the numbers have to stay with them.
  combos_.Fill(kIdRoundingMethod, {{platform::GetResourceString(34215), 0},
                                   {platform::GetResourceString(34216), 1},
                                   {platform::GetResourceString(34217), 2}});
  combos_.SelectData(kIdRoundingMethod, values_.roundingMethod);
  Controls().SetSpinRange(kIdRoundingValueSpin, kRoundingRange);
  Controls().SetSpinRange(kIdCheckDaysSpin, kDaysRange);
  Controls().SetText(kIdRoundingValue, FormatDdxSpinInt(values_.roundingValue));
  Controls().SetText(kIdCheckDays, FormatDdxSpinInt(values_.checkDays));
  // The two mapping buttons are set from one value, so exactly one of them is on: 0 turns on end
  // items only, any other value all levels.
  const std::pair<int, bool> boxes[] = {{kIdAccumulateHistory, values_.accumulateHistory},
                                        {kIdArchiveIntegerForecasts, values_.archiveIntegerForecasts},
                                        {kIdGenericDates, values_.genericDates},
                                        {kIdImportDateLabels, values_.importDateLabels},
                                        {kIdCheckUpdates, values_.checkUpdates},
                                        {kIdAutomaticUpdates, values_.automaticUpdates},
                                        {kIdMapEndItemsOnly, values_.mappingMode == 0},
                                        {kIdMapAllLevels, values_.mappingMode != 0}};
  for (const auto& [id, checked] : boxes) Controls().SetChecked(id, checked);
}

void CTabAdvanced::Save() {
  // A number that cannot be read keeps the one before; OK refuses it.
  if (const DdxOutcome read = ReadDdxSpinInt(Controls().Text(kIdRoundingValue), kRoundingRange, ""); read.ok)
    values_.roundingValue = read.integer;
  if (const DdxOutcome read = ReadDdxSpinInt(Controls().Text(kIdCheckDays), kDaysRange, ""); read.ok)
    values_.checkDays = read.integer;
  // A stored method the list does not offer stays while nothing is chosen.
  if (const int method = combos_.SelectedData(kIdRoundingMethod); method >= 0)
    values_.roundingMethod = method;
  values_.accumulateHistory = Checked(kIdAccumulateHistory);
  values_.archiveIntegerForecasts = Checked(kIdArchiveIntegerForecasts);
  values_.genericDates = Checked(kIdGenericDates);
  values_.importDateLabels = Checked(kIdImportDateLabels);
  values_.checkUpdates = Checked(kIdCheckUpdates);
  values_.automaticUpdates = Checked(kIdAutomaticUpdates);
  // One button decides for both. Any mode other than 0 is written back as 1, so a stored 2 becomes
  // 1 after a Save.
  values_.mappingMode = Checked(kIdMapEndItemsOnly) ? 0 : 1;
}

void CTabAdvanced::OnChange() {
  // Until the base is ready, changes to the controls are ignored and values_ stays as it was.
  if (!Base().Ready()) return;
  // The old mode has to be taken before the base handler runs, as the test below compares it with
  // what values_ holds afterwards. Only a change from all levels to end items goes on: 1 to 0
  // does, while 0 to 0, 0 to 1 and 1 to 1 return.
  const int modeBefore = values_.mappingMode;
  OptionsPage::OnChange();
  if (values_.mappingMode != 0 || modeBefore == 0) return;
  // Mapping to end items only drops the history mapped to group items; the planner is told.
  const CItemHierarchy* hierarchy = Base().Document().MainItems().GetHierarchy();
  // Without a hierarchy, or with no group item that has mapped history, there is nothing to lose
  // and no message. The message has only an OK button and its answer is not used, so the new mode
  // stays chosen.
  if (hierarchy != nullptr && hierarchy->CountItemsWithMappedHistory(true) > 0)
    platform::AskUser(Base().Document().Prompt(), platform::GetResourceString(kIdsMappingDeletesGroupHistory),
                      platform::PromptButtons::Ok, platform::PromptIcon::Warning);
}

// Reads the two edits with the same ranges as Save, so a number that Save would pass over is
// refused here. The first edit that fails is reported, the rounding value before the days; nullopt
// means that both can be read. Nothing is stored.
std::optional<PageRefusal> CTabAdvanced::RefusedInput() const {
  const std::pair<int, std::pair<int, SpinRange>> edits[] = {
      {kIdRoundingValue, {kIdRoundingValueLabel, kRoundingRange}},
      {kIdCheckDays, {kIdCheckDaysLabel, kDaysRange}}};
  for (const auto& [editId, label] : edits) {
    const DdxOutcome read =
        ReadDdxSpinInt(Controls().Text(editId), label.second, OptionFieldName(kAdvancedPageId, label.first));
    if (!read.ok) return PageRefusal{editId, read.message};
  }
  return std::nullopt;
}

void CTabAdvanced::UpdateControls() {
  const OptionsProjectConditions& c = Conditions();
  for (const int id : {kIdRoundingValueLabel, kIdRoundingValue, kIdRoundingValueSpin, kIdAccumulateHistory,
                       kIdRoundingMethodLabel, kIdRoundingMethod, kIdArchiveIntegerForecasts})
    Controls().Enable(id, c.canModify);
  // These options ask for more than the right to modify. In a collaboration with canModify set,
  // the rounding controls are enabled but the date labels and the mapping group are not.
  const bool projectWide = c.canModify && !c.inCollaboration;
  for (const int id : {kIdImportDateLabels, kIdMappingGroup, kIdMapEndItemsOnly, kIdMapAllLevels})
    Controls().Enable(id, projectWide);
  // The days follow the check box as it stands on the page, not values_, so they are right even
  // before a Save. The project's conditions play no part, since the update checks belong to the
  // program.
  Controls().Enable(kIdCheckDays, Checked(kIdCheckUpdates));
  Controls().Enable(kIdCheckDaysSpin, Checked(kIdCheckUpdates));
  Controls().Enable(kIdCheckDaysLabel, Checked(kIdCheckUpdates));
  Controls().Enable(kIdAutomaticUpdates, true);
}

// Turns the check box back into a number of years. Unticked gives 0; ticked gives the options' own
// number, say 5, or -1 when that number is 0.
int CTabAdvanced::SeedYearsDefault() const {
  if (!values_.accumulateHistory) return 0;
  const int own = Base().Options().IntFCSeedYrs;
  return own != 0 ? own : -1;
}

// True when at least one value on the page differs from the program's defaults. The years are
// compared only as none or some, so 3 against 5 is no difference. The test uses values_, not the
// controls, so it knows only what the last Save read.
bool CTabAdvanced::SetAsDefaultEnabled() const {
  const _inivalex& d = Base().Settings().Options;
  return d.IntFCDefaultIRQ != values_.roundingValue || (d.IntFCSeedYrs != 0) != values_.accumulateHistory ||
         d.IntFCRoundLogic != values_.roundingMethod ||
         (d.ArchiveIntForecasts != 0) != values_.archiveIntegerForecasts ||
         (d.GenericDates != 0) != values_.genericDates ||
         (d.UserDateLabels != 0) != values_.importDateLabels ||
         (d.AutoCheckUpdates != 0) != values_.checkUpdates || d.AutoCheckDays != values_.checkDays ||
         (d.EnableOmahaAutoUpdates != 0) != values_.automaticUpdates ||
         d.ProdMappingMode != values_.mappingMode;
}

// Writes everything except the update checks, which both callers store separately because they
// never go into the document. A new option of the project belongs here, in the constructor and in
// SetAsDefaultEnabled.
void CTabAdvanced::StoreInto(_inivalex& options) const {
  options.IntFCDefaultIRQ = values_.roundingValue;
  // A checked box keeps the document's own number of years; -1 (the whole history) when it
  // had none.
  options.IntFCSeedYrs = SeedYearsDefault();
  options.IntFCRoundLogic = values_.roundingMethod;
  options.ArchiveIntForecasts = values_.archiveIntegerForecasts ? 1 : 0;
  options.GenericDates = values_.genericDates ? 1 : 0;
  options.UserDateLabels = values_.importDateLabels ? 1 : 0;
  options.ProdMappingMode = values_.mappingMode;
}

void CTabAdvanced::SetAsDefault() {
  // Save comes first so that what is stored is what the page shows now.
  Save();
  StoreInto(Base().Settings().Options);
  StoreUpdateChecks(Base().Settings().Options, values_);
  // Runs after both stores: the defaults then equal values_, so SetAsDefaultEnabled gives false.
  UpdateSetAsDefault();
}

void CTabAdvanced::ApplyToDocument() {
  Save();
  // The document takes the project's values, while the program's defaults for them stay as they
  // are; only the update checks go to the program's settings.
  StoreInto(Base().Document().Options());
  StoreUpdateChecks(Base().Settings().Options, values_);
}

} // namespace vantrel::ui
