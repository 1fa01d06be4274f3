/*
 * Moves a group of stored options between the settings, a private copy in values_ and the controls
 * of one page. The constructor fills the copy, Load shows it, and Save reads the controls back
 * into it. ApplyToDocument and SetAsDefault each run Save first and then write the copy, one to
 * the document's options and the other to the application settings. The combos and check boxes are
 * table-driven, so Load and Save walk the same tables and cannot drift apart. The zero-demand
 * threshold packs a check state and a number into one integer, and a change to that rule may raise
 * a question before it stands.
 */
#include "app/ui/options/formats_page.h"

#include <string>

#include "app/core/formulas/formula_engine.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/ui/dialogs/data_exchange.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::ui {
namespace {

using F = FormatsOptions;
using Entries = std::vector<std::pair<int, int>>; // the text's string and the value stored

// Load sets the spin control to these limits, and Save and RefusedInput parse against them, so the
// three have to share one range.
constexpr SpinRange kPeriodsRange{1, 10000};
constexpr int kIdsDeletesOverrides = 34125;
constexpr int kIdsNone = 34225;

// The lists of the page: the combo, the option it stores and its entries.
struct ListOf {
  int comboId;
  // A pointer to member lets one loop read or write whichever option the entry names.
  std::int32_t F::*field;
  Entries entries;
};

// Built on the first call and shared afterwards. Characters are stored as their codes, so ',' is
// kept as 44, and 0 stands for no thousands character. Entry values must not be negative, because
// Save takes a negative selection to mean that nothing is chosen.
const std::vector<ListOf>& Lists() {
  static const std::vector<ListOf> lists = {
      {kIdDecimalChar, &F::DecimalChar, {{33450, '.'}, {33379, ','}}},
      {kIdMissing, &F::Missing, {{33805, 0}, {33543, 1}, {33842, 2}}},
      {kIdDelimiterChar, &F::DelimiterChar, {{33765, ' '}, {33379, ','}, {33785, '\t'}}},
      {kIdThousandsChar, &F::ThousandsChar, {{33379, ','}, {33450, '.'}, {kIdsNone, 0}}},
      {kIdTextEncoding, &F::TextEncoding, {{33632, kEncodingMultibyte}, {33808, 3}}},
      {kIdCodePage, &F::CodePage, TextCodePages()}};
  return lists;
}

// The check boxes and the options they store as 1 or 0.
constexpr std::pair<int, std::int32_t F::*> kBoxes[] = {{kIdGroupTotals, &F::InclFileGrp},
                                                        {kIdSortInput, &F::AutoSortInput},
                                                        {kIdSparseConversion, &F::AllowSparseConv},
                                                        {kIdZeroDemandDiscontinue, &F::ZeroDemandDiscontinue},
                                                        {kIdLeadingZeroMissing, &F::LeadingZeroMissing},
                                                        {kIdTrailingZeroMissing, &F::TrailingZeroMissing},
                                                        {kIdPadOutDeadItems, &F::PadOutDeadSKUs}};

// The threshold's sign holds its check state: v > 0 on with v periods, v <= 0 off with ~v.
bool ThresholdOn(std::int32_t stored) { return stored > 0; }
// With 12 periods the stored value is 12 when on and ~12 = -13 when off; ~(-13) gives 12 again, so
// switching the rule off does not lose the number.
int ThresholdPeriods(std::int32_t stored) { return stored > 0 ? stored : ~stored; }

} // namespace

const std::vector<std::pair<int, int>>& TextCodePages() {
  static const std::vector<std::pair<int, int>> pages = [] {
    constexpr int kCodePages[] = {1252, 1250, 1251, 932, 936, 949, 950, 1256, 1255, 1254, 65001};
    std::vector<std::pair<int, int>> named;
    // The name strings have consecutive ids in the order of this table: 1252 takes the first id
    // and 932, at index 3, takes the first id plus 3. Moving or inserting a page therefore shifts
    // the names of those after it unless the string table follows.
    for (const int page : kCodePages)
      named.emplace_back(platform::kIdsFirstCodePageName + static_cast<int>(named.size()), page);
    return named;
  }();
  return pages;
}

// The values are matched to the fields by position. Every field of FormatsOptions has the same
// type, so two swapped lines would still compile and silently exchange two options; keep the order
// of the struct.
FormatsOptions StoredFormatsOptions(const _inivalex& o) {
  return {o.DecimalChar,
          o.DelimiterChar,
          o.ThousandsChar,
          o.InclFileGrp,
          o.AutoSortInput,
          o.AllowSparseConv,
          o.ZeroDemandThreshold,
          o.ZeroDemandDiscontinue,
          o.LeadingZeroMissing,
          o.TrailingZeroMissing,
          o.Missing,
          o.PadOutDeadSKUs,
          o.TextEncoding,
          o.CodePage};
}

// The counterpart of StoredFormatsOptions. An option added to the struct has to be added in both,
// or it is shown but never stored.
void StoreFormatsOptions(_inivalex& o, const FormatsOptions& s) {
  o.DecimalChar = s.DecimalChar;
  o.DelimiterChar = s.DelimiterChar;
  o.ThousandsChar = s.ThousandsChar;
  o.InclFileGrp = s.InclFileGrp;
  o.AutoSortInput = s.AutoSortInput;
  o.AllowSparseConv = s.AllowSparseConv;
  o.ZeroDemandThreshold = s.ZeroDemandThreshold;
  o.ZeroDemandDiscontinue = s.ZeroDemandDiscontinue;
  o.LeadingZeroMissing = s.LeadingZeroMissing;
  o.TrailingZeroMissing = s.TrailingZeroMissing;
  o.Missing = s.Missing;
  o.PadOutDeadSKUs = s.PadOutDeadSKUs;
  o.TextEncoding = s.TextEncoding;
  o.CodePage = s.CodePage;
}

// The combos are held by reference and must outlive the page; the options are copied, so edits
// stay here until they are applied.
CTabFormats::CTabFormats(PropertyPageBase& base, OptionCombos& combos)
    : OptionsPage(base, kFormatsPageId), combos_(combos), values_(StoredFormatsOptions(base.Options())) {}

std::vector<PageTooltip> CTabFormats::Tooltips() const {
  return {{kIdDecimalChar, 33946},       {kIdDelimiterChar, 33946},   {kIdThousandsChar, 33946},
          {kIdMissing, 33990},           {kIdPadOutDeadItems, 34007}, {kIdZeroDemand, 34094},
          {kIdZeroDemandPeriods, 34094}, {kIdZeroDemandSpin, 34094}};
}

void CTabFormats::Load() {
  for (const ListOf& list : Lists()) {
    // The table holds string ids, and the texts are looked up at each load.
    std::vector<std::pair<std::string, int>> entries;
    for (const auto& [textId, value] : list.entries)
      entries.emplace_back(platform::GetResourceString(textId), value);
    combos_.Fill(list.comboId, entries);
    // A stored value that is not among the entries leaves the combo with no selection, a case Save
    // allows for.
    combos_.SelectData(list.comboId, values_.*list.field);
  }
  for (const auto& [id, field] : kBoxes) Controls().SetChecked(id, values_.*field != 0);
  Controls().SetChecked(kIdZeroDemand, ThresholdOn(values_.ZeroDemandThreshold));
  Controls().SetSpinRange(kIdZeroDemandSpin, kPeriodsRange);
  // The number is shown even while the rule is off: a stored -13 gives a cleared box and 12
  // periods.
  Controls().SetText(kIdZeroDemandPeriods, FormatDdxSpinInt(ThresholdPeriods(values_.ZeroDemandThreshold)));
}

void CTabFormats::Save() {
  // A stored value the list does not offer stays while nothing is chosen.
  for (const ListOf& list : Lists()) {
    // SelectedData gives -1 for no selection, while 0 is a real entry and has to be accepted.
    if (const int chosen = combos_.SelectedData(list.comboId); chosen >= 0) values_.*list.field = chosen;
  }
  for (const auto& [id, field] : kBoxes) values_.*field = Checked(id) ? 1 : 0;
  // Taken before the text is read, so that unreadable input still leaves a number to store below.
  int periods = ThresholdPeriods(values_.ZeroDemandThreshold);
  // A number that cannot be read keeps the one before; OK refuses it.
  if (const DdxOutcome read = ReadDdxSpinInt(Controls().Text(kIdZeroDemandPeriods), kPeriodsRange, "");
      read.ok)
    periods = read.integer;
  // The box and the number are joined again here: 12 stays 12 when checked and becomes -13 when
  // cleared.
  values_.ZeroDemandThreshold = Checked(kIdZeroDemand) ? periods : ~periods;
}

void CTabFormats::OnChange() {
  // Not ready means the page itself is setting controls, as ConfirmDiscontinue does, and such
  // changes must not be handled as the user's.
  if (!Base().Ready()) return;
  // Has to be copied before the base handler runs, or there would be nothing to compare the new
  // values with.
  const FormatsOptions before = values_;
  OptionsPage::OnChange();
  const bool ruleChanged = before.ZeroDemandThreshold != values_.ZeroDemandThreshold ||
                           before.ZeroDemandDiscontinue != values_.ZeroDemandDiscontinue;
  // The question comes only when this change touched the rule and left both of its parts on;
  // editing a separator later does not ask again.
  if (ruleChanged && ThresholdOn(values_.ZeroDemandThreshold) && values_.ZeroDemandDiscontinue != 0)
    ConfirmDiscontinue();
}

void CTabFormats::ConfirmDiscontinue() {
  const CItemHierarchy* hierarchy = Base().Document().MainItems().GetHierarchy();
  // Without a hierarchy there is nothing to count, and the choice stands without a question.
  if (hierarchy == nullptr) return;
  int items = 0;
  int overrides = 0;
  // The threshold is positive here because OnChange has checked ThresholdOn, so it can be passed
  // as a plain number of periods.
  hierarchy->CountZeroDemandItems(values_.ZeroDemandThreshold, items, overrides);
  // Only overrides that would be lost call for the question; the number of items does not matter.
  if (overrides <= 0) return;
  const std::string text = platform::FormatStringText(kIdsDeletesOverrides, {std::to_string(overrides)});
  const platform::PromptAnswer answer = platform::AskUser(
      Base().Document().Prompt(), text, platform::PromptButtons::OkCancel, platform::PromptIcon::Warning);
  if (answer == platform::PromptAnswer::Ok) return;
  // Keeps OnChange from acting on the clearing of the box. As it then does not update values_
  // either, the option is set to 0 by hand before the page is made ready again.
  Base().SetReady(false);
  Controls().SetChecked(kIdZeroDemandDiscontinue, false);
  values_.ZeroDemandDiscontinue = 0;
  Base().SetReady(true);
  UpdateSetAsDefault();
}

// Parses the same text as Save, but with the field's name for the message. The check box is not
// consulted, so the number has to be valid even while the rule is off.
std::optional<PageRefusal> CTabFormats::RefusedInput() const {
  const DdxOutcome read = ReadDdxSpinInt(Controls().Text(kIdZeroDemandPeriods), kPeriodsRange,
                                         OptionFieldName(kFormatsPageId, kIdZeroDemandLabel));
  if (!read.ok) return PageRefusal{kIdZeroDemandPeriods, read.message};
  return std::nullopt;
}

void CTabFormats::UpdateControls() {
  const OptionsProjectConditions& c = Conditions();
  const bool editable = c.canModify && !c.inCollaboration;
  for (const int id : {kIdDecimalLabel, kIdDecimalChar, kIdThousandsLabel, kIdThousandsChar,
                       kIdDelimiterLabel, kIdDelimiterChar, kIdTrailingZeroMissing, kIdLeadingZeroMissing,
                       kIdMissingLabel, kIdMissing, kIdPadOutDeadItems, kIdSortInput})
    Controls().Enable(id, editable);
  // Group totals depend on the project having no data yet, not on collaboration.
  Controls().Enable(kIdGroupTotals, c.canModify && !c.hasData);
  Controls().Enable(kIdSparseConversion, c.canModify);
  // The zero-demand rule: its periods and the discontinue box follow the rule's box.
  Controls().Enable(kIdZeroDemand, editable);
  // Uses the box's current state, so these controls follow it as soon as this method runs after a
  // click.
  const bool rule = editable && Checked(kIdZeroDemand);
  for (const int id : {kIdZeroDemandPeriods, kIdZeroDemandSpin, kIdZeroDemandLabel, kIdZeroDemandDiscontinue})
    Controls().Enable(id, rule);
  // The code page matters to multibyte text only.
  const bool multibyte = combos_.SelectedData(kIdTextEncoding) == kEncodingMultibyte;
  // With no encoding selected the combo reports -1, which also disables the code page.
  Controls().Enable(kIdCodePage, multibyte);
  Controls().Enable(kIdCodePageLabel, multibyte);
}

bool CTabFormats::SetAsDefaultEnabled() const {
  // Compares all the options of the page with the stored defaults, so one difference is enough.
  return !(StoredFormatsOptions(Base().Settings().Options) == values_);
}

void CTabFormats::SetAsDefault() {
  // Reads the controls first, so that the defaults get what is on screen.
  Save();
  StoreFormatsOptions(Base().Settings().Options, values_);
  UpdateSetAsDefault();
}

void CTabFormats::ApplyToDocument() {
  Save();
  _inivalex& o = Base().Document().Options();
  // Must come before the call below, which reads the new characters back from the document's
  // options. LocaleDecimalChar is not an option of this page and keeps the document's value.
  StoreFormatsOptions(o, values_);
  // Formulas read numbers with the project's decimal and thousands characters.
  CFormulaEngine::SetNumberCharacters(static_cast<char>(o.LocaleDecimalChar),
                                      static_cast<char>(o.DecimalChar), static_cast<char>(o.ThousandsChar));
}

} // namespace vantrel::ui
