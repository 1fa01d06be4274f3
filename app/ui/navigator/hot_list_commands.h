// The hot list's items as one series, without a toolkit: the rules of the helper variable
// made from the hot list's total (2724) and of the hot list shown in a graph window (3088),
// and the graph window that shows them - the next one after the first, opened or shown.
#pragma once

#include <string>
#include <vector>

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

inline constexpr int ID_HOT_LIST_IN_GRAPH = 3088;
// The model the hot list's total is forecast with before a helper is made of it.
inline constexpr const char* kHotListTotalModel = "WINTERS";

// Empty when 2724 can run (a project with forecasts and a hot list), else why not.
std::string WhyNoHotListHelper(const CScriptDoc* doc);
// Empty when 3088 can run: a project with data and main items, fewer than five graph
// windows shown and a listed item with data on the hot list; else why not.
std::string WhyNoHotListGraph(const CScriptDoc* doc);

// What a graph window shows instead of the active item.
struct HotListGraph {
  int viewKind = -1; // -1: no graph window could show it
  std::vector<int> items;
};
// The next graph window after the first shows the hot list's data items in list order
// (kept as the window's own items).
HotListGraph ShowHotListInGraph(CScriptDoc& doc);
// The next graph window after the first shows the hot list's total alone.
HotListGraph ShowHotListTotalInGraph(CScriptDoc& doc);

} // namespace vantrel::ui
