/*
 * Converts between UTF-8, UTF-16 and code points, one code point at a time: the DecodeOne
 * overloads read, AppendUtf8 and AppendUtf16 write. The conversions differ in what they do when
 * DecodeOne gives nullopt: the strict ones give up, the lenient ones put U+FFFD, and the lossless
 * ones carry the value of the bad byte or unit over. DecodeOne moves the position on by at least
 * one even when it fails, so the loops end on any input.
 */
#include "platform/text/utf.h"

namespace vantrel::platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Decodes one code point at `pos`; advances `pos` past it. Returns nullopt for an ill-formed
// sequence, with `pos` advanced past its first byte.
std::optional<char32_t> DecodeOne(std::string_view text, size_t& pos) {
  // The caller must ensure pos < text.size(); the loops here test it before each call.
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t value = 0;
  // The smallest value that needs this many bytes, which rejects overlong forms: E0 80 AF yields
  // 0x2F, below 0x800.
  char32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, value = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, value = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, value = lead & 0x07, minimum = 0x10000;
  } else {
    // Continuation bytes cannot lead, C0 and C1 could begin only overlong forms, and F5 and above
    // only values past 0x10FFFF.
    return std::nullopt;
  }
  // pos takes this value only on success. In E2 82 41 the failure at 41 leaves pos after E2, so 82
  // fails on its own next and 41 is still read as 'A'.
  size_t next = pos;
  for (int i = 0; i < extra; ++i, ++next) {
    if (next >= text.size()) return std::nullopt;
    const auto byte = static_cast<unsigned char>(text[next]);
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    // E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = (value << 6) | (byte & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || IsSurrogate(value)) return std::nullopt;
  pos = next;
  return value;
}

// Decodes one code point of UTF-16 at `pos`; nullopt for an unpaired surrogate.
std::optional<char32_t> DecodeOne(std::u16string_view text, size_t& pos) {
  const char16_t unit = text[pos++];
  if (!IsSurrogate(unit)) return unit;
  // A low surrogate that comes first, or a high one at the end, has no partner. If the next unit
  // is no low surrogate, pos stays on it, so it is decoded by itself in the next call.
  if (unit >= 0xDC00 || pos >= text.size()) return std::nullopt;
  const char16_t low = text[pos];
  if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
  ++pos;
  // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
  return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
}

// Expects a code point up to 0x10FFFF that is no surrogate, as DecodeOne returns; nothing is
// checked here. 0x1F600 less 0x10000 is 0xF600, which splits into D83D and DE00.
void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

} // namespace

void AppendUtf8(std::string& out, char32_t c) {
  // Keeps the appended bytes well formed whatever the caller passes, so Utf16ToUtf8Lossless has to
  // write surrogates itself.
  if (c > 0x10FFFF || IsSurrogate(c)) c = kReplacement;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // Enough for the whole result: no UTF-8 sequence gives more UTF-16 units than it has bytes (four
  // bytes give two units).
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const auto c = DecodeOne(text, pos);
    if (!c) return std::nullopt;
    AppendUtf16(out, *c);
  }
  return out;
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  // Only a starting size, since one unit can become three bytes.
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const auto c = DecodeOne(text, pos);
    if (!c) return std::nullopt;
    AppendUtf8(out, *c);
  }
  return out;
}

std::u16string Utf8ToUtf16Lenient(std::string_view text) {
  std::u16string out;
  // Plain ASCII, by far the most common text here (names, keys, model texts), is one unit
  // per byte: widened in one pass, and only text with other characters is decoded.
  if (IsAscii(text)) {
    out.resize(text.size());
    WidenAscii(text, out.data());
    return out;
  }
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) AppendUtf16(out, DecodeOne(text, pos).value_or(kReplacement));
  return out;
}

bool IsAscii(std::string_view text) {
  // The top bit stays set once a byte has it, so one test after the loop covers the whole text.
  // Empty text counts as ASCII.
  unsigned char any = 0;
  for (const char c : text) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}

// `out` must have room for text.size() units; no terminator is written. The cast through unsigned
// char prevents sign extension where char is signed: E9 would become FFE9.
void WidenAscii(std::string_view text, char16_t* out) {
  for (const char c : text) *out++ = static_cast<char16_t>(static_cast<unsigned char>(c));
}

std::string Utf16ToUtf8Lenient(std::u16string_view text) {
  std::string out;
  // Text read back from the database is nearly always ASCII: one byte per unit, narrowed in
  // one pass; only text with other units is decoded.
  char16_t any = 0;
  for (const char16_t unit : text) any |= unit;
  if (any < 0x80) {
    out.resize(text.size());
    char* next = out.data();
    for (const char16_t unit : text) *next++ = static_cast<char>(unit);
    return out;
  }
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) AppendUtf8(out, DecodeOne(text, pos).value_or(kReplacement));
  return out;
}

std::string Utf16ToUtf8Lossless(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = pos;
    if (auto c = DecodeOne(text, pos)) {
      AppendUtf8(out, *c);
      continue;
    }
    const char16_t unit = text[start];
    // Utf8ToUtf16Lossless writes these units for bytes it cannot decode, so they turn back into
    // the single byte: DCE9 gives E9.
    if (unit >= 0xDC80 && unit <= 0xDCFF) {
      out.push_back(static_cast<char>(unit - 0xDC00));
    } else {
      // Other unpaired surrogates take the three-byte form that AppendUtf8 would replace: D800
      // becomes ED A0 80.
      out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
      out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
  }
  return out;
}

std::u16string Utf8ToUtf16Lossless(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = pos;
    if (auto c = DecodeOne(text, pos)) {
      AppendUtf16(out, *c);
      continue;
    }
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // The three-byte form of a surrogate: ED followed by A0..BF and a continuation byte.
    if (byte(start) == 0xED && start + 2 < text.size() && byte(start + 1) >= 0xA0 &&
        byte(start + 1) <= 0xBF && (byte(start + 2) & 0xC0) == 0x80) {
      // The lead byte ED supplies the D000; ED A0 80 gives D000 | 0x800 | 0 = D800.
      out.push_back(
          static_cast<char16_t>(0xD000 | ((byte(start + 1) & 0x3F) << 6) | (byte(start + 2) & 0x3F)));
      pos = start + 3;
    } else {
      // DecodeOne fails only on a lead byte of 0x80 or more, so the unit lies in DC80..DCFF. Just
      // this one byte is consumed; those after it are decoded afresh.
      out.push_back(static_cast<char16_t>(0xDC00 + byte(start)));
      pos = start + 1;
    }
  }
  return out;
}

std::u32string Utf8ToCodePoints(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) out.push_back(DecodeOne(text, pos).value_or(kReplacement));
  return out;
}

std::string CodePointsToUtf8(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (const char32_t c : codePoints) AppendUtf8(out, c);
  return out;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    if (!DecodeOne(text, pos)) return false;
  }
  return true;
}

// Equals Utf8ToCodePoints(text).size(): each failed decode counts as one there too.
size_t CountCodePoints(std::string_view text) {
  size_t count = 0;
  for (size_t pos = 0; pos < text.size(); ++count) DecodeOne(text, pos);
  return count;
}

// Turns an index into Utf8ToCodePoints(text) into a byte offset, which FindNoCase relies on. For
// "aéb" a count of 2 gives 3; a count past the end gives text.size().
size_t Utf8PrefixBytes(std::string_view text, size_t count) {
  size_t pos = 0;
  for (size_t n = 0; n < count && pos < text.size(); ++n) DecodeOne(text, pos);
  return pos;
}

} // namespace vantrel::platform
