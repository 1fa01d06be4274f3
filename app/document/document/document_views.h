// DocumentViews: what the document keeps about its windows rather than its data - the
// navigator tree, the graph windows' series and switches, the saved layouts (bookmarks) and
// the one applied last, the add-comment window, the views a batch run treats as open, the
// placement bookkeeping, the row type the views show selected and the active item's
// comparison caches the views draw from.
//
// CScriptDoc owns one (CScriptDoc::Views()). The fields are private: a reader finds every
// change of the view state among the operations below. The view records themselves (type
// codes, open flags, display options) stay in the project settings record, which the
// definition file, the imports of other projects and the layouts read and write as one.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "app/document/document/definitions/graph_series_style.h"
#include "app/document/document/document_services.h"
#include "app/document/document/state/bookmark.h"
#include "app/document/document/view_state/navigator_tree.h"

namespace vantrel {

class DocumentViews {
 public:
  // The navigator's detail texts, which its search looks in, show the name and the
  // description until the planner switches them.
  DocumentViews() {
    navigator_.display.name = true;
    navigator_.display.description = true;
  }

  // --- The navigator -------------------------------------------------------------------------
  NavigatorTree& Navigator() { return navigator_; }
  const NavigatorTree& Navigator() const { return navigator_; }
  // The navigator tree is being refilled: navigation to an item waits.
  bool NavigatorRebuilding() const { return navigatorRebuilding_; }
  void SetNavigatorRebuilding(bool rebuilding) { navigatorRebuilding_ = rebuilding; }
  // Many items change at once: their navigator labels wait for the end.
  bool NavigatorUpdatesSuppressed() const { return navigatorUpdatesSuppressed_; }
  void SetNavigatorUpdatesSuppressed(bool suppressed) { navigatorUpdatesSuppressed_ = suppressed; }
  // Helper series get navigator detail texts too (command 3375).
  bool ShowsHelperDetails() const { return showHelperDetails_; }
  void SetShowsHelperDetails(bool shown) { showHelperDetails_ = shown; }

  // --- The graph windows ---------------------------------------------------------------------
  // Per graph window: the series it can draw.
  GraphComponentMaps& GraphComponents() { return graphComponents_; }
  const GraphComponentMaps& GraphComponents() const { return graphComponents_; }
  // Per graph window: the run-time switches of its series.
  GraphRunStates& GraphSwitches() { return graphRunStates_; }
  const GraphRunStates& GraphSwitches() const { return graphRunStates_; }
  // The graph views recompute before they show again.
  bool GraphRefreshPending() const { return graphRefreshPending_; }
  void RequestGraphRefresh() { graphRefreshPending_ = true; }

  // --- Saved layouts -------------------------------------------------------------------------
  // The saved layouts by name.
  BookmarkMap& Bookmarks() { return bookmarks_; }
  const BookmarkMap& Bookmarks() const { return bookmarks_; }
  // The layout applied last (empty: none).
  const std::string& ActiveBookmark() const { return activeBookmark_; }
  void SetActiveBookmark(std::string name) { activeBookmark_ = std::move(name); }
  // The windows still show the active layout (the main frame keeps it).
  bool ActiveBookmarkMatches() const { return activeBookmarkMatches_; }
  void SetActiveBookmarkMatches(bool matches) { activeBookmarkMatches_ = matches; }
  // No layout is the active one any more.
  void ClearActiveBookmark() {
    activeBookmark_.clear();
    activeBookmarkMatches_ = false;
  }

  // --- The add-comment window ----------------------------------------------------------------
  // The open window, or null.
  CommentWindow* GetCommentWindow() const { return commentWindow_.get(); }
  // A reference that keeps the window alive while it closes (it may forget itself then).
  std::shared_ptr<CommentWindow> HoldCommentWindow() const { return commentWindow_; }
  // The window exists and is visible.
  bool IsCommentWindowShown() const { return commentWindow_ && commentWindow_->IsShown(); }
  // A window opened for the document; once one was, later windows keep the user's placement.
  void AttachCommentWindow(std::shared_ptr<CommentWindow> window) {
    commentWindow_ = std::move(window);
    if (commentWindow_) commentWindowPlaced_ = true;
  }
  bool CommentWindowPlaced() const { return commentWindowPlaced_; }
  void ForgetCommentWindow() { commentWindow_.reset(); }
  // Forgets the window only when it is the document's (a window closing on its own).
  void ForgetCommentWindow(const CommentWindow& window) {
    if (commentWindow_.get() == &window) commentWindow_.reset();
  }

  // --- Windows and their placement -----------------------------------------------------------
  // The views were reset to the project's defaults (view_reload.cpp).
  bool ViewsReset() const { return viewsReset_; }
  void MarkViewsReset() { viewsReset_ = true; }
  // Batch mode: the kinds of the open views the project file named.
  const std::set<int>& SavedViews() const { return savedViews_; }
  void SetSavedViews(std::set<int> kinds) { savedViews_ = std::move(kinds); }
  // The view placed in free space last (-1: none); arranged after the others.
  int LastPlacedKind() const { return lastPlacedKind_; }
  void SetLastPlacedKind(int kind) { lastPlacedKind_ = kind; }

  // --- The row type selected in the views: (row kind, index within its kind) ------------------
  // Kind 0 is none: the default row applies. The row catalogue resolves it to a row and
  // keeps it valid when the rows change.
  const std::pair<int, int>& SelectedRowType() const { return selectedRowType_; }
  int SelectedRowKind() const { return selectedRowType_.first; }
  void SelectRowType(int kind, int index) { selectedRowType_ = {kind, index}; }

  // --- The active item's comparison caches ---------------------------------------------------
  // Absolute period -> value: the active item's history, and its history with the adjusted
  // forecast; filled on first use (item_navigation.cpp), emptied whenever they may be stale.
  std::map<int, double>& ActiveHistoryCache() { return activeHistory_; }
  std::map<int, double>& ActiveHistoryAndForecastCache() { return activeHistoryAndForecast_; }
  const std::map<int, double>& ActiveHistoryCache() const { return activeHistory_; }
  const std::map<int, double>& ActiveHistoryAndForecastCache() const { return activeHistoryAndForecast_; }
  void ClearActiveItemCaches() {
    activeHistory_.clear();
    activeHistoryAndForecast_.clear();
  }

 private:
  NavigatorTree navigator_;
  bool navigatorRebuilding_ = false;
  bool navigatorUpdatesSuppressed_ = false;
  bool showHelperDetails_ = false;
  GraphComponentMaps graphComponents_;
  GraphRunStates graphRunStates_;
  bool graphRefreshPending_ = false;
  BookmarkMap bookmarks_;
  std::string activeBookmark_;
  bool activeBookmarkMatches_ = false;
  std::shared_ptr<CommentWindow> commentWindow_;
  bool commentWindowPlaced_ = false;
  bool viewsReset_ = false;
  std::set<int> savedViews_;
  int lastPlacedKind_ = -1;
  std::pair<int, int> selectedRowType_{0, 0};
  std::map<int, double> activeHistory_, activeHistoryAndForecast_;
};

} // namespace vantrel
