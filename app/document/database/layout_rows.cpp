/*
 * Copies a layout's lists to the database's record and back. The name, the description and the two
 * switches only travel outwards; reading back leaves the layout's own untouched.
 */
#include "app/document/database/layout_rows.h"

#include <set>
#include <string>
#include <vector>

#include "app/document/document/view_registry.h"

namespace vantrel {

data::ZeltBookmark ToLayoutRows(const std::string& name, const CBookmark& layout) {
  data::ZeltBookmark rows;
  rows.name = name;
  rows.description = layout.description;
  rows.bookmarkId = layout.BookmarkId;
  rows.useHotList = layout.UseHotList != 0;
  rows.hotList = layout.hotListItems;
  rows.useNavigator = layout.UseNavLayout != 0;
  rows.navigator = layout.navigatorItems;
  for (std::size_t graph = 0; graph < rows.graphs.size(); ++graph) {
    // A skipped graph stays unset, which differs from a graph with an empty list.
    if (!layout.views.contains(GraphIndexToViewKind(static_cast<int>(graph)))) continue;
    const std::set<int>& items = layout.graphs[graph].items;
    rows.graphs[graph] = std::vector<int>(items.begin(), items.end());
  }
  return rows;
}

void TakeLayoutRows(const data::ZeltBookmark& rows, CBookmark& layout) {
  layout.BookmarkId = rows.bookmarkId;
  layout.hotListItems = rows.hotList;
  layout.navigatorItems = rows.navigator;
  for (std::size_t graph = 0; graph < rows.graphs.size(); ++graph) {
    // An unset graph keeps the items the layout already has, while an empty list clears them.
    if (rows.graphs[graph])
      layout.graphs[graph].items = std::set<int>(rows.graphs[graph]->begin(), rows.graphs[graph]->end());
  }
}

} // namespace vantrel
