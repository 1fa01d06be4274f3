// Modifiers that reach the items in bulk: imported as item path -> modifier text entries (from a
// file, a data source or another project) with the refusals a collaboration project imposes,
// and cleared from all items.
//
// Nothing stops an import: each refused entry adds one message and the next entry follows.

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/parsed_line.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/script_line_helpers.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// Paths of more entries than this report their nearest neighbours for the first few misses
// only: the lookup walks the map and the messages would bury the list.
constexpr std::size_t kNearestPathMapLimit = 1000;
constexpr int kNearestPathReports = 5;
constexpr int kMsgLimitsThroughDefinitions = 37261;
constexpr char kSetFhToZeroKeyword[] = "SET_FH_TO_ZERO";

std::string Message(int id, const std::vector<std::string>& arguments) {
  return FormatTextArguments(platform::GetResourceString(id), arguments);
}

bool CallTotalMissing(const CellValue& total) {
  return total.value == kMissingValue || total.bError || total.bNotAvailable;
}

} // namespace

int CItemHierarchy::ApplyImportedModifiers(const std::map<ItemPath, std::string>& modifiers,
                                           std::vector<int>& changed) {
  return ApplyImportedModifiers(ModifierEntries(modifiers.begin(), modifiers.end()), changed);
}

int CItemHierarchy::ApplyImportedModifiers(const ModifierEntries& modifiers, std::vector<int>& changed) {
  const bool debugKeys = itemContext_ != nullptr && itemContext_->DebugKeys();
  int nearestReported = 0;
  // A later entry for the same item replaces the text; each item is changed once.
  std::map<int, std::string> texts;
  for (const auto& [path, text] : modifiers) {
    const int i = FindItemByPath(path);
    if (IsValidIndex(i)) {
      texts[i] = text;
      continue;
    }
    AddHierarchyMessage(Message(platform::kIdsModifierRecordNoMatch, {JoinStrings(path, " > ")}) + " " + text,
                        -1);
    if (debugKeys && (pathMap_.size() <= kNearestPathMapLimit || nearestReported++ < kNearestPathReports))
      ReportNearestPaths(path);
  }
  for (const auto& [i, text] : texts) {
    if (!RefusesImportedModifiers(i, text) && ApplyImportedModifierText(i, text)) changed.push_back(i);
  }
  CacheDiscontinuePeriods();
  CacheStartPeriods();
  return static_cast<int>(changed.size());
}

// The collaboration refusals (an item above the level limit, SET_FH_TO_ZERO, an item
// discontinued before the forecast start) and the document's check of a DISCONT change.
bool CItemHierarchy::RefusesImportedModifiers(int index, const std::string& text) {
  const CItem& item = At(index);
  if (itemContext_ != nullptr && itemContext_->GetCollaborationType() != 0) {
    const std::string path = JoinStringsWithNull(item.GetLevelKeys(), " > ");
    const int limit = document_ != nullptr ? document_->GetHierarchyLevelLimit() : 0;
    // The message says what the condition is: the item is locked by the level limit.
    if (GetDepth(index) + 1 < limit) {
      AddHierarchyMessage(Message(platform::kIdsItemLockedModifiers, {path}), index);
      return true;
    }
    if (platform::ToUpperText(text).find(kSetFhToZeroKeyword) != std::string::npos) {
      AddHierarchyMessage(Message(platform::kIdsGroupModifiersInvalid, {path, text}), index);
      return true;
    }
    const int stop = GetDiscontinuePeriod(index, false);
    if (stop >= 1 && stop < LastFittingPeriod() + 1) {
      AddHierarchyMessage(platform::GetResourceString(platform::kIdsChildCannotChangeDiscont), index);
      return true;
    }
  }
  return document_ != nullptr && document_->CheckDiscontinueChange(index, text) != 0;
}

// Reports what ValidateModifiers refused; 37261 (limits that come in through definitions) has
// already been named by the item's own message and only needs the item's path. Every other
// id, the parse's among them, names the line: the item's name and the refused text.
void CItemHierarchy::ReportRefusedModifiers(int index, int result, const std::string& text) {
  const CItem& item = At(index);
  switch (result) {
    case platform::kIdsGroupModifiersInvalid:
      AddHierarchyMessage(Message(result, {item.line.szName, text}), index);
      break;
    case kMsgLimitsThroughDefinitions:
      AddHierarchyMessage("   " + JoinStrings(item.GetLevelKeys(), " > "), index);
      break;
    default:
      AddHierarchyMessage(FormatLineMessage(result, item.line.szName + " " + text), index);
  }
}

// Applies the text to the item with ValidateModifiers and follows up on what it changed:
// remapped history, named helper series, expired analogy models and a new CALL without CALL
// values below it. A text the item refuses leaves the line as it was (a parse failure would
// otherwise leave the unparsable text in the line and in the project database); only the
// limits that come in through definitions are dropped from a text that is applied otherwise.
// True when the text was applied.
bool CItemHierarchy::ApplyImportedModifierText(int index, std::string text) {
  CItem& item = At(index);
  const bool collaboration = itemContext_ != nullptr && itemContext_->GetCollaborationType() != 0;
  const options before = item.line.options;
  const std::string keptLine = item.line.szText;
  const bool hadCall = item.line.bCall != 0;
  // A child project keeps the discontinuation its parent gave the item.
  if (collaboration && item.line.GetModifierText(false, false).find("DISCONTAFT") != std::string::npos)
    text += " " + FormatDiscontinueModifier(item.line.options, item.nPpy);

  const int result = item.ValidateModifiers(index, text, true);
  if (result != 0) ReportRefusedModifiers(index, result, text);
  if (result != 0 && result != kMsgLimitsThroughDefinitions) {
    if (item.line.szText != keptLine) item.SetLineText(keptLine, true);
    return false;
  }
  if (result == kMsgLimitsThroughDefinitions) {
    // The check cleared the limits in the options only: the text must lose them too, or the
    // next parse brings them back.
    item.line.Normalize();
    MarkForecastPending(index);
  }

  const bool setBefore = before.bSetFhToZero != 0;
  const bool setAfter = item.line.options.bSetFhToZero != 0;
  if ((setBefore || setAfter) && document_ != nullptr)
    document_->ResetRemappedHistory(setBefore && !setAfter, index);

  std::set<std::string> unknown;
  std::set<std::string> helpers;
  const optionsex& now = item.line.options;
  if (now.bEvents != 0 && !now.szEvents.empty()) CheckHelperVariable(index, now.szEvents, unknown, helpers);
  if (now.bWeights != 0 && !now.szWeights.empty())
    CheckHelperVariable(index, now.szWeights, unknown, helpers);
  if (now.bAnalog != 0 && !now.szAnalog.empty()) {
    CheckHelperVariable(index, now.szAnalog, unknown, helpers);
    item.RemoveExpiredModifiers(index);
  }

  if (!hadCall && item.line.bCall != 0 && CallTotalMissing(GetCallTotal(index))) {
    AddHierarchyMessage(platform::GetResourceString(platform::kIdsCallValuesNeeded), index);
    item.SetCall(false);
  }
  return true;
}

// Without `full` the lines are not re-parsed, and a line that is not re-parsed keeps its text:
// the call then changes nothing.
void CItemHierarchy::ClearItemModifiers(bool full) {
  const bool collaboration = itemContext_ != nullptr && itemContext_->GetCollaborationType() != 0;
  const std::set<int> kept = collaboration ? CollectInactiveOrDiscontinued() : std::set<int>{};
  for (int i = 0; i < Count(); ++i) {
    if (!IsForecastableAt(i) || kept.contains(i)) continue;
    CParsedLine& line = At(i).line;
    const std::string before(app::TrimWhiteSpace(line.szText));
    if (full) {
      line.options.ResetModelOptions();
      line.pModel.reset();
    }
    line.ReplaceModifiers("", full);
    // A blank more or less at the end is no change of the item.
    if (full && app::TrimWhiteSpace(line.szText) != before) MarkForecastPending(i);
  }
}

} // namespace vantrel
