#include "app/document/navigation/navigator_search.h"

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/script_doc.h"
#include "platform/text/text_case.h"

namespace vantrel {

std::vector<std::string> SplitNavigatorPath(std::string_view text) {
  std::vector<std::string> parts = SplitTrimmed(text, '>');
  if (parts.size() < 2) parts = SplitTrimmed(text, '\t');
  for (std::string& part : parts) part = platform::ToUpperText(part);
  return parts;
}

NavigatorHandle FindNavigatorItemByPath(CScriptDoc& doc, std::string_view text) {
  std::vector<std::string> path = SplitNavigatorPath(text);
  const CItemHierarchy* hierarchy = doc.MainItems().GetHierarchy();
  if (path.empty() || hierarchy == nullptr) return 0;
  const auto depth = static_cast<std::size_t>(std::max(hierarchy->GetMaxDepth() + 1, 0));
  if (path.size() > depth) return 0;
  path.resize(depth, "NULL");
  const CItem* item = doc.GetItem(hierarchy->FindItemByPath(path));
  return item == nullptr || doc.navigator.Find(item->hNavigatorItem) == nullptr ? 0 : item->hNavigatorItem;
}

} // namespace vantrel
