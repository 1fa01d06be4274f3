// Conversions between UTF-8 (the form of all text inside the program) and UTF-16 (the form
// of some files and of algorithms that work on UTF-16 code units).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel::platform {

// Strict conversions: nullopt when the input is not well formed (a stray continuation byte,
// an overlong form, an encoded surrogate, an unpaired surrogate).
std::optional<std::u16string> Utf8ToUtf16(std::string_view text);
std::optional<std::string> Utf16ToUtf8(std::u16string_view text);

// Lenient conversions: every ill-formed sequence becomes U+FFFD, so nothing is refused.
std::u16string Utf8ToUtf16Lenient(std::string_view text);
// Whether every byte of the text is ASCII (below 0x80), so that its UTF-16 form has one unit
// per byte.
bool IsAscii(std::string_view text);
// Writes the UTF-16 units of ASCII text (IsAscii) to `out`, which has room for text.size().
void WidenAscii(std::string_view text, char16_t* out);
std::string Utf16ToUtf8Lenient(std::u16string_view text);

// Lossless conversions for files that must be written back exactly as they were read. An
// unpaired surrogate becomes its three-byte form (ED A0..BF xx, which is not UTF-8), except
// that DC80..DCFF stand for single bytes 80..FF that are not UTF-8; the other direction
// maps these forms back. So UTF-16 text read and written again keeps every code unit, and a
// byte string that is not UTF-8 (a file name) survives a trip through UTF-16. Well-formed
// text converts as with the strict functions.
std::string Utf16ToUtf8Lossless(std::u16string_view text);
std::u16string Utf8ToUtf16Lossless(std::string_view text);

// Code points <-> UTF-8. Decoding is lenient (U+FFFD for ill-formed input).
std::u32string Utf8ToCodePoints(std::string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);
std::string CodePointsToUtf8(std::u32string_view codePoints);

bool IsValidUtf8(std::string_view text);

// The number of code points of well-formed UTF-8 text (each ill-formed byte counts as one).
size_t CountCodePoints(std::string_view text);

// The byte length of the first `count` code points of the text (the whole text when it has
// fewer), so text can be cut without splitting a character.
size_t Utf8PrefixBytes(std::string_view text, size_t count);

} // namespace vantrel::platform
