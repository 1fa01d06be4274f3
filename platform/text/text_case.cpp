#include "platform/text/text_case.h"

#include <algorithm>

#include "platform/text/utf.h"

namespace vantrel::platform {
namespace {

// Latin Extended-A pairs an upper-case letter with the lower-case letter after it; in these
// two ranges the upper-case letter sits at the odd code point instead of the even one.
bool IsOddUpperRange(char32_t c) { return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E); }

char32_t LatinExtendedAUpper(char32_t c) {
  if (c == 0x131 || c == 0x138 || c == 0x149) return c; // dotless i, kra, n preceded by apostrophe
  if (c == 0x17F) return 'S';                           // long s
  if (IsOddUpperRange(c)) return (c % 2 == 0) ? c - 1 : c;
  if (c >= 0x100 && c <= 0x177) return (c % 2 == 1) ? c - 1 : c;
  return c;
}

} // namespace

char32_t ToUpperCodePoint(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 0x20 : c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) return LatinExtendedAUpper(c);
  if (c == 0x3C2) return 0x3A3; // final sigma
  if (c >= 0x3B1 && c <= 0x3CB) return c - 0x20;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  if (c >= 0x460 && c <= 0x481) return (c % 2 == 1) ? c - 1 : c;
  if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;
  return c;
}

char32_t ToLowerCodePoint(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x178) return 0xFF;
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    if (IsOddUpperRange(c)) return (c % 2 == 1) ? c + 1 : c;
    if (c <= 0x177) return (c % 2 == 0) ? c + 1 : c;
    return c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0x460 && c <= 0x481) return (c % 2 == 0) ? c + 1 : c;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;
  return c;
}

std::string ToLowerText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : Utf8ToCodePoints(text)) AppendUtf8(out, ToLowerCodePoint(c));
  return out;
}

std::string ToUpperText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : Utf8ToCodePoints(text)) AppendUtf8(out, ToUpperCodePoint(c));
  return out;
}

namespace {

// The comparison of decoded texts, for text that is not plain ASCII.
int CompareDecodedNoCase(std::string_view a, std::string_view b) {
  const std::u32string ua = Utf8ToCodePoints(a);
  const std::u32string ub = Utf8ToCodePoints(b);
  const size_t n = std::min(ua.size(), ub.size());
  for (size_t i = 0; i < n; ++i) {
    const char32_t ca = ToUpperCodePoint(ua[i]);
    const char32_t cb = ToUpperCodePoint(ub[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (ua.size() == ub.size()) return 0;
  return ua.size() < ub.size() ? -1 : 1;
}

} // namespace

// Names and keys are nearly always ASCII: an ASCII byte is a whole code point and folds to
// ASCII, so the texts are compared byte by byte, without decoding or allocating, up to the
// first byte that is not ASCII. That byte starts a code point in both texts, so the decoded
// comparison of what follows gives the answer the whole texts' would.
int CompareNoCase(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if ((ca | cb) >= 0x80) return CompareDecodedNoCase(a.substr(i), b.substr(i));
    const char32_t ua = ToUpperCodePoint(ca);
    const char32_t ub = ToUpperCodePoint(cb);
    if (ua != ub) return ua < ub ? -1 : 1;
  }
  // One text is the other's start: the longer one has at least one more code point.
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) { return CompareNoCase(a, b) == 0; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return ToUpperText(text).starts_with(ToUpperText(prefix));
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return ToUpperText(text).ends_with(ToUpperText(suffix));
}

size_t FindNoCase(std::string_view text, std::string_view sought, size_t start) {
  if (start > text.size()) return std::string_view::npos;
  // Upper-casing keeps every code point's UTF-8 length within the mapped blocks but for
  // a few Latin letters (long s, y with diaeresis), so positions are mapped back through
  // code-point offsets rather than bytes.
  const std::u32string hay = Utf8ToCodePoints(text.substr(start));
  std::u32string needle = Utf8ToCodePoints(sought);
  std::u32string upperHay;
  upperHay.reserve(hay.size());
  for (const char32_t c : hay) upperHay.push_back(ToUpperCodePoint(c));
  for (char32_t& c : needle) c = ToUpperCodePoint(c);
  const size_t found = upperHay.find(needle);
  if (found == std::u32string::npos) return std::string_view::npos;
  return start + Utf8PrefixBytes(text.substr(start), found);
}

} // namespace vantrel::platform
