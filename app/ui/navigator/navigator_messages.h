// The main window's private messages about the navigator, without a toolkit: navigate and
// refresh, re-show the arranged views, open the item comments report, add an item comment;
// and when the navigator's comment button may be used.
#pragma once

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

inline constexpr int kMsgNavigateAndRefresh = 32833;   // wParam: navigate flag, lParam: item or -1
inline constexpr int kMsgShowArrangedViews = 32837;    // the views of the current arrangement again
inline constexpr int kMsgShowCommentsReport = 32841;   // the item comments report, when hidden
inline constexpr int kMsgAddActiveItemComment = 32844; // wParam: the item, -1 the active one
inline constexpr int kMsgAddItemComment = 32845;       // wParam: the item
inline constexpr int kCmdShowArrangedViews = 2664;
inline constexpr int kCmdViewItemCommentsReport = 3585;

// What the main window does for these messages.
class NavigatorMessageWindow {
 public:
  virtual ~NavigatorMessageWindow() = default;
  // Selects the active item's tree entry as a click on it does (the window navigates);
  // false when the item has no entry.
  virtual bool SelectActiveItemInNavigator() = 0;
  virtual void FocusNavigatorTree() = 0;
  virtual void EnableCommentControls(bool enabled) = 0;
  virtual void RefreshQuickAccessCommands() = 0;
};

// Message 32833: 0 (nothing changed) when the item is inactive or discontinued while such
// items are hidden, else 1. With an item the item becomes active; a negative index makes
// none active and hides no view. The list of views waiting to be restored is emptied and
// the open views are updated; then the navigator shows the active item and its comments.
int OnNavigateAndRefresh(CScriptDoc* doc, long wParam, long lParam, NavigatorMessageWindow& window);
// Messages 32837 and 32841: whether the project may show its arranged views (command
// 2664), and whether the item comments report is to be opened (command 3585).
bool MayShowArrangedViews(const CScriptDoc* doc);
bool ShouldOpenCommentsReport(CScriptDoc* doc);
// Messages 32844 and 32845: the add-comment window for the item (-1: the active one) when
// the project has forecasts; 32844 also only for an active main item at or below the level
// limit in the hierarchy's stored order. True when the window opened.
bool OnAddCommentMessage(CScriptDoc& doc, int message, long item);
// The navigator's comment button: a project with forecasts and no add-comment window open.
bool CommentButtonEnabled(const CScriptDoc* doc);

} // namespace vantrel::ui
