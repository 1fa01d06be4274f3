// The comments pane's logic without a window: the active item's comments as the pane shows
// them, its button that opens the add-comment window, and its layout, a pure function of
// the pane's size (so a resize can never resize it again).
#pragma once

#include <string>

#include "app/core/utilities/view_placement.h"
#include "app/document/document/document_services.h"

namespace vantrel {

class CScriptDoc;

// Where the pane's list and button go; nothing shows when the pane is too small.
struct CommentCtrlsLayout {
  bool shown = false;
  app::Rect list;
  app::Rect button;
  bool operator==(const CommentCtrlsLayout&) const = default;
};

// The smallest line height of the pane, whatever its font.
inline constexpr int kMinCommentLineHeight = 18;

// The pane of size width x height: 5 pixels of margin; the button (line height + 5 high,
// half the width less 2) at the bottom left, the list above it with 10 pixels between.
CommentCtrlsLayout LayoutCommentCtrls(int width, int height, int lineHeight);

// Opens the add-comment window for the active item when the pane may: forecasts made, the
// active item a main item at or below the level limit, and the hierarchy in its stored
// order. False when it did not open.
bool OpenCommentWindowFromPane(CScriptDoc& doc);

class CCommentCtrls {
 public:
  // The font's text height gives the line height (at least kMinCommentLineHeight).
  explicit CCommentCtrls(int fontTextHeight);

  int LineHeight() const { return lineHeight_; }
  CommentCtrlsLayout Layout(int width, int height) const {
    return LayoutCommentCtrls(width, height, lineHeight_);
  }
  // " <manage> ✎".
  static std::string ButtonCaption();

  // The document's contents for the pane; the button as they say (disabled while the
  // add-comment window shows).
  void Show(const ItemCommentsPane& pane);
  const ItemCommentsPane& Content() const { return content_; }
  bool ButtonEnabled() const { return buttonEnabled_; }

  // The button or a click into the list: the button is disabled and the add-comment window
  // opens for the active item.
  void OnManage(CScriptDoc& doc);
  void OnEditorClick(CScriptDoc& doc) { OnManage(doc); }

 private:
  int lineHeight_;
  ItemCommentsPane content_;
  bool buttonEnabled_ = false;
};

} // namespace vantrel
