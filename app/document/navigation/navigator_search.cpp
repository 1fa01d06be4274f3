/*
 * Resolves a typed hierarchy path to a tree handle: the text becomes a list of levels, the
 * hierarchy's path map gives the item's index, and the item's stored handle is returned once the
 * navigator tree confirms it.
 */
#include "app/document/navigation/navigator_search.h"

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/script_doc.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace {

bool SamePathNoCase(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (!platform::EqualsNoCase(a[k], b[k])) return false;
  return true;
}

// The item at the path as typed, else the first whose path differs only in letter case.
int FindItemByPathNoCase(const CItemHierarchy& hierarchy, const std::vector<std::string>& path) {
  // The exact lookup comes first so that, where two paths differ only in case, each can still be
  // reached by typing it as written.
  const int exact = hierarchy.FindItemByPath(path);
  if (exact >= 0) return exact;
  for (const auto& [key, index] : hierarchy.PathMap())
    if (SamePathNoCase(key, path)) return index;
  return -1;
}

} // namespace

std::vector<std::string> SplitNavigatorPath(std::string_view text) {
  std::vector<std::string> parts = SplitTrimmed(text, '>');
  if (parts.size() < 2) parts = SplitTrimmed(text, '\t');
  return parts;
}

NavigatorHandle FindNavigatorItemByPath(CScriptDoc& doc, std::string_view text) {
  std::vector<std::string> path = SplitNavigatorPath(text);
  const CItemHierarchy* hierarchy = doc.MainItems().GetHierarchy();
  if (path.empty() || hierarchy == nullptr) return 0;
  const auto depth = static_cast<std::size_t>(std::max(hierarchy->GetMaxDepth() + 1, 0));
  if (path.size() > depth) return 0;
  // In a three-level hierarchy "EAST > BOLT" becomes EAST, BOLT, NULL, since SamePathNoCase needs
  // equal lengths. Longer paths must be refused before this: resize would cut off their last
  // levels and could match the wrong item.
  path.resize(depth, "NULL");
  const CItem* item = doc.GetItem(FindItemByPathNoCase(*hierarchy, path));
  return item == nullptr || doc.Views().Navigator().Find(item->hNavigatorItem) == nullptr
             ? 0
             : item->hNavigatorItem;
}

} // namespace vantrel
