// Changing the active item and everything that follows it: the override rows, the item's
// viewed status, the comments pane, the views that show the active item and the caches of
// its period values.
#include <algorithm>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr int kNavigationHint = 1;
constexpr Colour kBlack = 0;

bool IsEndItemOrGroup(const CItem& item) {
  return item.bDefined && (item.line.nKind == kLineItem || item.line.nKind == kLineGroup);
}

// Items the navigator shows: active end items and groups, and the other series kinds.
bool IsShownInNavigator(const CItem& item) {
  const int kind = item.line.nKind;
  return IsEndItemOrGroup(item) || kind == 2 || (kind >= 9 && kind <= 12);
}

} // namespace

void CScriptDoc::NavigateToItem(int index) {
  if (navigatorRebuilding) return;
  const int mains = GetMainItemCount();
  if (index >= mains && index < mains + GetHelperItemCount()) {
    // Helper series have no overrides: the override view is hidden while one is active.
    CViewSlot& slot = GetOrInsertViewSlot(projectSettings.views, kViewKindOverride);
    if (IsViewVisible(slot)) services_.frame->HideView(kViewKindOverride);
    slot.open = false;
  }
  if (index == ActiveItem) return;
  ActiveItem = index;
  activeItemCacheA.clear();
  activeItemCacheB.clear();
  if (const CViewSlot* graph = FindViewSlot(kViewKindGraph1); graph != nullptr && graph->frameExists) {
    graphRefreshPending = true;
    services_.frame->InvalidateGraphViews();
  }
  LoadActiveItemOverrides();
  if (HasValidActiveMainItem() && IsAtOrBelowLevelLimit(ActiveItem) &&
      projectSettings.IsIdentityAttributeMap()) {
    if (CItem* item = GetItem(ActiveItem)) item->TouchStatus();
    RefreshStatusColumns(ActiveItem);
  }
  if (IsDataRead()) ShowActiveItemComments();
  if (DebugKeysEnabled()) {
    services_.frame->UpdateView(-1, kNavigationHint);
  } else {
    UpdateViews(GetActiveItemViewKinds(), kNavigationHint);
  }
  services_.frame->OnActiveItemChanged(ActiveItem);
  const CItem* item = GetItem(index);
  Log("Navigated to item " + std::to_string(index) + " " +
      (item ? JoinStringsWithNull(item->levelKeys, " > ") : ""));
}

// The rows come from the main hierarchy's override-row cache, which holds what the document
// read from the project database per item.
void CScriptDoc::LoadActiveItemOverrides() {
  activeItemOverrides.clear();
  if (ActiveItem < 0 || ActiveItem >= GetMainItemCount()) return;
  const CItem* item = GetItem(ActiveItem);
  if (!item || !IsEndItemOrGroup(*item) || item->nExclusion != 0) return;
  CItemHierarchy* hierarchy = mainItems_->GetHierarchy();
  if (!hierarchy) return;
  const auto& cache = hierarchy->OverrideRowCache();
  if (const auto found = cache.find(ActiveItem); found != cache.end()) activeItemOverrides = found->second;
}

int CScriptDoc::ShowActiveItemComments() {
  ItemCommentsPane pane;
  const CItem* item = GetItem(ActiveItem);
  const bool helper = ActiveItem >= GetMainItemCount();
  int shown = 0;
  if (!item || helper || !IsAtOrBelowLevelLimit(ActiveItem)) {
    pane.paragraphs.push_back(
        {platform::GetResourceString(platform::kIdsCommentsNotAvailable), kBlack, false, true});
  } else {
    pane.enabled = true;
    std::vector<ItemComment> comments = item->comments;
    if (comments.empty()) {
      pane.paragraphs.push_back(
          {platform::GetResourceString(platform::kIdsClickToEnterComment), kBlack, false, true});
    } else {
      std::sort(comments.begin(), comments.end());
      for (auto comment = comments.rbegin(); comment != comments.rend(); ++comment) {
        const std::string when = app::FormatDateTimeLocale(app::OleDateUtcToLocal(comment->created));
        pane.paragraphs.push_back(
            {comment->strUser + "   " + when + "\n", projectSettings.AddUser(comment->strUser), true, false});
        pane.paragraphs.push_back({comment->strText + "\n", kBlack, false, false});
      }
      shown = static_cast<int>(comments.size());
    }
  }
  services_.frame->ShowItemComments(pane);
  return shown;
}

const std::map<int, double>& CScriptDoc::GetActiveItemHistoryMap() {
  if (activeItemCacheA.empty()) {
    const CItem* item = GetItem(ActiveItem);
    if (item && IsShownInNavigator(*item)) item->BuildHistoryMap(activeItemCacheA, false, -1, -1);
  }
  return activeItemCacheA;
}

const std::map<int, double>& CScriptDoc::GetActiveItemHistoryAndForecastMap() {
  if (activeItemCacheB.empty()) {
    const CItem* item = GetItem(ActiveItem);
    if (item && IsShownInNavigator(*item)) {
      item->BuildHistoryMap(activeItemCacheB, false, -1, -1);
      item->CopyAdjustedForecastToMap(activeItemCacheB);
    }
  }
  return activeItemCacheB;
}

} // namespace vantrel
