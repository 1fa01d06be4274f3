/*
 * Checks typed modifier text on a copy of the active item, rebuilds it in normal form and applies
 * it. Check parses the text into the copy's options, compares them with the item's present ones
 * and gathers a refusal or a notice. An accepted check leaves the rebuilt text in text_ and the
 * added discontinuation in discontinue_. ApplyModel runs Check first, since it needs both: the
 * discontinuation to remove overrides, then the text to apply.
 */
#include "app/ui/modeldialogs/custom_modifier.h"

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/parsed_line.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/document/document/discontinue_check.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/model_keywords.h"
#include "app/document/editing/override_clearing.h"
#include "app/document/views/view_panes.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr int kMsgChildDiscont = 37093;
constexpr int kMsgChildTimeFence = 37260;
constexpr int kMsgIndexesNegative = 2442;
constexpr int kMsgIndexesIgnored = 34132;
constexpr int kMsgIndexesOutliers = 34134;
constexpr int kMsgModifierInvalid = platform::kIdsModifierInvalidFor;
constexpr int kMsgInvalidTransform = 37070;
constexpr int kMsgLimitsThroughDefinitions = 37261;
constexpr int kMsgHelperMissing = 2403;

std::string Refused(int id, const std::vector<std::string>& arguments = {}) {
  return platform::FormatStringText(id, arguments);
}

bool DiscontinuationDiffers(const optionsex& a, const optionsex& b) {
  return a.bDiscont != b.bDiscont || a.nDiscontAfter != b.nDiscontAfter || a.bSetFhToZero != b.bSetFhToZero;
}

// The discontinuation the new options add: -1 for DISCONT, the period of a new DISCONTAFT.
std::optional<int> NewDiscontinuation(const optionsex& now, const optionsex& old) {
  // A new DISCONT is tested first, so it wins over a DISCONTAFT typed with it. A DISCONTAFT moved
  // from period 40 to 44 counts as new and gives 44; one left at 40 gives nullopt.
  if (now.bDiscont && !old.bDiscont) return -1;
  if (now.nDiscontAfter != kNoPeriod && now.nDiscontAfter != old.nDiscontAfter) return now.nDiscontAfter;
  return std::nullopt;
}

// The message the document's check of the text left, else the message of its result.
std::string LastMessageOr(const CScriptDoc& doc, int id) {
  const std::vector<MessageEntry> entries = doc.Messages().Entries();
  return entries.empty() ? Refused(id) : entries.back().text;
}

} // namespace

CustomModifier::CustomModifier(CScriptDoc& doc, CompareBar bar)
    : CSettingsDlg(doc, kCustomModifierDialogId, std::move(bar)) {
  ShowModel();
  SetInitialised(true);
}

void CustomModifier::ShowModel() { text_ = std::string(app::TrimWhiteSpace(GetItemModelSpec())); }

std::optional<SettingsRefusal> CustomModifier::ReadModelFromControls() {
  SetModelText(text_);
  return std::nullopt;
}

// Empty text takes every option off the item, so in a collaboration project it is refused when the
// item now has a discontinuation or a time fence. The time fence refusal also puts the item's
// present modifier text back into the edit.
CustomModifierCheck CustomModifier::CheckEmpty() {
  const optionsex& old = Item().line.options;
  const bool child = Doc().IsCollaborationProject();
  if (child && (old.bDiscont || old.nDiscontAfter != kNoPeriod))
    return {false, {}, Refused(kMsgChildDiscont), {}};
  if (child && old.bTimeFence) {
    text_ = GetItemModelSpec();
    return {false, {}, Refused(kMsgChildTimeFence), {}};
  }
  return {true, {}, {}, {}};
}

CustomModifierCheck CustomModifier::Check() {
  // This test comes first because the lines below read Item().
  if (!HasItem()) return {false, {}, Refused(platform::kIdsModelTextInvalid, {text_}), {}};
  std::string text(app::TrimWhiteSpace(text_));
  if (text.empty()) return CheckEmpty();
  // The leading backslash may be left out: "DISCONT" is parsed as "\DISCONT".
  if (text.front() != '\\') text.insert(0, "\\");

  CScriptDoc& doc = Doc();
  const bool child = doc.IsCollaborationProject();
  const std::string name = Item().line.szName;
  const optionsex old = Item().line.options;
  // The check works on a copy of the working copy: the working copy keeps the item's line.
  CItem probe(Item(), false);
  // A result other than 0 is the parser's message id, shown with the item's name and the text.
  const int parsed = probe.line.ReplaceModifiers(text, true);
  if (parsed != 0) return {false, {}, FormatLineMessage(parsed, name + " " + text), {}};
  optionsex& now = probe.line.options;
  if (child && DiscontinuationDiffers(now, old)) return {false, {}, Refused(kMsgChildDiscont), {}};
  // The discontinue date against the item's ancestors and descendants, as the item's own
  // modifier check has it.
  if (const int refused = CheckDiscontinueModifier(doc, doc.GetActiveIndex(), text); refused != 0)
    return {false, {}, LastMessageOr(doc, refused), {}};

  CustomModifierCheck result;
  // The checks below go on after a refusal, and a later message replaces an earlier one, so the
  // planner sees the last that applied. An empty message does not overwrite one already set.
  const auto refuse = [&result](std::string message) {
    if (result.message.empty() || !message.empty()) result.message = std::move(message);
  };
  // The reason is chosen in order: a history that is not positive first, then outlier handling,
  // else the general message that the indexes are ignored.
  if (probe.line.bIndexes && !probe.CanUseIndexes()) {
    if (!probe.IsHistoryPositive())
      refuse(Refused(kMsgIndexesNegative, {name}));
    else
      refuse(Refused(probe.GetOutlierMode() != 0 ? kMsgIndexesOutliers : kMsgIndexesIgnored));
  }
  if (now.bOutlier && now.Outliers.Logic != 0 && doc.MainHierarchy().InheritsIndexes(doc.GetActiveIndex()))
    refuse(Refused(kMsgIndexesOutliers));
  // The last historic period itself is still allowed: with history ending at 48, START at 48
  // passes and 49 is refused.
  if (now.nStart != kNoPeriod && now.nStart > doc.Calendar().LastHistoricPeriod())
    refuse(Refused(kMsgModifierInvalid, {name, "START"}));
  // An unusable power does not refuse the text. The transform is reset to 1.0 on the copy, so the
  // rebuilt text no longer carries it, and the notice tells the planner.
  if (now.dPow != 1.0 && !probe.IsPowerTransformValid(now.dPow)) {
    result.notice = Refused(kMsgInvalidTransform);
    now.bManualTransform = 0;
    now.dPow = 1.0;
  }
  // Each pair holds a pointer into the copy's options, so clearing the flag at the end of the loop
  // changes the copy. An allowed option leaves through the continue and keeps its flag.
  for (auto [flag, keyword] : {std::pair{&now.bLower, "LOWER"}, std::pair{&now.bUpper, "UPPER"},
                               std::pair{&now.bLeadTime, "LEADTIME"}}) {
    if (!*flag) continue;
    if (child)
      refuse(Refused(kMsgModifierInvalid, {name, keyword}));
    else if (probe.pDoc->ImportsLimitsThroughDefinitions())
      refuse(Refused(kMsgLimitsThroughDefinitions, {keyword}));
    else
      continue;
    *flag = 0;
  }
  // A time fence the item already has may stay in the text; adding, removing or moving it is what
  // gets refused.
  if (child && now.bTimeFence && (now.bTimeFence != old.bTimeFence || now.nTimeFence != old.nTimeFence))
    refuse(Refused(kMsgChildTimeFence));
  // Returning before text_ is rebuilt leaves the planner's own typing in the edit for correction.
  if (!result.message.empty()) return result;

  probe.line.Normalize();
  text_ = std::string(app::TrimWhiteSpace(probe.GetModifierText(false)));
  // An empty name means that no helper is used. The text is already rebuilt here, so a missing
  // helper is refused with the normal form in the edit.
  for (const std::string* helper : {&now.szWeights.str(), &now.szEvents.str(), &now.szAnalog.str()}) {
    if (!helper->empty() && FindHelperIndex(doc, *helper) < 0) {
      result.message = Refused(kMsgHelperMissing, {*helper});
      return result;
    }
  }
  result.accepted = true;
  result.text = text_;
  discontinue_ = NewDiscontinuation(now, old);
  return result;
}

// The overrides go before the text is applied, so that a cancelled question can still stop the
// whole change. A negative result is that cancel: accepted is withdrawn and the message stays
// empty. The question is passed over while the compare-forecasts bar is visible.
CustomModifierCheck CustomModifier::ApplyModel() {
  CustomModifierCheck result = Check();
  if (!result.accepted) return result;
  CScriptDoc& doc = Doc();
  if (discontinue_ && !IsCompForecastsBarVisible(doc) &&
      RemoveOverridesForDiscontinue(doc, doc.GetActiveIndex(), *discontinue_) < 0) {
    result.accepted = false;
    return result;
  }
  (void)ApplyText(result.text);
  return result;
}

} // namespace vantrel::ui
