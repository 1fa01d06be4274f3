// The rules of the program's edit controls without a toolkit: which context menu a right
// click opens, the Cut/Copy/Paste/Select All menu and its grayed entries, the selected text,
// the character formats of a rich text run, and the clicks on the pencil and wastebasket
// signs of the comments' rich edit. The wx controls are in wx/edit_controls.h.
#pragma once

#include <string>

#include "app/core/settings/colour.h"
#include "app/ui/dialogs/menu_model.h"

namespace vantrel::ui {

// What a right click does on an edit that may have a menu of its own and a window to tell.
enum class EditMenuAction {
  kNone,                 // no menu at all (not even the toolkit's own)
  kShowMenu,             // the first sub-menu of the menu resource, its commands to the owner
  kForwardToNotifyWindow // the notify window is told of the right click
};
EditMenuAction EditContextMenuAction(int menuId, bool hasNotifyWindow);

inline constexpr int kEditCommandMenuId = 62;
inline constexpr int ID_EDIT_CUT_TEXT = 3650;
inline constexpr int ID_EDIT_COPY_TEXT = 3651;
inline constexpr int ID_EDIT_PASTE_TEXT = 3652;
inline constexpr int ID_EDIT_SELECT_ALL_TEXT = 3653;

// Cut, Copy, Paste and Select All (the language module's texts of menu 62 where it has
// them): Cut and Copy gray without a selection, Select All grays in an empty control.
MenuModel EditCommandMenu(bool hasSelection, bool hasText);

// The text from the selection start up to the end (character positions); empty when either
// is negative or the range is empty.
std::string GetSelectedText(const std::string& text, long start, long end);

// The format flags of a rich text run.
inline constexpr int kRichTextBold = 1;
inline constexpr int kRichTextItalic = 2;
inline constexpr int kRichTextUnderline = 4;
inline constexpr int kRichTextLink = 32;

struct RichTextFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool link = false;
  Colour colour = 0;
  bool operator==(const RichTextFormat&) const = default;
};
RichTextFormat RichTextFormatOfFlags(int flags, Colour colour);

// What the comments' rich edit tells its owner after a click.
enum class RichEditNotice {
  kNone = 0,
  kEditComment = 32839,   // a single click on the pencil
  kDeleteComment = 32840, // a single click on the wastebasket
  kTextClicked = 32842    // a single click anywhere else
};

// The clicks of the rich edit. The view tells it the characters under the mouse, double
// clicks and releases; a release is settled once the double-click time has passed without
// another release, so a double click sends nothing and a single click one notice.
class RichEditClicks {
 public:
  // The signs are the program's edit and delete markers (the texts the comment list shows).
  RichEditClicks();
  const std::string& EditSign() const { return editSign_; }
  const std::string& DeleteSign() const { return deleteSign_; }
  // The (at most two) characters under the mouse; true when the hand cursor shows, over a
  // pencil or a wastebasket.
  bool OnMouseOver(const std::string& characters);
  void OnDoubleClick() { doubleClickSeen_ = true; }
  // The release the double-click time ago: its notice; the release that ends a double click
  // sends none.
  RichEditNotice OnReleaseSettled();

 private:
  std::string editSign_;
  std::string deleteSign_;
  bool overEdit_ = false;
  bool overDelete_ = false;
  bool doubleClickSeen_ = false;
};

} // namespace vantrel::ui
