/*
 * Rebuilds the main item tree from the raw level keys its end items carry, and carries group data
 * across such a rebuild. ReplicateRawItemsMapping empties the tree, sorts the end items into rows,
 * lets AppendTree put groups around them, and then links, names and labels the result. Groups are
 * discarded on the way, so SaveGroupData has to run before the rebuild and ReapplyGroupData after
 * it; both find a group by its path of level keys, with the document's read state holding the data
 * in between.
 */
#include "app/document/navigation/level_tree.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <tuple>

#include "app/core/hierarchy/hierarchy_context.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/items/pareto_level.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/navigation/navigator_labels.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// The item's raw keys in display order; a level the item has no key for reads "NULL".
std::vector<std::string> DisplayKeys(const CItem& item, const std::vector<int>& order, bool defaultOrder,
                                     int levels) {
  // Prefilling gives each row exactly `levels` keys, so AppendTree can index a row's keys without
  // checking how many raw keys its item had.
  std::vector<std::string> keys(static_cast<std::size_t>(std::max(levels, 0)), "NULL");
  for (int p = 0; p < levels; ++p) {
    // With order {2,0,1}, display position 0 takes raw key 2. An item with only two raw keys keeps
    // "NULL" there.
    const int raw = defaultOrder ? p : order[static_cast<std::size_t>(p)];
    if (raw >= 0 && raw < static_cast<int>(item.rawLevelKeys.size()))
      keys[static_cast<std::size_t>(p)] = item.rawLevelKeys[static_cast<std::size_t>(raw)];
  }
  return keys;
}

// Owns one end item while the tree is empty. `index` is its place in the old tree and breaks ties
// between equal input positions.
struct TreeRow {
  std::vector<std::string> keys; // display order
  int position = 0;
  int index = 0;
  std::unique_ptr<CItem> item;
};

// Appends the helper kinds to the helper collection, before its closing "_END".
void MoveToHelperSeries(CScriptDoc& doc, std::vector<std::unique_ptr<CItem>> moved) {
  if (moved.empty()) return;
  CItemHierarchy& helpers = doc.HelperHierarchy();
  std::vector<std::unique_ptr<CItem>> existing = helpers.RemoveAll(false);
  std::unique_ptr<CItem> end;
  if (existing.empty()) {
    helpers.AppendGroup(platform::GetResourceString(kStrHelpersGroup));
  } else {
    // The last existing entry is held back so that the moved items land in front of it and it
    // still closes the series.
    if (existing.size() > 1) end = std::move(existing.back());
    existing.pop_back();
    for (auto& item : existing) helpers.AppendItem(std::move(item));
  }
  for (auto& item : moved) helpers.AppendItem(std::move(item));
  if (end) {
    helpers.AppendItem(std::move(end));
  } else {
    helpers.AppendEndMarker();
  }
  // The parent links, child lists and path map were made for the old contents, so they are renewed
  // once the last item is in.
  helpers.LinkGroupParents();
  helpers.RebuildChildLists();
  helpers.RefreshPathItemMap();
  RebuildHelperIndex(doc); // the helpers' names now index the helper series
}

// The name of the level at the depth in the hierarchy's order: the input column's name that
// the order puts there (the level names are kept in input order).
std::string LevelNameAtDepth(const CScriptDoc& doc, std::size_t depth) {
  // With order {2,0,1}, depth 0 reads input name 2. A depth beyond the order stands for itself,
  // and a column without a name gives an empty string, which lets the caller keep the group's own
  // description.
  const std::vector<int>& order = doc.ProjectSettings().AttributeMaps;
  const int column = depth < order.size() ? order[depth] : static_cast<int>(depth);
  const auto at = static_cast<std::size_t>(column);
  const std::vector<std::string>& names = doc.ReadState().InputLevelNames();
  return column >= 0 && at < names.size() ? names[at] : std::string();
}

// Works like a stack: `open` holds the keys of the groups not yet closed. A row is compared only
// with that path, so rows share a group only when they are neighbours. With three levels, {East,
// Shoes} open and a next row {East, Hats, 12}, one end marker closes Shoes, Hats is opened at
// depth 1 with two spaces of indent, and the item named 12 follows.
void AppendTree(CScriptDoc& doc, CItemHierarchy& tree, std::vector<TreeRow>& rows, int levels,
                LevelTreeRebuild& result) {
  // The last level names the end item itself, so only the levels before it become groups.
  const std::size_t groupLevels = levels > 0 ? static_cast<std::size_t>(levels - 1) : 0;
  std::vector<std::string> open;
  for (TreeRow& row : rows) {
    std::size_t same = 0;
    while (same < open.size() && same < groupLevels && open[same] == row.keys[same]) ++same;
    for (; open.size() > same; open.pop_back()) tree.AppendEndMarker();
    for (std::size_t k = same; k < groupLevels; ++k) {
      CItem& group = tree.AppendGroup(row.keys[k]);
      group.line.szIndent.assign(k * 2, ' ');
      if (std::string name = LevelNameAtDepth(doc, k); !name.empty()) group.strDescription = std::move(name);
      group.nFitLength = 0;
      // The group object is new and has no forecast of its own yet, unlike the end items, which
      // keep theirs.
      group.SetNeedsForecast(true, true);
      open.push_back(row.keys[k]);
      ++result.groups;
    }
    CItem& item = tree.AppendItem(std::move(row.item));
    if (levels > 0) item.line.szName = row.keys[static_cast<std::size_t>(levels - 1)];
    item.line.szIndent.assign(groupLevels * 2, ' ');
    item.line.Normalize();
    // Parsed again so that the name takes the project's letter case rules.
    item.SetLineText(item.line.szText, true);
    ++result.endItems;
  }
  // The groups of the last row are still open here; without their end markers the brackets would
  // not balance when the parents are linked.
  for (; !open.empty(); open.pop_back()) tree.AppendEndMarker();
}

} // namespace

LevelTreeRebuild ReplicateRawItemsMapping(CScriptDoc& doc) {
  LevelTreeRebuild result;
  CItemHierarchy& tree = doc.MainHierarchy();
  const std::vector<int>& order = doc.ProjectSettings().AttributeMaps;
  const bool defaultOrder = IsDefaultLevelOrder(order);
  const int levels = defaultOrder ? GetLevelCount(doc) : static_cast<int>(order.size());

  // Ownership of the items passes to this function. Whatever is not put back into a tree is
  // destroyed with these vectors.
  std::vector<std::unique_ptr<CItem>> all = tree.RemoveAll(false);
  std::vector<TreeRow> rows;
  std::vector<std::unique_ptr<CItem>> helpers;
  std::vector<std::unique_ptr<CItem>> keyless;
  for (std::size_t i = 0; i < all.size(); ++i) {
    std::unique_ptr<CItem>& item = all[i];
    if (!item) continue;
    const int kind = item->line.nKind;
    if (IsNonForecastKind(kind)) {
      helpers.push_back(std::move(item));
    } else if (kind == kLineGroup || kind == kLineEnd) {
      item.reset(); // groups are built again from the keys
    } else if (kind == kLineItem && !item->rawLevelKeys.empty()) {
      // Braced initialisers are evaluated from left to right, so the keys and the input position
      // are read before the item is moved away.
      rows.push_back({DisplayKeys(*item, order, defaultOrder, levels), item->inputPosition,
                      static_cast<int>(i), std::move(item)});
    } else {
      // An end item the input gave no keys (a script-form line) is kept, at the top level,
      // rather than dropped with its history.
      keyless.push_back(std::move(item));
    }
  }
  // Input positions 5, 2, 5 at old indexes 0, 1, 2 give the order 1, 0, 2: the old index decides
  // between equal positions.
  if (defaultOrder) {
    std::stable_sort(rows.begin(), rows.end(), [](const TreeRow& a, const TreeRow& b) {
      return std::tie(a.position, a.index) < std::tie(b.position, b.index);
    });
  } else {
    // Sorting by keys first brings equal key prefixes together, which AppendTree needs to make one
    // group of them. Keys compare as text, so "10" comes before "9".
    std::stable_sort(rows.begin(), rows.end(), [](const TreeRow& a, const TreeRow& b) {
      return std::tie(a.keys, a.position, a.index) < std::tie(b.keys, b.position, b.index);
    });
  }
  AppendTree(doc, tree, rows, levels, result);
  // Appended after AppendTree has closed its groups, which is what puts these items at the top
  // level.
  for (auto& item : keyless) {
    tree.AppendItem(std::move(item));
    ++result.keptWithoutKeys;
  }

  result.linkError = tree.LinkGroupParents();
  // The cached period values belong to the active item of the old tree, and the active index may
  // now point at another item.
  doc.Views().ClearActiveItemCaches();
  result.helpersMoved = static_cast<int>(helpers.size());
  MoveToHelperSeries(doc, std::move(helpers));
  result.linked = result.linkError == 0;
  // Paths and child lists follow from the parent links, so these steps run only on a linked tree.
  // Renaming comes after the first path build, and the paths are built again only when a name did
  // change.
  if (result.linked) {
    tree.RebuildItemPaths(false);
    tree.RebuildChildLists();
    result.renamed = tree.MakeItemNamesUnique(true);
    if (result.renamed > 0) tree.RebuildItemPaths(false);
    tree.ExcludeGroupsWithoutValidChildren();
    tree.RefreshPathItemMap();
  }
  tree.ResetMaxDepth();
  doc.HierarchyEditing().RecordDepth(tree.GetMaxDepth());
  // Has to follow the moves and renames, because the labels are made from the final names and
  // indexes.
  RefreshItemLabels(doc); // the navigator shows the new tree's entries
  return result;
}

// With the names Region and Store, level 1 gives "Store" and level 2 gives "ItemId2".
std::string GetLevelColumnName(const CScriptDoc& doc, int level) {
  const std::vector<std::string>& names = doc.ReadState().LevelNames();
  if (level >= 0 && level < static_cast<int>(names.size())) return names[static_cast<std::size_t>(level)];
  return "ItemId" + std::to_string(level);
}

// "2-0-1" gives 2, 0, 1. Empty tokens count as well: an empty text gives a single 0, and "3-"
// gives 3, 0 because the loop runs once more when `start` equals the text's length.
std::vector<int> ParseDashSeparatedList(const std::string& text) {
  std::vector<int> numbers;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t dash = text.find('-', start);
    const std::string token =
        text.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
    numbers.push_back(static_cast<int>(std::strtol(token.c_str(), nullptr, 10)));
    if (dash == std::string::npos) break;
    start = dash + 1;
  }
  return numbers;
}

// Repeats collapse along with the order, so "1-0" and "0-1-1" compare equal.
std::set<int> ParseDashSeparatedSet(const std::string& text) {
  const std::vector<int> numbers = ParseDashSeparatedList(text);
  return {numbers.begin(), numbers.end()};
}

void CopyLevelNamesToProject(CScriptDoc& target, const CScriptDoc& source) {
  target.ReadState().CopyLevelNamesFrom(source.ReadState());
  const std::vector<std::string>& names = target.ReadState().InputLevelNames();
  CItemHierarchy* tree = target.MainItems().GetHierarchy();
  if (tree == nullptr) return;
  for (int i = 0; i < tree->Count(); ++i) {
    CItem* item = tree->GetItem(i);
    if (item == nullptr || !item->bDefined || item->line.nKind != kLineGroup) continue;
    const int level = tree->GetDepth(i);
    if (level < 0 || level >= static_cast<int>(names.size())) continue;
    // Only the six-character prefix is compared, so "ItemId2" is replaced while a description of
    // any other form stays.
    if (item->strDescription.compare(0, 6, "ItemId") == 0)
      item->strDescription = names[static_cast<std::size_t>(level)];
  }
}

void SaveGroupData(CScriptDoc& doc) {
  DocumentReadState& kept = doc.ReadState();
  // Data kept by an earlier call is dropped first, so a later re-apply cannot bring back groups
  // that have gone since.
  kept.ClearSavedGroupAttributes();
  kept.ClearSavedGroupDefinitions();
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem* item = doc.MainItems().GetItemAt(i);
    if (item == nullptr || !item->bDefined || item->line.nKind != kLineGroup) continue;
    if (const auto* values = doc.Definition().FindGroupFilterValues(item->levelKeys); values != nullptr)
      kept.KeepGroupAttributes(item->levelKeys, *values);
    if (!item->definitionValues.empty()) kept.KeepGroupDefinitions(item->levelKeys, item->definitionValues);
  }
}

namespace {

// The attribute that describes a group: "FILTERDESCRIPTION", else "DESCRIPTION"; -1 when none.
int DescriptionAttribute(const CScriptDoc& doc) {
  // The name is the outer loop, so the preferred one wins wherever it stands: types
  // {"Description", "FilterDescription"} give 1. The result is used as an index into a group's
  // attribute values.
  for (const char* name : {"FILTERDESCRIPTION", "DESCRIPTION"}) {
    const std::vector<std::string>& filterTypes = doc.Definition().FilterTypes();
    for (std::size_t i = 0; i < filterTypes.size(); ++i) {
      if (platform::EqualsNoCase(filterTypes[i], name)) return static_cast<int>(i);
    }
  }
  return -1;
}

// The pointers are borrowed from the tree and hold only until its items are removed.
std::vector<CItem*> ActiveGroups(CScriptDoc& doc) {
  std::vector<CItem*> groups;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    CItem* item = doc.MainItems().GetItemAt(i);
    if (item != nullptr && item->bDefined && item->line.nKind == kLineGroup) groups.push_back(item);
  }
  return groups;
}

} // namespace

int ReapplyGroupData(CScriptDoc& doc, int kind) {
  if (kind != 0 && kind != 9 && kind != 10) return 0;
  int count = 0;
  if (kind == 0 || kind == 10) {
    // Clearing every active group first means that a group without saved values ends up empty
    // instead of keeping what it had.
    for (CItem* group : ActiveGroups(doc)) group->definitionValues.clear();
    for (const auto& [path, values] : doc.ReadState().SavedGroupDefinitions()) {
      CItem* item = doc.GetItem(FindItemByGroupPath(doc, path));
      if (item == nullptr) continue; // a group of a level that no longer exists
      item->definitionValues = values;
      ++count;
    }
  }
  if (kind == 0 || kind == 9) {
    for (CItem* group : ActiveGroups(doc)) doc.Definition().EraseGroupFilterValues(group->levelKeys);
    const int description = DescriptionAttribute(doc);
    for (const auto& [path, values] : doc.ReadState().SavedGroupAttributes()) {
      const int index = FindItemByGroupPath(doc, path);
      CItem* item = doc.GetItem(index);
      // A path that no longer leads to an item is skipped before the values are set, so none are
      // stored for a vanished group.
      if (item == nullptr) continue;
      doc.Definition().SetGroupFilterValues(path, values);
      ++count;
      // The saved values may be fewer than the filter types, hence the range check. An empty text
      // leaves the group's present description alone.
      if (description >= 0 && description < static_cast<int>(values.size()) &&
          !values[static_cast<std::size_t>(description)].text.empty()) {
        item->strDescription = values[static_cast<std::size_t>(description)].text;
        RefreshItemLabel(doc, index, true); // the navigator entry shows the description
      }
    }
  }
  return count;
}

} // namespace vantrel
