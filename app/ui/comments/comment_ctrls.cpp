// The comments pane's logic without a window.
#include "app/ui/comments/comment_ctrls.h"

#include <algorithm>

#include "app/document/document/command_predicates.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/window_document.h"
#include "app/document/imports/comments/add_item_comment.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// Computes where the comments pane's list and button go, decides whether the add-comment window
// may open, and holds the button's state. Show takes over the document's contents and button
// state; OnManage disables the button and asks the document to open the window.
constexpr int kMargin = 5;
constexpr int kSmallest = 10;

} // namespace

CommentCtrlsLayout LayoutCommentCtrls(int width, int height, int lineHeight) {
  CommentCtrlsLayout layout;
  const app::Rect inner{kMargin, kMargin, width - kMargin, height - kMargin};
  // A pane 19 pixels wide leaves 9 inside the margins and shows nothing; at 20 the width is
  // enough.
  if (inner.Width() < kSmallest || inner.Height() < kSmallest) return layout;
  layout.shown = true;
  const int buttonTop = inner.bottom - lineHeight - kMargin;
  // For a 200 x 100 pane with line height 18 the list is (5, 5, 195, 67) and the button (5, 72,
  // 98, 95). The max keeps a low pane's list empty rather than upside down.
  layout.list = {inner.left, inner.top, inner.right,
                 std::max(inner.top, inner.bottom - lineHeight - kSmallest)};
  layout.button = {inner.left, buttonTop, inner.left + inner.Width() / 2 - 2,
                   buttonTop + lineHeight + kMargin};
  return layout;
}

bool OpenCommentWindowFromPane(CScriptDoc& doc) {
  const WindowDocument& window = WindowSide(doc);
  // The checks run left to right, so the active item is known to be valid before its level is
  // tested.
  const bool allowed = window.GetProjectState() >= kStateForecastMade && MainItemCountOf(window) > 0 &&
                       HasValidActiveMainItem(doc) && IsAtOrBelowLevelLimit(doc, window.GetActiveIndex()) &&
                       window.ProjectSettings().IsIdentityAttributeMap();
  return allowed && AddItemComment(doc, -1, "");
}

CCommentCtrls::CCommentCtrls(int fontTextHeight)
    : lineHeight_(std::max(fontTextHeight, kMinCommentLineHeight)) {}

std::string CCommentCtrls::ButtonCaption() {
  return platform::GetResourceString(platform::kIdsManageComments) + " \u270F";
}

void CCommentCtrls::Show(const ItemCommentsPane& pane) {
  content_ = pane;
  buttonEnabled_ = pane.enabled;
}

void CCommentCtrls::OnManage(CScriptDoc& doc) {
  // Disabled before opening, so a Show that arrives during the call has the last word.
  buttonEnabled_ = false;
  OpenCommentWindowFromPane(doc);
}

} // namespace vantrel
