// Text in Windows code pages (old text files, workbooks and exports that name a code page
// number) converted to and from UTF-8 through iconv.
//
// The conversions never fail on content: as the code-page functions of the original system
// did, a byte sequence that the code page cannot decode becomes U+FFFD, and a character
// that the code page cannot hold becomes '?'. They fail only for a code page that this
// system does not know.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel::platform {

inline constexpr unsigned kCodePageUtf8 = 65001;
inline constexpr unsigned kCodePageWestern = 1252;

// The iconv name of a Windows code page number; nullopt when there is none.
std::optional<std::string> IconvNameOfCodePage(unsigned codePage);

// Bytes in the code page -> UTF-8 text. nullopt only for an unknown code page.
std::optional<std::string> DecodeCodePage(std::string_view bytes, unsigned codePage);

// UTF-8 text -> bytes in the code page. nullopt only for an unknown code page.
std::optional<std::string> EncodeCodePage(std::string_view text, unsigned codePage);

} // namespace vantrel::platform
