/*
 * Answers the main window's navigator messages by checking how far the project has been read and
 * then acting on the document or returning a yes or no. In a navigation the document changes first
 * and the window is called after, so its callbacks work with the new active item.
 */
#include "app/ui/navigator/navigator_messages.h"

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/comment_window_rules.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/imports/comments/add_item_comment.h"
#include "app/document/navigation/item_navigation.h"

namespace vantrel::ui {
namespace {

constexpr int kUpdateAllHint = 1;

bool HasMainItems(const CScriptDoc* doc) {
  return doc != nullptr && doc->GetProjectState() >= kStateDataRead && doc->GetMainItemCount() > 0;
}

// An index at or past the main item count passes as not hidden, because the main hierarchy is
// asked about its own items alone.
bool IsHiddenInactiveItem(CScriptDoc& doc, long index) {
  return index < doc.GetMainItemCount() && doc.Options().InclDiscItemsNav == 0 &&
         doc.MainHierarchy().IsInactiveOrDiscontinued(static_cast<int>(index));
}

} // namespace

int OnNavigateAndRefresh(CScriptDoc* doc, long wParam, long lParam, NavigatorMessageWindow& window) {
  if (HasMainItems(doc)) {
    if (wParam != 0 && lParam >= 0) {
      // Leaves before anything changes: the old item stays active and even the quick-access
      // commands are not refreshed.
      if (IsHiddenInactiveItem(*doc, lParam)) return 0;
      doc->SetActiveIndex(static_cast<int>(lParam));
    }
    // A negative index selects nothing and hides no view: every view the planner has open
    // stays and is brought up to date.
    doc->SaveState().ForgetViewsToReopen();
    doc->UpdateViews(doc->GetVisibleViewKinds(), kUpdateAllHint);
    if (window.SelectActiveItemInNavigator()) window.FocusNavigatorTree();
    ShowActiveItemComments(*doc);
    window.EnableCommentControls(CommentButtonEnabled(doc));
  }
  // Runs without a project or main items too, so the commands can follow a project that is gone.
  window.RefreshQuickAccessCommands();
  return 1;
}

bool MayShowArrangedViews(const CScriptDoc* doc) { return HasMainItems(doc); }

bool ShouldOpenCommentsReport(CScriptDoc* doc) {
  if (!HasMainItems(doc)) return false;
  const CViewSlot* slot = doc->FindViewSlot(kViewKindItemComments);
  // A missing slot counts as hidden, so the report opens.
  return slot == nullptr || !IsViewVisible(*slot);
}

bool OnAddCommentMessage(CScriptDoc& doc, int message, long item) {
  // Strictly above the data-read state, unlike HasMainItems, which accepts that state itself.
  if (doc.GetProjectState() <= kStateDataRead) return false;
  if (message == kMsgAddActiveItemComment &&
      !(doc.GetMainItemCount() > 0 && HasValidActiveMainItem(doc) &&
        IsAtOrBelowLevelLimit(doc, doc.GetActiveIndex()) && doc.ProjectSettings().IsIdentityAttributeMap()))
    return false;
  return AddItemComment(doc, static_cast<int>(item), "");
}

bool CommentButtonEnabled(const CScriptDoc* doc) {
  return doc != nullptr && doc->GetProjectState() > kStateDataRead && !doc->Views().IsCommentWindowShown();
}

} // namespace vantrel::ui
