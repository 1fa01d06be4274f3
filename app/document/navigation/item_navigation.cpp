// Changing the active item and everything that follows it: the override rows, the item's
// viewed status, the comments pane, the views that show the active item and the caches of
// its period values.
#include "app/document/navigation/item_navigation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/comment_window_rules.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/item_editing_ui.h"
#include "app/document/document/view_registry.h"
#include "app/document/views/view_item_rows.h"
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
  return IsEndItemOrGroup(item) || IsNonForecastKind(kind);
}

} // namespace

void NavigateToItem(CScriptDoc& doc, int index) {
  if (doc.Views().NavigatorRebuilding()) return;
  const int mains = doc.GetMainItemCount();
  if (index >= mains && index < mains + doc.GetHelperItemCount()) {
    // Helper series have no overrides: the override view is hidden while one is active.
    CViewSlot& slot = GetOrInsertViewSlot(doc.ProjectSettings().views, kViewKindOverride);
    if (IsViewVisible(slot) && doc.Services().views) doc.Services().views->HideView(kViewKindOverride);
    slot.open = false;
  }
  if (index == doc.GetActiveIndex()) return;
  doc.AssignActiveIndex(index);
  doc.Views().ClearActiveItemCaches();
  if (const CViewSlot* graph = doc.FindViewSlot(kViewKindGraph1); graph != nullptr && graph->frameExists) {
    doc.Views().RequestGraphRefresh();
    if (doc.Services().views) doc.Services().views->InvalidateGraphViews();
  }
  LoadActiveItemOverrides(doc);
  if (HasValidActiveMainItem(doc) && IsAtOrBelowLevelLimit(doc, doc.GetActiveIndex()) &&
      doc.ProjectSettings().IsIdentityAttributeMap()) {
    if (CItem* item = doc.GetItem(doc.GetActiveIndex())) item->TouchStatus();
    RefreshStatusColumns(doc, doc.GetActiveIndex());
  }
  if (doc.IsDataRead()) ShowActiveItemComments(doc);
  // An open add-comment window saves the item it showed and shows the new one.
  if (CommentWindow* window = doc.Views().GetCommentWindow()) window->FollowActiveItem();
  // An open product-mapping window maps onto the new active item.
  if (const auto& mapping = doc.Services().productMapping) mapping->FollowActiveItem();
  if (doc.RunSession().DebugKeys()) {
    if (doc.Services().views) doc.Services().views->UpdateView(-1, kNavigationHint);
  } else {
    doc.UpdateViews(GetActiveItemViewKinds(doc), kNavigationHint);
  }
  if (const auto& panes = doc.Services().panes) panes->OnActiveItemChanged(doc.GetActiveIndex());
  const CItem* item = doc.GetItem(index);
  doc.Log("Navigated to item " + std::to_string(index) + " " +
          (item ? JoinStringsWithNull(item->levelKeys, " > ") : ""));
}

int ShowActiveItemComments(CScriptDoc& doc) {
  ItemCommentsPane pane;
  const CItem* item = doc.GetItem(doc.GetActiveIndex());
  const bool helper = doc.GetActiveIndex() >= doc.GetMainItemCount();
  int shown = 0;
  if (!item || helper || !IsAtOrBelowLevelLimit(doc, doc.GetActiveIndex())) {
    pane.paragraphs.push_back(
        {platform::GetResourceString(platform::kIdsCommentsNotAvailable), kBlack, false, true});
  } else {
    // The button waits while the add-comment window shows.
    pane.enabled = !doc.Views().IsCommentWindowShown();
    std::vector<ItemComment> comments = item->comments;
    if (comments.empty()) {
      pane.paragraphs.push_back(
          {platform::GetResourceString(platform::kIdsClickToEnterComment), kBlack, false, true});
    } else {
      std::sort(comments.begin(), comments.end());
      for (auto comment = comments.rbegin(); comment != comments.rend(); ++comment) {
        // The header tells when the comment was last changed (a comment without that time:
        // when it was made); the order is by creation.
        const platform::OleDate& changed =
            comment->lastUpdated.IsValid() ? comment->lastUpdated : comment->created;
        const std::string when = app::FormatDateTimeLocale(app::OleDateUtcToLocal(changed));
        pane.paragraphs.push_back({comment->strUser + "   " + when + "\n",
                                   doc.ProjectSettings().GetAuthorColour(comment->strUser), true, false});
        pane.paragraphs.push_back({comment->strText + "\n", kBlack, false, false});
      }
      shown = static_cast<int>(comments.size());
    }
  }
  if (const auto& panes = doc.Services().panes) panes->ShowItemComments(pane);
  return shown;
}

const std::map<int, double>& GetActiveItemHistoryMap(CScriptDoc& doc) {
  if (doc.Views().ActiveHistoryCache().empty()) {
    const CItem* item = doc.GetItem(doc.GetActiveIndex());
    if (item && IsShownInNavigator(*item))
      item->BuildHistoryMap(doc.Views().ActiveHistoryCache(), false, -1, -1);
  }
  return doc.Views().ActiveHistoryCache();
}

const std::map<int, double>& GetActiveItemHistoryAndForecastMap(CScriptDoc& doc) {
  if (doc.Views().ActiveHistoryAndForecastCache().empty()) {
    const CItem* item = doc.GetItem(doc.GetActiveIndex());
    if (item && IsShownInNavigator(*item)) {
      item->BuildHistoryMap(doc.Views().ActiveHistoryAndForecastCache(), false, -1, -1);
      item->CopyAdjustedForecastToMap(doc.Views().ActiveHistoryAndForecastCache());
    }
  }
  return doc.Views().ActiveHistoryAndForecastCache();
}

} // namespace vantrel
