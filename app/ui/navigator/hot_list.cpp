/*
 * Turns the document's hot list, a plain vector of item indexes, into list rows and a menu, and
 * carries out the commands that change it. Each command builds a new vector and hands it to
 * StoreHotList, the one place that sets, saves and marks the project modified; most return early
 * when nothing would change. A drag from the navigator travels as an encoded payload, is decoded
 * to a handle, expanded to item indexes by DroppedHotListItems, and can then be filtered and
 * appended by AddToHotList.
 */
#include "app/ui/navigator/hot_list.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/messages/scoped_progress.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/document/imports/item_lists/item_lists.h"
#include "app/document/views/view_panes.h"
#include "app/ui/navigator/hot_list_commands.h"
#include "app/ui/navigator/navigator_tree_commands.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

const _inivalex& DisplayOptions(const CScriptDoc& doc) { return doc.Settings()->Options; }

// Main items have the indexes 0 to count - 1. The count itself and anything above it are refused,
// which keeps helper series off the list.
bool IsMainItem(const CScriptDoc& doc, int index) { return index >= 0 && index < doc.GetMainItemCount(); }

// The list changed: the window shows it, the project database keeps it, the project is modified.
void StoreHotList(CScriptDoc& doc, std::vector<int> items) {
  // The list is set before the save, because the save is given just the document and takes the
  // list from there.
  doc.SetHotList(std::move(items));
  // A refused save has been reported; the project keeps the list and is modified, so its
  // save writes the list again.
  (void)SaveHotlistToArchive(doc);
  doc.SetModified(true);
}

// The payload's first bytes name it, so bytes of another format are never read as a handle.
constexpr std::array<std::uint8_t, 4> kPayloadTag{'V', 'T', 'N', 'V'};
constexpr std::size_t kPayloadSize = kPayloadTag.size() + sizeof(std::int64_t) + sizeof(NavigatorHandle);

constexpr std::size_t kProgressSteps = 200;

} // namespace

// An index that is no main item, or has no item behind it, gives no row. The result can be shorter
// than the input, so each row carries its own item index.
std::vector<HotListEntry> HotListEntries(const CScriptDoc& doc, const std::vector<int>& items) {
  const _inivalex& options = DisplayOptions(doc);
  std::vector<HotListEntry> entries;
  for (const int index : items) {
    const CItem* item = IsMainItem(doc, index) ? doc.GetItem(index) : nullptr;
    if (item == nullptr) continue;
    HotListEntry entry;
    entry.text = options.HotListDisplayName != 0
                     ? item->line.szName
                     : doc.MainItems().GetItemPathText(index, options.HotListDisplayAncestors);
    entry.tip = item->strDescription;
    entry.item = index;
    entries.push_back(std::move(entry));
  }
  return entries;
}

// Appends to a copy of the list and stores it once at the end, so the document never holds a
// half-extended list. Items already listed are added again; RemoveHotListDuplicates is the
// separate step for that.
int AddToHotList(CScriptDoc& doc, const std::vector<int>& indexes) {
  // The override view settles its pending edits first, as before any other command.
  (void)SettleOverrideViewEdits(doc);
  std::vector<int> items = doc.HotList();
  std::vector<int> added;
  {
    // Two steps an index, one for each listed one; the bar moves in at most kProgressSteps
    // moves, so a long list is not held up by its own display.
    const std::size_t count = indexes.size();
    // The total is computed in size_t and capped at INT_MAX before the cast, so a huge index list
    // cannot turn it negative.
    ScopedProgress progress(doc, static_cast<int>(std::min<std::size_t>(2 * count, INT_MAX)),
                            platform::kIdsProcessing);
    // With 1000 indexes the stride is 5 and the bar moves 200 times; with 150 the division gives 0
    // and max raises it to 1, as a stride of 0 would never match pending.
    const std::size_t stride = std::max<std::size_t>(1, count / kProgressSteps);
    items.reserve(items.size() + count);
    std::size_t pending = 0;
    for (const int index : indexes) {
      if (IsMainItem(doc, index)) {
        items.push_back(index);
        added.push_back(index);
      }
      if (++pending == stride) {
        progress.Step(static_cast<int>(pending));
        pending = 0;
      }
    }
    // Returning before StoreHotList keeps the project unmodified when no index was a main item.
    if (added.empty()) return 0;
    StoreHotList(doc, std::move(items));
  }
  // The open override report shows the override rows of the items just listed as stored now.
  const CViewSlot* overrideReport = doc.FindViewSlot(kViewKindOverrideReport);
  if (overrideReport != nullptr && overrideReport->open) {
    // The set makes an item added twice reload once: 5, 5, 9 reloads 5 and 9.
    for (const int index : std::set<int>(added.begin(), added.end())) ReloadItemOverrideEntries(doc, index);
  }
  return static_cast<int>(added.size());
}

// Checks the handle against the tree again, since the entry may have gone between the start of the
// drag and the drop. Entries with negative data carry no item and are left out. Helper series can
// still be in the result; AddToHotList drops them.
std::vector<int> DroppedHotListItems(const CScriptDoc& doc, NavigatorHandle entry) {
  const NavigatorTree& tree = doc.Views().Navigator();
  if (entry == kNavigatorRoot || tree.Find(entry) == nullptr) return {};
  std::vector<NavigatorHandle> entries{entry};
  CollectExpandedEntries(tree, entry, entries);
  std::vector<int> items;
  for (const NavigatorHandle handle : entries) {
    const NavigatorEntry* found = tree.Find(handle);
    if (found != nullptr && found->data >= 0) items.push_back(static_cast<int>(found->data));
  }
  return items;
}

// The returned position is clamped to the shortened list. Of three entries, removing position 2
// leaves two and gives min(2, 1) = 1, while removing position 0 gives 0, the entry that moved up.
int RemoveHotListEntry(CScriptDoc& doc, int position) {
  std::vector<int> items = doc.HotList();
  if (position < 0 || position >= static_cast<int>(items.size())) return -1;
  items.erase(items.begin() + position);
  const int remaining = static_cast<int>(items.size());
  StoreHotList(doc, std::move(items));
  return remaining == 0 ? -1 : std::min(position, remaining - 1);
}

// insert reports false for an index already seen, so 4, 7, 4 becomes 4, 7 with the order kept.
// Equal sizes mean nothing was dropped, and then nothing is saved.
bool RemoveHotListDuplicates(CScriptDoc& doc) {
  std::vector<int> items;
  std::set<int> seen;
  for (const int index : doc.HotList()) {
    if (seen.insert(index).second) items.push_back(index);
  }
  if (items.size() == doc.HotList().size()) return false;
  StoreHotList(doc, std::move(items));
  return true;
}

void ClearHotList(CScriptDoc& doc) { StoreHotList(doc, {}); }

void ToggleHotListAncestors(CScriptDoc& doc) {
  _inivalex& options = doc.Settings()->Options;
  options.HotListDisplayName = options.HotListDisplayName == 0 ? 1 : 0;
  // The list itself is unchanged; storing it again makes the window show it with the new option
  // and marks the project modified.
  StoreHotList(doc, doc.HotList());
}

// Sets both options, whereas ToggleHotListAncestors flips just the first. A later toggle therefore
// leaves HotListDisplayAncestors at -1.
void ShowHotListNamesOnly(CScriptDoc& doc) {
  _inivalex& options = doc.Settings()->Options;
  options.HotListDisplayName = 1;
  options.HotListDisplayAncestors = -1;
  StoreHotList(doc, doc.HotList());
}

// The key is a single name or the names along the path, following the current display option, so
// the order matches what the rows show. Indexes that are no main item are dropped on the way.
// Names compare byte by byte, so "Z" comes before "a".
void SortHotListByName(CScriptDoc& doc) {
  const bool namesOnly = DisplayOptions(doc).HotListDisplayName != 0;
  struct Keyed {
    std::vector<std::string> key;
    int item;
  };
  std::vector<Keyed> keyed;
  std::set<std::pair<std::vector<std::string>, int>> seen;
  for (const int index : doc.HotList()) {
    if (!IsMainItem(doc, index)) continue;
    std::vector<std::string> key;
    if (namesOnly)
      key.push_back(doc.GetItem(index)->line.szName);
    else
      doc.MainHierarchy().GetPathNames(index, key);
    // emplace copies the key into the set, which is why the key can be moved into keyed
    // afterwards.
    if (seen.emplace(key, index).second) keyed.push_back({std::move(key), index});
  }
  // Lexicographic over the levels, so a shorter path that begins a longer one comes first.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  std::vector<int> items;
  items.reserve(keyed.size());
  for (const Keyed& entry : keyed) items.push_back(entry.item);
  StoreHotList(doc, std::move(items));
}

// An entry stays when "is at this level" equals otherLevels. For depths 0, 1, 2, 1 and position 1,
// false keeps the entries of depth 0 and 2, and true keeps the two of depth 1. The entry at the
// position itself goes in the first case and stays in the second.
bool RemoveHotListLevel(CScriptDoc& doc, int position, bool otherLevels) {
  const std::vector<int>& listed = doc.HotList();
  if (position < 0 || position >= static_cast<int>(listed.size())) return false;
  const CItemHierarchy& hierarchy = doc.MainHierarchy();
  const int level = hierarchy.GetDepth(listed[static_cast<std::size_t>(position)]);
  std::vector<int> items;
  for (const int index : listed) {
    if ((hierarchy.GetDepth(index) == level) == otherLevels) items.push_back(index);
  }
  if (items.size() == listed.size()) return false;
  StoreHotList(doc, std::move(items));
  return true;
}

// Builds the list of entries to keep; equal sizes mean none was inactive, and the project stays
// unmodified.
bool RemoveInactiveHotListItems(CScriptDoc& doc) {
  std::vector<int> items;
  for (const int index : doc.HotList()) {
    if (!doc.MainHierarchy().IsInactiveOrDiscontinued(index)) items.push_back(index);
  }
  if (items.size() == doc.HotList().size()) return false;
  StoreHotList(doc, std::move(items));
  return true;
}

MenuModel HotListContextMenu(const CScriptDoc& doc, bool debugKeys) {
  MenuModel menu;
  if (doc.HotList().empty()) {
    static constexpr MenuLine kEmptyLines[] = {{2564}};
    AppendMenuLines(menu, kEmptyHotListMenuId, kEmptyLines);
    return menu;
  }
  // A 0 stands for a separator. The remove-all command appears twice, the second time with a
  // caption string of its own.
  static constexpr MenuLine kLines[] = {{ID_HOT_LIST_SHOW_ANCESTORS},
                                        {2233},
                                        {0},
                                        {2236},
                                        {0},
                                        {ID_HOT_LIST_REMOVE_ITEM},
                                        {2247},
                                        {2241},
                                        {ID_HOT_LIST_REMOVE_DUPLICATES},
                                        {2242},
                                        {ID_HOT_LIST_REMOVE_ALL},
                                        {0},
                                        {ID_HOT_LIST_CREATE_HELPER},
                                        {ID_HOT_LIST_IN_GRAPH},
                                        {0},
                                        {2564},
                                        {2543},
                                        {ID_HOT_LIST_REMOVE_ALL, platform::kIdsHotListClear},
                                        {0},
                                        {2248},
                                        {2249},
                                        {2250},
                                        {0},
                                        {2239}};
  AppendMenuLines(menu, kHotListMenuId, kLines);
  for (MenuEntry& entry : menu.Entries()) {
    if (entry.command == ID_HOT_LIST_SHOW_ANCESTORS)
      entry.checked = DisplayOptions(doc).HotListDisplayName == 0;
  }
  if (!debugKeys) DeleteMenuCommand(menu, ID_HOT_LIST_CREATE_HELPER, true);
  return menu;
}

// Lays the bytes out as tag at 0, process id at 4 and handle at 12. The id is widened to 64 bits
// so its size is fixed, and memcpy is used because these offsets need not be aligned for the
// types. Native byte order is enough, as the same process reads it back.
std::vector<std::uint8_t> EncodeNavigatorDragPayload(NavigatorHandle entry) {
  std::vector<std::uint8_t> bytes(kPayloadTag.begin(), kPayloadTag.end());
  const std::int64_t process = getpid();
  bytes.resize(kPayloadSize);
  std::memcpy(bytes.data() + kPayloadTag.size(), &process, sizeof(process));
  std::memcpy(bytes.data() + kPayloadTag.size() + sizeof(process), &entry, sizeof(entry));
  return bytes;
}

std::optional<NavigatorHandle> DecodeNavigatorDragPayload(const std::vector<std::uint8_t>& bytes) {
  // The size is checked first, so the tag comparison and both copies below stay inside the buffer.
  if (bytes.size() != kPayloadSize || !std::equal(kPayloadTag.begin(), kPayloadTag.end(), bytes.begin()))
    return std::nullopt;
  std::int64_t process = 0;
  NavigatorHandle entry = 0;
  std::memcpy(&process, bytes.data() + kPayloadTag.size(), sizeof(process));
  std::memcpy(&entry, bytes.data() + kPayloadTag.size() + sizeof(process), sizeof(entry));
  // A handle means something just inside the process that made it. The root is refused here as in
  // DroppedHotListItems, since it stands for no single entry.
  if (process != getpid() || entry == kNavigatorRoot) return std::nullopt;
  return entry;
}

} // namespace vantrel::ui
