#include "app/commands/layouts/layout_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "app/commands/layouts/layout_view_options.h"
#include "app/commands/registry/command_rules.h"
#include "app/core/formulas/formula_text.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/parsed_line.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/data_sources_ui.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/state/bookmark.h"
#include "app/document/document/view_placements.h"
#include "app/document/document/view_registry.h"
#include "app/document/editing/hierarchy_change.h"
#include "app/document/editing/units_change.h"
#include "app/document/navigation/document_navigator.h"
#include "app/document/read/data_sources_command.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/text/text_case.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel {
namespace {

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

constexpr int kHotListKey = -2; // in a graph's item list: the graph shows the hot list

// The level numbers of an order text such as "2-1-3".
std::set<int> LevelsOfOrderText(const std::string& text) {
  std::set<int> levels;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, '-')) {
    if (!part.empty()) levels.insert(std::atoi(part.c_str()));
  }
  return levels;
}

// The layout's hierarchy order goes to the project when it orders the same levels, and its
// units when the project has them and shows others now.
void ApplyLayoutProjectState(CScriptDoc& doc, const CBookmark& layout) {
  if (layout.ProjState == 0) return;
  const std::string current = doc.ProjectSettings().GetAttributeMapText();
  if (!layout.Hierarchy.empty() && layout.Hierarchy != current &&
      LevelsOfOrderText(layout.Hierarchy) == LevelsOfOrderText(current)) {
    SetHierarchyOrder(doc, layout.Hierarchy);
  }
  const int units = layout.Units.empty() ? -1 : doc.ProjectSettings().FindUnits(layout.Units);
  // The change refreshes the units boxes itself.
  if (units >= 0 && units != doc.ProjectSettings().UnitsIndex) SetUnitsByName(doc, layout.Units);
}

// The graph window's series as the layout keeps them: every series is first hidden, then each
// kept series takes its stored state over the project's series of the same code and name,
// which keeps its own place in the table.
void RestoreGraphSeries(GraphComponentMap& series, const GraphComponentMap& kept) {
  for (auto& [key, style] : series) style.Display = false;
  for (const auto& [key, stored] : kept) {
    for (auto& [ownKey, style] : series) {
      if (style.type != stored.type || style.Name != stored.Name) continue;
      style = stored;
      style.Order = ownKey.second;
      break;
    }
  }
}

// The options a layout keeps for the view kind go back to the project.
void RestoreViewOptions(CScriptDoc& doc, int kind, const CBookmark& layout) {
  if (IsGraphViewKind(kind)) {
    const auto window = static_cast<std::size_t>(GraphSeriesStyleSet(kind));
    doc.Options().GraphPanes[window + 1] = layout.graphs[window].options;
    RestoreGraphSeries(doc.Views().GraphComponents()[window], layout.graphs[window].components);
    return;
  }
  ProjectViewOptions project = ProjectViewOptionsOf(doc);
  ExchangeViewOptions(kind, project, layout, [](auto& own, const auto& kept) { own = kept; });
}

// The view's own settings that the layout's copy of its record holds (what it lists and how).
void AssignViewSettings(CViewSlot& slot, const CViewSlot& kept) {
  slot.title = kept.title;
  slot.contentVariant = kept.contentVariant;
  slot.hideRedundancies = kept.hideRedundancies;
  slot.applyFilter = kept.applyFilter;
  slot.discontinuedItems = kept.discontinuedItems;
  slot.inclDesc = kept.inclDesc;
  slot.inclPareto = kept.inclPareto;
  slot.inclStatus = kept.inclStatus;
  slot.itemStatusUser = kept.itemStatusUser;
  slot.itemStatusDate = kept.itemStatusDate;
  slot.itemStatusViewer = kept.itemStatusViewer;
  slot.itemStatusViewDate = kept.itemStatusViewDate;
  slot.inclCommentsYN = kept.inclCommentsYN;
  slot.inclComments = kept.inclComments;
  slot.columns = kept.columns;
  slot.attrFilterTypes = kept.attrFilterTypes;
  slot.rowNames = kept.rowNames;
  slot.columnWidths = kept.columnWidths;
}

// The outlier report lists the items in their input order and base units only.
bool OutlierReportNeedsInputOrder(const CScriptDoc& doc, int kind) {
  if (kind != 5) return false;
  const std::vector<int>& order = doc.ProjectSettings().AttributeMaps;
  bool identity = true;
  for (std::size_t i = 0; i < order.size(); ++i) identity = identity && order[i] == static_cast<int>(i);
  return !identity || doc.ProjectSettings().UnitsIndex != 0;
}

// How the views went: whether every shown view found a stored place.
struct ViewsApplied {
  bool allPlaced = true;
};

// Per view: the options the layout keeps go back to the project; the views the layout lists
// open are shown (made when missing), every other open view is closed; a shown view takes
// the layout's copy of its settings and, with windows, its stored place.
ViewsApplied ApplyLayoutViews(CScriptDoc& doc, const CBookmark& layout) {
  ViewsApplied applied;
  const bool windows = doc.RunSession().ShowsWindows();
  const auto& frame = doc.Services().frame; // none without a main window, nor views
  const auto& views = doc.Services().views;
  for (int kind = 0; kind < kViewKindCount; ++kind) {
    if (kind == kViewKindWithoutRecord) continue;
    const bool keepsOptions = layout.settingsViews.contains(kind);
    if (keepsOptions) RestoreViewOptions(doc, kind, layout);
    const bool open = layout.openViews.contains(kind);
    const CViewSlot* existing = doc.FindViewSlot(kind);
    if (!open && (existing == nullptr || !existing->open)) continue;
    // Without windows no view is made: a view the project has no record of stays without one.
    if (!windows && existing == nullptr) continue;
    CViewSlot& slot = GetOrInsertViewSlot(doc.ProjectSettings().views, kind);
    // Without windows nothing is shown or closed: the views keep their open marks for the
    // next desktop session.
    if (windows && (slot.open != open || (open && !slot.frameVisible))) {
      slot.open = open;
      if (!open) {
        slot.fixed = false;
        slot.zoomed = false;
      }
      doc.ShowViewState(kind);
    }
    if (open && OutlierReportNeedsInputOrder(doc, kind)) continue;
    const auto stored = layout.views.find(kind);
    if (stored != layout.views.end() && keepsOptions) {
      AssignViewSettings(slot, stored->second);
      if (windows && views && IsViewVisible(slot)) views->ShowView(kind); // its caption shows the title
    }
    if (!windows || !open) continue;
    const std::optional<std::pair<int, int>> area = frame ? frame->GetMdiClientSize() : std::nullopt;
    if (stored == layout.views.end() || !stored->second.placement || !area || !views) {
      applied.allPlaced = false;
      continue;
    }
    views->SetViewPlacement(kind, ScaledPlacementInArea(*stored->second.placement, layout, *area));
  }
  return applied;
}

// The layout's hot list becomes the project's; the navigator opens its groups; its selected
// item becomes the active one.
void ApplyLayoutItems(CScriptDoc& doc, const CBookmark& layout) {
  // A layout that keeps no items of a hot list leaves the project's as it is.
  if (layout.UseHotList != 0 && !layout.hotListItems.empty()) doc.SetHotList(layout.hotListItems);
  // Without windows there is no navigator to open groups in.
  if (doc.RunSession().ShowsWindows() && layout.UseNavLayout != 0 && !layout.navigatorItems.empty()) {
    NavigatorState state;
    for (const int index : layout.navigatorItems) {
      if (const CItem* item = doc.GetItem(index)) state.expanded.insert(item->GetLevelKeys());
    }
    RestoreNavigatorState(doc, state);
  }
  if (layout.UseSelItem == 0 || layout.activeItem.empty()) return;
  const int index = doc.FindItemIndex(layout.activeItem);
  const CItem* item = doc.GetItem(index);
  if (item == nullptr || index == doc.GetActiveIndex()) return;
  const int kind = item->line.nKind;
  if (item->IsDefinedEndItem() || kind == kLineGroup || IsNonForecastKind(kind))
    doc.Dispatcher().Send({kMsgSelectItem, 1, index});
}

// A graph the layout keeps shows the layout's items again; one that showed the hot list shows
// the hot list as it is now.
void ApplyLayoutGraphItems(CScriptDoc& doc, const CBookmark& layout) {
  for (int window = 0; window < kGraphWindowCount; ++window) {
    const int kind = GraphViewKindOfSet(window);
    CViewSlot* slot = doc.FindViewSlot(kind);
    if (!layout.settingsViews.contains(kind) || slot == nullptr || !IsViewVisible(*slot)) continue;
    std::set<int> items = layout.graphs[static_cast<std::size_t>(window)].items;
    const bool showedHotList = items.erase(kHotListKey) > 0;
    const bool otherList = !items.empty() && *items.begin() < -1;
    if (showedHotList && !doc.HotList().empty() && !otherList) items.insert(kHotListKey);
    slot->itemSet = std::move(items);
  }
}

} // namespace

WindowPlacement ScaledPlacementInArea(WindowPlacement placement, const CBookmark& layout,
                                      const std::pair<int, int>& area) {
  placement = ScalePlacement(placement, {layout.MainFrmWidth, layout.MainFrmHeight}, area);
  placement.left = std::clamp(placement.left, 0, std::max(0, area.first));
  placement.top = std::clamp(placement.top, 0, std::max(0, area.second));
  placement.right = std::clamp(placement.right, placement.left, std::max(placement.left, area.first));
  placement.bottom = std::clamp(placement.bottom, placement.top, std::max(placement.top, area.second));
  return placement;
}

void CaptureViewOptions(CScriptDoc& doc, int kind, CBookmark& layout) {
  if (IsGraphViewKind(kind)) {
    const auto window = static_cast<std::size_t>(GraphSeriesStyleSet(kind));
    layout.graphs[window].options = doc.Options().GraphPanes[window + 1];
    layout.graphs[window].components = doc.Views().GraphComponents()[window];
    return;
  }
  ProjectViewOptions project = ProjectViewOptionsOf(doc);
  ExchangeViewOptions(kind, project, layout, [](const auto& own, auto& kept) { kept = own; });
}

ProjectViewOptions ProjectViewOptionsOf(CScriptDoc& doc) {
  return {doc.Options(), doc.ProjectSettings().FVASettings, doc.ProjectSettings().ProductMappingSettings,
          doc.ProjectSettings().EpicorSettings};
}

// The views the layout opened show what the project now holds. Graph, tracking and
// diagnostics views compute their figures, so a shown one is marked for recomputation first;
// the other view kinds only refill.
void RefreshLayoutViews(CScriptDoc& doc, const CBookmark& layout) {
  static const std::set<int> kComputedSet = {kViewKindForecastReport, 3, 1, 13, 14, 15, 16, 2, 6, 11, 21};
  static const std::set<int> kRefilledSet = {4, 5, 8, 9, 10, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
  const auto opens = [&](const auto& kinds) {
    return std::ranges::any_of(layout.openViews, [&](int kind) { return kinds.contains(kind); });
  };
  if (opens(kComputedSet)) {
    bool recompute = false;
    for (const int kind : layout.openViews) {
      if (!IsGraphClassViewKind(kind)) continue;
      const CViewSlot& slot = GetOrInsertViewSlot(doc.ProjectSettings().views, kind);
      recompute = recompute || (slot.open && slot.frameVisible);
    }
    if (recompute && doc.Services().views) doc.Services().views->InvalidateGraphViews();
    doc.UpdateViews(doc.GetVisibleViewKinds(), 0);
  } else if (opens(kRefilledSet) ||
             std::ranges::any_of(layout.openViews, [](int kind) { return IsExceptionViewKind(kind); })) {
    doc.UpdateViews(doc.GetVisibleViewKinds(), 0);
  }
}

void CaptureLayout(CScriptDoc& doc, CBookmark& layout) {
  if (layout.ProjState != 0) {
    layout.Hierarchy = doc.ProjectSettings().GetAttributeMapText();
    layout.Units = doc.ProjectSettings().GetUnitsName();
  }
  layout.Decimals = doc.Options().Decimals;
  layout.PercentPrecision = doc.Options().PercentPrecision;
  layout.ShowThousands = doc.Options().ShowThousands;
  const auto& frame = doc.Services().frame; // none without a main window, nor views
  const auto& views = doc.Services().views;
  // The area the places are taken in, so that another area scales them.
  if (const std::optional<std::pair<int, int>> area = frame ? frame->GetMdiClientSize() : std::nullopt) {
    layout.MainFrmWidth = area->first;
    layout.MainFrmHeight = area->second;
  }
  layout.openViews.clear();
  for (const auto& [kind, slot] : doc.ProjectSettings().views) {
    const bool shown = IsViewVisible(slot);
    if (!shown && !layout.settingsViews.contains(kind)) {
      layout.views.erase(kind);
      continue;
    }
    if (shown) layout.openViews.insert(kind);
    CViewSlot& kept = layout.views[kind];
    kept = slot;
    kept.placement = shown && views ? views->GetViewPlacement(kind) : std::nullopt;
  }
  if (layout.UseHotList != 0) layout.hotListItems = doc.HotList();
  if (layout.UseSelItem != 0) {
    const CItem* item = doc.GetItem(doc.GetActiveIndex());
    layout.activeItem = item != nullptr ? item->GetLevelKeys() : std::vector<std::string>{};
  }
}

void ApplyLayoutOptions(CScriptDoc& doc, const CBookmark& layout) {
  doc.Views().SetActiveBookmark(layout.name);
  doc.Views().SetActiveBookmarkMatches(true);
  doc.Options().Decimals = layout.Decimals;
  doc.Options().PercentPrecision = layout.PercentPrecision;
  doc.Options().ShowThousands = layout.ShowThousands;
  if (layout.settingsViews.contains(kViewKindNumericOutput))
    RestoreViewOptions(doc, kViewKindNumericOutput, layout);
  doc.SetModified(true);
}

bool ApplyLayout(CScriptDoc& doc, const std::string& name) {
  doc.Views().SetActiveBookmark(name);
  const auto found = doc.Views().Bookmarks().find(name);
  if (found == doc.Views().Bookmarks().end()) return false;
  ApplyLayoutOptions(doc, found->second);
  doc.Views().SetActiveBookmark(name); // the map's key, also for a layout whose own name differs
  CBookmark& layout = found->second;
  ApplyLayoutProjectState(doc, layout);
  const ViewsApplied views = ApplyLayoutViews(doc, layout);
  // Lists the layout keeps that are still empty come from its stored rows; without a
  // database, or with nothing stored, the layout stays as it is.
  doc.Database().Layouts().LoadBookmarkDetails(name, layout);
  ApplyLayoutItems(doc, layout);
  ApplyLayoutGraphItems(doc, layout);
  // Without windows there is nothing to tile, no places to keep and no status bar to tell.
  if (doc.RunSession().ShowsWindows()) {
    // Views without a stored place are tiled; then the layout keeps the places as they are.
    if (!views.allPlaced) doc.Dispatcher().Send({ID_WINDOW_TILE_HORZ, 0, 0});
  }
  // Without windows the frame's refresh does nothing; the outputs read the project itself.
  RefreshLayoutViews(doc, layout);
  if (doc.RunSession().ShowsWindows()) {
    // The layout keeps the windows as they now are (the places held in the area, the area,
    // the hot list and item it did not hold), so that the selector names it while they stay.
    CaptureLayout(doc, layout);
    std::string text = platform::GetResourceString(platform::kIdsLayoutApplied);
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
    doc.SetStatusText(text);
  }
  return true;
}

void CaptureLayoutWithViewOptions(CScriptDoc& doc, CBookmark& layout) {
  CaptureLayout(doc, layout);
  for (const int kind : layout.settingsViews) CaptureViewOptions(doc, kind, layout);
}

std::string MakeNewLayoutName(const BookmarkMap& layouts) {
  const std::string prefix = platform::GetResourceString(platform::kIdsNewLayoutPrefix);
  // Wide enough that a name whose digits make the largest int still gets a next number.
  std::int64_t largest = 0;
  for (const auto& [name, layout] : layouts) {
    if (platform::StartsWithNoCase(name, prefix))
      largest = std::max<std::int64_t>(largest, DigitsToInt(name));
  }
  const std::string number = std::to_string(largest + 1);
  return prefix + (number.size() < 2 ? "0" + number : number);
}

namespace {

std::vector<std::string> LayoutNames(const CScriptDoc& doc) {
  std::vector<std::string> names;
  for (const auto& [name, layout] : doc.Views().Bookmarks()) names.push_back(name);
  return names;
}

// The layout becomes the active one; the project is modified and the selector shows it.
void MakeActiveLayout(CScriptDoc& doc, const std::string& name) {
  doc.Views().SetActiveBookmark(name);
  doc.Views().SetActiveBookmarkMatches(true);
  doc.SetModified(true);
  if (doc.Services().frame) doc.Services().frame->RefreshLayoutSelector();
}

} // namespace

// The layout goes to the project database only when the step record could be written; it
// stays in the project (and its file) in any case.
void StoreLayoutInDatabase(CScriptDoc& doc, const std::string& name, CBookmark& layout,
                           const std::string& step) {
  ProjectDatabase& database = doc.Database();
  ReportIfNotWritten(doc,
                     database.Exports().AddExport(GetForecastOriginPeriod(doc), step) &&
                         database.Layouts().SaveBookmark(name, layout),
                     "the layout " + name);
}

std::optional<std::string> RefuseLayoutName(const std::string& name) {
  if (name.size() <= kMaxLayoutNameLength) return std::nullopt;
  return platform::FormatStringText(platform::kIdsLayoutNameTooLong, {std::to_string(kMaxLayoutNameLength)});
}

namespace {

// The name as typed, trimmed; none for an empty one or one refused (the planner is told).
std::optional<std::string> AcceptedLayoutName(CScriptDoc& doc, const std::string& typed) {
  std::string name = Trimmed(typed);
  if (name.empty()) return std::nullopt;
  if (const std::optional<std::string> refusal = RefuseLayoutName(name)) {
    platform::AskUser(doc.Prompt(), *refusal, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    return std::nullopt;
  }
  return name;
}

} // namespace

bool OnLayoutRename(CScriptDoc& doc) {
  const std::vector<std::string> names = LayoutNames(doc);
  const std::string title = platform::GetResourceString(platform::kIdsRenameLayoutTitle);
  const std::optional<std::vector<std::string>> chosen =
      doc.Services().dialogs->ChooseFromList(title, names, false);
  if (!chosen || chosen->empty()) return false;
  const std::string oldName = chosen->front();
  const auto found = doc.Views().Bookmarks().find(oldName);
  if (found == doc.Views().Bookmarks().end()) return false;
  const std::optional<Dialogs::NameAndDescription> answer = doc.Services().dialogs->AskNameAndDescription(
      title, oldName, found->second.description, std::set<std::string>(names.begin(), names.end()));
  if (!answer) return false;
  const std::optional<std::string> accepted = AcceptedLayoutName(doc, answer->name);
  if (!accepted) return false;
  const std::string& name = *accepted;
  CBookmark layout = std::move(found->second);
  doc.Views().Bookmarks().erase(found);
  layout.name = name;
  layout.description = answer->description;
  StoreLayoutInDatabase(doc, name, layout, kLayoutRenamedStep);
  doc.Views().Bookmarks()[name] = std::move(layout);
  if (doc.Views().ActiveBookmark() == oldName) doc.Views().SetActiveBookmark(name);
  doc.SetModified(true);
  if (doc.Services().frame) doc.Services().frame->RefreshLayoutSelector();
  return true;
}

CommandUpdate OnUpdateLayoutRename(const CScriptDoc& doc) {
  if (!OnUpdateLayoutSelect(doc))
    return DisabledBecause(platform::GetResourceString(platform::kIdsLayoutNeedsForecast));
  return EnabledIf(!doc.Views().ActiveBookmark().empty() && doc.MatchesActiveBookmark(),
                   platform::GetResourceString(platform::kIdsLayoutNotShown));
}

CommandUpdate OnUpdateLayoutManage(const CScriptDoc& doc) {
  return EnabledIf(OnUpdateLayoutSelect(doc), platform::GetResourceString(platform::kIdsLayoutNeedsForecast));
}

bool OnLayoutAdd(CScriptDoc& doc) {
  const std::vector<std::string> names = LayoutNames(doc);
  const std::optional<Dialogs::NameAndDescription> answer = doc.Services().dialogs->AskNameAndDescription(
      platform::GetResourceString(platform::kIdsAddLayoutTitle), MakeNewLayoutName(doc.Views().Bookmarks()),
      "", std::set<std::string>(names.begin(), names.end()));
  if (!answer) return false;
  const std::optional<std::string> accepted = AcceptedLayoutName(doc, answer->name);
  if (!accepted) return false;
  const std::string& name = *accepted;
  CBookmark layout;
  layout.name = name;
  layout.description = answer->description;
  layout.settingsViews = doc.GetVisibleViewKinds();
  CaptureLayoutWithViewOptions(doc, layout);
  StoreLayoutInDatabase(doc, name, layout, kLayoutSavedStep);
  doc.Views().Bookmarks()[name] = std::move(layout);
  MakeActiveLayout(doc, name);
  return true;
}

bool OnLayoutRemove(CScriptDoc& doc) {
  const std::optional<std::vector<std::string>> chosen = doc.Services().dialogs->ChooseFromList(
      platform::GetResourceString(platform::kIdsRemoveLayoutTitle), LayoutNames(doc), true);
  if (!chosen || chosen->empty()) return false;
  const std::set<std::string> chosenNames(chosen->begin(), chosen->end());
  const bool every = std::ranges::all_of(
      doc.Views().Bookmarks(), [&](const auto& entry) { return chosenNames.contains(entry.first); });
  bool removed = false;
  for (const std::string& name : chosenNames) {
    const auto found = doc.Views().Bookmarks().find(name);
    if (found == doc.Views().Bookmarks().end()) continue;
    if (!every) {
      std::string question = platform::GetResourceString(platform::kIdsLayoutWillBeRemoved);
      if (const auto at = question.find("%s"); at != std::string::npos) question.replace(at, 2, name);
      if (platform::AskUser(doc.Prompt(), question, platform::PromptButtons::OkCancel,
                            platform::PromptIcon::Question,
                            platform::PromptAnswer::Ok) != platform::PromptAnswer::Ok)
        continue;
    }
    const int storedId = found->second.BookmarkId;
    doc.Views().Bookmarks().erase(found);
    if (doc.Views().ActiveBookmark() == name) {
      doc.Views().ClearActiveBookmark();
    }
    if (doc.Services().frame) doc.Services().frame->RefreshLayoutSelector();
    if (storedId > 0)
      ReportIfNotWritten(doc, doc.Database().Layouts().DeleteBookmark(storedId),
                         "the removal of the layout " + name);
    doc.SetModified(true);
    removed = true;
  }
  return removed;
}

bool OnLayoutRefresh(CScriptDoc& doc) {
  const std::optional<std::vector<std::string>> chosen = doc.Services().dialogs->ChooseFromList(
      platform::GetResourceString(platform::kIdsRefreshLayoutTitle), LayoutNames(doc), false);
  if (!chosen || chosen->empty()) return false;
  const std::string name = chosen->front();
  const auto found = doc.Views().Bookmarks().find(name);
  if (found == doc.Views().Bookmarks().end()) return false;
  CBookmark& layout = found->second;
  layout.settingsViews = doc.GetVisibleViewKinds();
  CaptureLayoutWithViewOptions(doc, layout);
  StoreLayoutInDatabase(doc, name, layout, "Refresh bookmark");
  MakeActiveLayout(doc, name);
  return true;
}

bool OnUpdateLayoutAdd(const CScriptDoc& doc) { return OnUpdateLayoutSelect(doc); }

bool OnUpdateLayoutRemove(const CScriptDoc& doc) {
  return !doc.Views().Bookmarks().empty() && !doc.Services().dataSourcesUi->IsCompareForecastsBarShown();
}

bool OnUpdateLayoutRefresh(const CScriptDoc& doc) {
  return OnUpdateLayoutSelect(doc) && !doc.Views().Bookmarks().empty();
}

bool OnUpdateLayoutSelect(const CScriptDoc& doc) {
  return doc.GetProjectState() >= kStateForecastMade &&
         !doc.Services().dataSourcesUi->IsCompareForecastsBarShown();
}

bool OnLayoutSelect(CScriptDoc& doc, const std::string& chosenText) {
  if (!EnsureOverridesCommitted(doc)) return false;
  const std::string name = Trimmed(chosenText);
  if (!doc.Views().Bookmarks().contains(name)) {
    doc.Dispatcher().Post({ID_LAYOUT_ADD, 0, 0});
    return false;
  }
  ApplyLayout(doc, name);
  doc.SetModified(true);
  if (doc.Services().frame) doc.Services().frame->RefreshLayoutSelector();
  return true;
}

} // namespace vantrel
