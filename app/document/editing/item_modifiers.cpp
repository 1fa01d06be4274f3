// Modifiers set on a set of main items, and what the change makes stale: the item itself, the
// group relatives its TOPDOWN, INDEXES and CALL flags tie it to, the descendants a
// discontinuation stops and the relatives a START or LAUNCH period moves.
#include "app/document/editing/item_modifiers.h"

#include <map>
#include <set>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/parsed_line.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/mapped_history.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/forecast/forecast_invalidation.h"
#include "app/document/navigation/navigator_labels.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr char kChildCannotAddTimeFence[] = "Error - a child project cannot add a TIMEFENCE modifier.";
constexpr int kRunConditional = 2;

bool IsModifiable(const CItem& item) {
  return IsForecastable(item.bDefined, item.line.nKind, item.nExclusion);
}

// What a modifier change is compared on, before and after.
struct ModifierState {
  bool topDown = false;
  bool indexes = false;
  bool call = false;
  bool discont = false;
  int discontAfter = kNoPeriod;
  int start = kNoPeriod;
  int launch = kNoPeriod;

  bool AnyGroupFlag() const { return topDown || indexes || call; }
};

// The group flags count as the item's own or inherited from any ancestor.
ModifierState ReadState(const CItemHierarchy& hierarchy, int index) {
  const CItem& item = *hierarchy.GetItem(index);
  const optionsex& options = item.line.options;
  ModifierState state;
  state.topDown = item.GetTopDown() || hierarchy.InheritsTopDown(index);
  state.indexes = item.GetIndexes() || hierarchy.InheritsIndexes(index);
  state.call = item.line.bCall != 0 || hierarchy.InheritsCall(index);
  state.discont = options.bDiscont != 0;
  state.discontAfter = options.nDiscontAfter;
  state.start = options.nStart;
  state.launch = options.nLaunch;
  return state;
}

// The text parsed once, without an item, for the child project's comparisons.
optionsex ParseRequestedOptions(const CScriptDoc& doc, const std::string& text) {
  CParsedLine parsed(&doc.Options(), "");
  parsed.nPpy = GetForecastEndPeriod(doc).periodsPerYear;
  parsed.ReplaceModifiers(text, true);
  return parsed.options;
}

// A child project may neither add nor remove discontinuations nor time fences: any item of
// the set whose values the text would change refuses the whole call.
bool ChildRefusesChange(CScriptDoc& doc, const optionsex& requested, const std::vector<int>& items) {
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  bool refused = false;
  for (const int index : items) {
    const CItem* item = hierarchy.GetItem(index);
    if (item == nullptr) continue;
    const optionsex& now = item->line.options;
    if (now.bDiscont != requested.bDiscont || now.nDiscontAfter != requested.nDiscontAfter) {
      doc.AddMessage(platform::GetResourceString(platform::kIdsChildCannotChangeDiscont), index);
      refused = true;
    }
    if (now.bTimeFence != requested.bTimeFence || now.nTimeFence != requested.nTimeFence) {
      doc.AddMessage(kChildCannotAddTimeFence, index);
      refused = true;
    }
  }
  return refused;
}

// Above the child project's level limit an item belongs to the parent.
bool IsLockedInChild(const CScriptDoc& doc, const CItem& item) {
  if (!doc.IsCollaborationProject() || doc.Collaboration().ChildSets().size() != 1) return false;
  const bool takesModifiers = IsModifiable(item) || (item.bDefined && IsNonForecastKind(item.line.nKind));
  return takesModifiers &&
         static_cast<int>(item.levelKeys.size()) < doc.Collaboration().ChildSets().front().HierLevel;
}

void ClearForecastOf(CItemHierarchy& hierarchy, int index) {
  if (CItem* item = hierarchy.GetItem(index)) item->SetNeedsForecast(true, true);
}

// The mapped-away mark: a set mark takes the remapped history away, a cleared one gives it back.
void FollowSetFhToZero(CScriptDoc& doc, CItem& item, int index, const optionsex& requested) {
  const bool itemSets = item.IsMappedAway();
  const bool textSets = requested.bSetFhToZero != 0;
  if (!itemSets && !textSets) return;
  if (itemSets != textSets && textSets) item.line.options.bSetFhToZero = 1;
  ResetRemappedHistory(doc, itemSets && !textSets, index, 0);
}

// The group relatives of one call: a scope is fixed by the entry it hangs from, so the items
// below one flagged group share it and it is collected and marked once per call.
struct GroupScopes {
  std::map<int, int> sizes; // scope root -> scope size

  int Follow(CItemHierarchy& hierarchy, int index, std::set<int>& touched) {
    const auto [entry, fresh] = sizes.try_emplace(hierarchy.FindGroupFlagScopeRoot(index, true), 0);
    if (!fresh) return entry->second;
    std::set<int> scope;
    hierarchy.CollectReconcileScopeByGroupFlags(index, scope, true);
    for (const int member : scope) {
      if (IsModifiable(*hierarchy.GetItem(member))) hierarchy.GetItem(member)->SetNeedsForecast(true, false);
      touched.insert(member);
    }
    entry->second = static_cast<int>(scope.size());
    return entry->second;
  }
};

// Marks what the change from `before` to `after` makes stale; adds to the touched set and
// returns what adds to the count.
int FollowStateChange(CItemHierarchy& hierarchy, int index, const ModifierState& before,
                      const ModifierState& after, bool relativesOfStart, GroupScopes& scopes,
                      std::set<int>& touched) {
  int count = 0;
  if (before.indexes != after.indexes) count += hierarchy.MarkDescendantsForecastPending(index);
  if (before.AnyGroupFlag() || after.AnyGroupFlag()) count += scopes.Follow(hierarchy, index, touched);
  if (before.discont != after.discont || before.discontAfter != after.discontAfter) {
    touched.insert(index);
    std::vector<int> below;
    hierarchy.CollectDescendants(index, below, true);
    touched.insert(below.begin(), below.end());
    hierarchy.MarkDescendantsForecastPending(index);
    hierarchy.MarkAncestorsForecastPending(index);
  }
  const bool moved = before.start != after.start || before.launch != after.launch;
  if (moved && relativesOfStart) {
    std::set<int> relatives;
    hierarchy.CollectLineage(index, relatives, false);
    for (const int relative : relatives) {
      ClearForecastOf(hierarchy, relative);
      touched.insert(relative);
    }
  } else if (before.start != after.start) {
    hierarchy.MarkAncestorsForecastPending(index);
  }
  return count;
}

// Caches, labels and the forecast run the change asks for.
void FinishModifierChange(CScriptDoc& doc, const std::set<int>& touched) {
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  hierarchy.CacheDiscontinuePeriods();
  hierarchy.CacheStartPeriods();
  RefreshItemLabelsOfSet(doc, touched);
  if (hierarchy.AnyForecastPending() && doc.GetProjectState() == kStateForecastMade)
    MarkForecastsPending(doc, kRunConditional, false);
}

// The kept discontinuation a child project's new text starts with, and whether the item
// refuses the text: a discontinued item keeps the discontinuation its parent gave it.
bool ChildKeepsDiscontinuation(CScriptDoc& doc, int index, const std::string& text, std::string& prefix) {
  const CItem& item = *doc.MainHierarchy().GetItem(index);
  const optionsex& options = item.line.options;
  if (options.bDiscont == 0 && options.nDiscontAfter < 0) return false;
  prefix = FormatDiscontinueModifier(options, item.nPpy) + " ";
  const bool asksAfter = text.find("DISCONTAFT") != std::string::npos;
  const bool asksDiscont = !asksAfter && text.find("DISCONT") != std::string::npos;
  const bool differs = (options.bDiscont != 0) != asksDiscont || (options.nDiscontAfter >= 0) != asksAfter;
  if (!doc.MainHierarchy().IsDiscontinued(index, false) || !differs) return false;
  doc.AddMessage(platform::GetResourceString(platform::kIdsChildCannotChangeDiscont), index);
  return true;
}

} // namespace

int SetItemModifier(CScriptDoc& doc, const std::string& text, const std::vector<int>& items, bool replace) {
  doc.Database().Exports().SetPending(PendingExport::Modifiers);
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  const bool child = doc.IsCollaborationProject();
  const optionsex requested = ParseRequestedOptions(doc, text);
  if (child && ChildRefusesChange(doc, requested, items)) {
    doc.ShowMessages();
    return 0;
  }

  int count = 0;
  std::set<int> touched;
  GroupScopes scopes;
  for (const int index : items) {
    CItem* item = hierarchy.GetItem(index);
    if (item == nullptr) continue;
    if (IsLockedInChild(doc, *item)) {
      doc.AddMessage(FormatTextArguments(platform::GetResourceString(platform::kIdsItemLockedModifiers),
                                         {JoinStringsWithNull(item->levelKeys, " > ")}),
                     index);
      continue;
    }
    if (!IsModifiable(*item)) continue;
    hierarchy.MarkAncestorsDirty(index);
    ++count;
    const ModifierState before = ReadState(hierarchy, index);
    FollowSetFhToZero(doc, *item, index, requested);

    std::string prefix;
    if (child && ChildKeepsDiscontinuation(doc, index, text, prefix)) continue;
    const std::string lineText =
        replace ? prefix + text : std::string(item->line.GetModifierText(false, false)) + text;
    // A refused text leaves the line as it was; the item's own change ends there.
    const int result = item->ValidateModifiers(index, lineText, true);
    if (result != 0) hierarchy.ReportRefusedModifiers(index, result, lineText);
    touched.insert(index);

    // Each item decides by its own flags: an earlier item's INDEXES says nothing of this one.
    const ModifierState after = ReadState(hierarchy, index);
    count += FollowStateChange(hierarchy, index, before, after, true, scopes, touched);
    item->SetNeedsForecast(true, true);
  }

  FinishModifierChange(doc, touched);
  if (!items.empty()) {
    std::set<int> written;
    for (const int index : items) {
      if (hierarchy.GetItem(index) != nullptr) written.insert(index);
    }
    // On failure the modifiers stay pending and the next save writes them all.
    ReportIfNotWritten(doc, doc.Database().Exports().ExportItemModifiers({written.begin(), written.end()}),
                       "the items' modifiers");
  }
  if (count > 0) doc.SetModified(true);
  if (count == 0) doc.ShowMessages();
  return count;
}

int CopyActiveItemModifiers(CScriptDoc& doc, const std::vector<int>& items) {
  if (doc.GetActiveIndex() < 0 || doc.GetActiveIndex() >= doc.GetMainItemCount()) return 0;
  CItem* active = doc.MainHierarchy().GetItem(doc.GetActiveIndex());
  if (active == nullptr) return 0;
  // A child project copies no confidence levels, limits or lead times: the parent sets them.
  const std::string text = active->line.GetModifierText(false, doc.IsCollaborationProject());
  return SetItemModifier(doc, text, items, true);
}

int ApplyModifiers(CScriptDoc& doc, const std::string& modelText, const std::vector<int>& items) {
  doc.Database().Exports().SetPending(PendingExport::Modifiers);
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  int count = 0;
  std::set<int> touched;
  GroupScopes scopes;
  for (const int index : items) {
    CItem* item = hierarchy.GetItem(index);
    if (item == nullptr || !IsModifiable(*item)) continue;
    ++count;
    const ModifierState before = ReadState(hierarchy, index);
    item->SetModelModifier(modelText, true);
    touched.insert(index);
    const ModifierState after = ReadState(hierarchy, index);
    count += FollowStateChange(hierarchy, index, before, after, false, scopes, touched);
    item->SetNeedsForecast(true, true);
  }
  FinishModifierChange(doc, touched);
  if (count > 0) doc.SetModified(true);
  return count;
}

} // namespace vantrel
