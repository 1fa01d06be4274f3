/*
 * Decides whether the hot list can become a helper or a graph, and puts its items or its total
 * into a graph window. Each WhyNo function returns the first reason that applies, or an empty
 * string, and is meant to be asked before the command runs. The two Show functions differ just in
 * the items they pass to ShowItemsInGraph.
 */
#include "app/ui/navigator/hot_list_commands.h"

#include <utility>

#include "app/document/document/graphs/graph_series_assembly.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/window_document.h"
#include "app/document/imports/item_lists/item_lists.h"
#include "app/document/views/view_panes.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr int kGraphWindowCount = 5;

std::string Text(int id) { return platform::GetResourceString(id); }

HotListGraph ShowItemsInGraph(CScriptDoc& doc, std::vector<int> items) {
  HotListGraph shown;
  // A negative kind means no window could be shown; the result then has no items and no view slot
  // is touched.
  shown.viewKind = ShowNextGraphView(doc);
  if (shown.viewKind < 0) return shown;
  // The slot gets its copy of the items before they are moved into the result.
  GetOrInsertViewSlot(WindowSide(doc).ProjectSettings().views, shown.viewKind).itemSet = {items.begin(),
                                                                                          items.end()};
  shown.items = std::move(items);
  return shown;
}

} // namespace

std::string WhyNoHotListHelper(const CScriptDoc* doc) {
  // The null check has to come first, because the later ones read the document.
  if (doc == nullptr) return Text(platform::kIdsNoProjectOpen);
  const WindowDocument& window = WindowSide(*doc);
  if (window.GetProjectState() < kStateForecastMade) return Text(platform::kIdsHotListNeedsForecasts);
  if (window.HotList().empty()) return Text(platform::kIdsHotListEmpty);
  return {};
}

std::string WhyNoHotListGraph(const CScriptDoc* doc) {
  if (doc == nullptr) return Text(platform::kIdsNoProjectOpen);
  const WindowDocument& window = WindowSide(*doc);
  if (window.GetProjectState() < kStateDataRead || MainItemCountOf(window) <= 0)
    return Text(platform::kIdsHotListNeedsData);
  if (CountShownGraphViews(*doc) >= kGraphWindowCount) return Text(platform::kIdsEveryGraphWindowShown);
  if (GetHotListIndexes(*doc).empty()) return Text(platform::kIdsHotListNoDataItem);
  return {};
}

HotListGraph ShowHotListInGraph(CScriptDoc& doc) { return ShowItemsInGraph(doc, GetHotListIndexes(doc)); }

HotListGraph ShowHotListTotalInGraph(CScriptDoc& doc) { return ShowItemsInGraph(doc, {kGraphHotListTotal}); }

} // namespace vantrel::ui
