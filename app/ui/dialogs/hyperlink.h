// What the hyperlink control does without a toolkit: its colours, the escaping of mail
// texts, the "mailto:" address of a mail and the texts of a link that did not open.
#pragma once

#include <string>
#include <string_view>

#include "app/core/settings/colour.h"

namespace vantrel::ui {

inline constexpr Colour kLinkColour = MakeColour(0, 0, 238);
inline constexpr Colour kVisitedLinkColour = MakeColour(85, 26, 139);
inline constexpr Colour kHoverLinkColour = MakeColour(255, 0, 0);
// The underline modes: only while the mouse is over the link, never, always.
enum class LinkUnderline { kHover = -1, kNever = 0, kAlways = 1 };

// The result of an opener above this value means the address opened.
inline constexpr int kLinkOpened = 32;
inline constexpr bool IsLinkOpened(int result) { return result > kLinkOpened; }
// What the desktop's openers answer when they fail: no opener program found, the program
// could not be started.
inline constexpr int kLinkOpenerMissing = 31;
inline constexpr int kLinkOpenerFailed = 0;

// Replaces, in this order, every blank by "%20", "," by "%2C", "?" by "%3F", "." by "%2E",
// "!" by "%21", ":" by "%3A", ";" by "%3B" and line feed by "%0A"; returns how many it
// replaced. A "%" already in the text and carriage returns stay.
int EscapeMailText(std::string& text);
// "mailto:" + address + "?subject=" + escaped subject, and "&body=" + escaped body when the
// body is not empty.
std::string MailToUrl(std::string_view address, std::string subject, std::string body);
// "Unable to open hyperlink:\n\n" and the text of the opener's result code.
std::string HyperlinkErrorText(int resultCode);

} // namespace vantrel::ui
