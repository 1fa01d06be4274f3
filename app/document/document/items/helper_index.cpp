// Helper series found by name and traced to the items that use them.
#include "app/document/document/items/helper_index.h"

#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/parsed_line.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

constexpr int kExplanatoryVariable = 12;

// An active end item or group that is not excluded: the items whose modifiers name helpers.
bool IsModifiable(const CItem& item) {
  const int kind = item.line.nKind;
  return item.bDefined && (kind == kLineItem || kind == kLineGroup) && item.nExclusion == 0;
}

// The switch decides, not the text: a schedule name left in the options while the switch is off
// gives an empty string and so counts as no reference. Weights and analogies follow the same rule.
std::string EventScheduleOf(const CItem& item) {
  return item.line.options.bEvents != 0 ? item.line.options.szEvents.str() : std::string();
}
std::string WeightsOf(const CItem& item) {
  return item.line.options.bWeights != 0 ? item.line.options.szWeights.str() : std::string();
}
std::string AnalogyOf(const CItem& item) {
  return item.line.options.bAnalog != 0 ? item.line.options.szAnalog.str() : std::string();
}

// Adds to the list without clearing it, which lets FindItemsUsingHelper chain the three reference
// maps.
void AppendUsers(const std::map<int, std::string>& map, const std::string& name, std::vector<int>& out) {
  for (const auto& [index, helper] : map)
    if (platform::EqualsNoCase(helper, name)) out.push_back(index);
}

} // namespace

// Starts from a cleared index and stores each helper's position, so the stored positions hold only
// while the collection keeps its order. It also changes items: active end-item lines become
// helpers.
int RebuildHelperIndex(CScriptDoc& doc) {
  ItemSideTables& tables = doc.SideTables();
  tables.ClearHelperNames();
  std::set<std::string> lowerNames;
  bool duplicate = false;
  int reassigned = 0;
  ItemCollection& helpers = doc.HelperItems();
  for (int i = 0; i < helpers.GetItemCount(); ++i) {
    CItem* item = helpers.GetItemAt(i);
    if (item == nullptr) continue;
    const int kind = item->line.nKind;
    // A line changed here goes straight on to be indexed; the branch below, which still tests the
    // old kind, is not reached for it.
    if (item->bDefined && kind == kLineItem) {
      // An end-item line among the helpers is a helper variable: it is never forecast.
      item->line.nKind = kLineHelper;
      ++reassigned;
    } else if ((item->bDefined && kind == kLineGroup) || !IsNonForecastKind(kind)) {
      continue;
    }
    const std::string& name = item->line.szName;
    const std::string lower = platform::ToLowerText(name);
    tables.IndexHelperName(name, i);
    // The insertion fails when the lower-cased name was seen before: "Promo" followed by "PROMO"
    // sets the flag, and so does an exact repeat.
    if (!lowerNames.insert(lower).second) duplicate = true;
  }
  if (doc.RunSession().DebugKeys() && reassigned > 0)
    doc.Prompt().Ask({"Reassigned " + std::to_string(reassigned) + " helper type(s)"});
  // The flag covers the whole pass, so several clashes still give a single warning.
  if (!doc.IsQuiet() && duplicate)
    doc.Prompt().Ask({platform::GetResourceString(platform::kIdsDuplicateHelperNames),
                      platform::PromptButtons::Ok, platform::PromptIcon::Warning});
  return static_cast<int>(tables.HelperNames().size());
}

int FindHelperIndex(const CScriptDoc& doc, const std::string& name) {
  return doc.SideTables().FindHelperIndex(name);
}

// Helper positions follow the main items in the document-wide index: with 200 main items, helper 3
// is item 203. The negative test has to come first, since -1 would otherwise become 199, the last
// main item.
CItem* FindHelper(const CScriptDoc& doc, const std::string& name) {
  const int index = FindHelperIndex(doc, name);
  return index < 0 ? nullptr : doc.GetItem(doc.GetMainItemCount() + index);
}

void ListHelpers(const CScriptDoc& doc, HelperList& out, int kind) {
  out.clear();
  // With 6 entries the last position is 5 and positions 1 to 4 can be listed. An empty collection
  // gives -1, which lets nothing through.
  const int last = doc.GetHelperItemCount() - 1;
  for (const auto& [name, index] : doc.SideTables().HelperNames()) {
    if (index <= 0 || index >= last) continue;
    const CItem* item = doc.GetItem(doc.GetMainItemCount() + index);
    if (item != nullptr && (kind == 0 || item->line.nKind == kind)) out.emplace_back(name, index);
  }
}

void GetHelperNameMap(const CScriptDoc& doc, std::map<std::string, int>& out, int kind) {
  out.clear();
  // The output is already cleared at this point, so an unsupported kind leaves it empty and not
  // with its old content.
  if (kind != kLineHelper && kind != kExplanatoryVariable) return;
  for (const auto& [name, index] : doc.SideTables().HelperNames()) {
    const CItem* item = doc.GetItem(doc.GetMainItemCount() + index);
    if (item == nullptr) continue;
    const bool explanatory = item->line.nKind == kExplanatoryVariable;
    // Comparing the two truth values lets one loop serve both requests: an explanatory series
    // passes only when that kind was asked for, and every other series only when it was not.
    if (explanatory == (kind == kExplanatoryVariable)) out.emplace(name, index);
  }
}

void CopyHelperNameMap(const CScriptDoc& doc, std::map<std::string, int>& out, int kind) {
  GetHelperNameMap(doc, out, kind);
}

void GetHelperKindMap(const CScriptDoc& doc, std::map<std::string, int>& out) {
  out.clear();
  for (const auto& [name, index] : doc.SideTables().HelperNames()) {
    const CItem* item = doc.GetItem(doc.GetMainItemCount() + index);
    // The kind is read from the item at the time of the call; the index itself holds only names
    // and positions.
    if (item != nullptr && IsNonForecastKind(item->line.nKind)) out.emplace(name, item->line.nKind);
  }
}

void ListHelperMenuNames(const CScriptDoc& doc, std::vector<std::string>& names) {
  names.clear();
  for (const auto& [name, index] : doc.SideTables().HelperNames()) {
    const CItem* item = doc.GetItem(doc.GetMainItemCount() + index);
    if (index <= 0 || item == nullptr || item->line.nKind != kLineHelper) continue;
    std::string menu;
    for (const char c : name) {
      menu += c;
      // "R&D" becomes "R&&D", so a menu text has to be turned back before it can be used to look
      // up a helper.
      if (c == '&') menu += '&';
    }
    names.push_back(std::move(menu));
  }
}

void ListMissingEventSchedules(const CScriptDoc& doc, std::set<std::string>& out) {
  std::set<std::string> known;
  // The known names are gathered once, so that each schedule below costs one lookup. The output
  // set is added to, not cleared.
  for (const auto& entry : doc.SideTables().HelperNames()) known.insert(entry.first);
  const int mains = doc.GetMainItemCount();
  for (int i = 0; i < doc.GetHelperItemCount(); ++i) {
    const CItem* item = doc.GetItem(mains + i);
    if (item == nullptr) continue;
    const int kind = item->line.nKind;
    const bool named =
        (item->bDefined && (kind == kLineItem || kind == kLineGroup)) || IsNonForecastKind(kind);
    const std::string schedule = EventScheduleOf(*item);
    if (named && !schedule.empty() && !known.contains(schedule)) out.insert(schedule);
  }
}

void RebuildHelperReferenceMaps(CScriptDoc& doc, int itemIndex) {
  ItemSideTables& tables = doc.SideTables();
  if (itemIndex < 0) {
    // A full rebuild clears first, because the loop skips items that are no longer modifiable and
    // would leave their old entries standing.
    tables.ClearHelperReferences();
    for (int i = 0; i < doc.GetMainItemCount(); ++i) {
      const CItem* item = doc.GetItem(i);
      if (item == nullptr || !IsModifiable(*item)) continue;
      tables.ReferToHelpers(i, EventScheduleOf(*item), WeightsOf(*item), AnalogyOf(*item));
    }
    return;
  }
  // Indexes from the main item count upward belong to helper series, which have no entries in
  // these maps.
  if (itemIndex >= doc.GetMainItemCount()) return;
  const CItem* item = doc.GetItem(itemIndex);
  if (item == nullptr || !IsModifiable(*item)) return;
  // All three names are passed together; one that is switched off arrives empty, which removes the
  // item's entry for it.
  tables.ReferToHelpers(itemIndex, EventScheduleOf(*item), WeightsOf(*item), AnalogyOf(*item));
}

// The first three groups of results come from the reference maps and are as current as the last
// RebuildHelperReferenceMaps. The component-model part reads the items' options directly.
void FindItemsUsingHelper(const CScriptDoc& doc, std::vector<int>& out, const std::string& name) {
  out.clear();
  const ItemSideTables& tables = doc.SideTables();
  AppendUsers(tables.EventScheduleReferences(), name, out);
  AppendUsers(tables.WeightReferences(), name, out);
  AppendUsers(tables.AnalogyReferences(), name, out);
  // This link has two steps: a component model names the helper, and an item names the model. If
  // model "Season" has the event series "Promo", an item whose component is "SEASON" is found for
  // "promo", since both comparisons ignore case.
  std::set<std::string> definitions; // upper-cased names of the component models using it
  for (const auto& [key, definition] : doc.ProjectSettings().compModels)
    if (platform::EqualsNoCase(definition.EventName, name)) definitions.insert(platform::ToUpperText(key));
  if (definitions.empty()) return;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem* item = doc.GetItem(i);
    if (item == nullptr || !IsModifiable(*item) || item->line.options.bComponent == 0) continue;
    if (definitions.contains(platform::ToUpperText(item->line.options.szComponent))) out.push_back(i);
  }
}

void ExpandHelperRoot(CScriptDoc& doc) {
  if (doc.GetHelperItemCount() == 0) return;
  const CItem* root = doc.HelperItems().GetItemAt(0);
  // A zero handle means that the root has no entry in the navigator tree.
  if (root != nullptr && root->hNavigatorItem != 0)
    doc.Views().Navigator().Expand(root->hNavigatorItem, true);
}

} // namespace vantrel
