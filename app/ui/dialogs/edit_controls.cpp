#include "app/ui/dialogs/edit_controls.h"

#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

// The byte offset of the character position; the end of the text past its last character.
std::size_t ByteOfCharacter(const std::string& text, long position) {
  long characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue; // inside a character
    if (characters++ == position) return i;
  }
  return text.size();
}

} // namespace

EditMenuAction EditContextMenuAction(int menuId, bool hasNotifyWindow) {
  if (menuId != 0) return EditMenuAction::kShowMenu;
  return hasNotifyWindow ? EditMenuAction::kForwardToNotifyWindow : EditMenuAction::kNone;
}

MenuModel EditCommandMenu(bool hasSelection, bool hasText) {
  MenuModel menu;
  static constexpr MenuLine kLines[] = {
      {ID_EDIT_CUT_TEXT}, {ID_EDIT_COPY_TEXT}, {ID_EDIT_PASTE_TEXT}, {ID_EDIT_SELECT_ALL_TEXT}};
  AppendMenuLines(menu, kEditCommandMenuId, kLines);
  menu.EnableCommand(ID_EDIT_CUT_TEXT, hasSelection);
  menu.EnableCommand(ID_EDIT_COPY_TEXT, hasSelection);
  menu.EnableCommand(ID_EDIT_SELECT_ALL_TEXT, hasText);
  return menu;
}

std::string GetSelectedText(const std::string& text, long start, long end) {
  if (start < 0 || end < 0 || end <= start) return {};
  const std::size_t from = ByteOfCharacter(text, start);
  return text.substr(from, ByteOfCharacter(text, end) - from);
}

RichTextFormat RichTextFormatOfFlags(int flags, Colour colour) {
  return {(flags & kRichTextBold) != 0, (flags & kRichTextItalic) != 0, (flags & kRichTextUnderline) != 0,
          (flags & kRichTextLink) != 0, colour};
}

RichEditClicks::RichEditClicks()
    : editSign_(platform::GetResourceString(platform::kIdsEditCommentMarker)),
      deleteSign_(platform::GetResourceString(platform::kIdsDeleteCommentMarker)) {}

bool RichEditClicks::OnMouseOver(const std::string& characters) {
  const auto holds = [&characters](const std::string& sign) {
    return !sign.empty() && characters.find(sign) != std::string::npos;
  };
  overEdit_ = holds(editSign_);
  overDelete_ = !overEdit_ && holds(deleteSign_);
  return overEdit_ || overDelete_;
}

RichEditNotice RichEditClicks::OnReleaseSettled() {
  if (doubleClickSeen_) {
    doubleClickSeen_ = false;
    return RichEditNotice::kNone;
  }
  const RichEditNotice notice = overEdit_     ? RichEditNotice::kEditComment
                                : overDelete_ ? RichEditNotice::kDeleteComment
                                              : RichEditNotice::kTextClicked;
  overEdit_ = overDelete_ = false;
  return notice;
}

} // namespace vantrel::ui
