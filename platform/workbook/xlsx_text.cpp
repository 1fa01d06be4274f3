/*
 * Converts between plain strings and the forms a sheet's XML holds, in two independent pairs that
 * keep no state between calls. Reading and writing of text share one test for what counts as an
 * escape, so text that merely looks like one is written in a form that decodes back to itself.
 * Cell positions are 0-based in code and 1-based in the reference text.
 */
#include "platform/workbook/xlsx_text.h"

#include <cstdint>

namespace vantrel::platform::workbook {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code unit of an escape starting at `at`, or -1.
int EscapeAt(std::string_view text, std::size_t at) {
  // The length test comes first, so the indexing after it stays in bounds even when `at` is at or
  // past the end.
  if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_') return -1;
  int value = 0;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    const int digit = HexValue(text[i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

// Surrogate code units must be filtered out by the caller, since the three-byte branch would
// encode them as they are. 0xE9 gives the bytes C3 A9.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

void AppendEscape(std::string& out, unsigned value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += "_x";
  for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
  out += '_';
}

} // namespace

std::string DecodeEscapes(std::string_view text) {
  if (text.find("_x") == std::string_view::npos) return std::string(text);
  std::string out;
  // Seven characters of escape shrink to at most three bytes, so the result never outgrows this.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const int unit = EscapeAt(text, i);
    if (unit < 0) {
      out += text[i++];
      continue;
    }
    i += 7;
    if (unit >= 0xD800 && unit < 0xDC00) {
      const int low = EscapeAt(text, i);
      if (low >= 0xDC00 && low < 0xE000) {
        i += 7;
        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = U+1F600.
        AppendUtf8(out, 0x10000u + ((static_cast<std::uint32_t>(unit) - 0xD800u) << 10) +
                            (static_cast<std::uint32_t>(low) - 0xDC00u));
        continue;
      }
      // Only the first escape has been consumed here; whatever follows is decoded on its own in
      // the next round.
      AppendUtf8(out, 0xFFFD); // a lone surrogate has no UTF-8 form
      continue;
    }
    if (unit >= 0xDC00 && unit < 0xE000) {
      AppendUtf8(out, 0xFFFD);
      continue;
    }
    AppendUtf8(out, static_cast<std::uint32_t>(unit));
  }
  return out;
}

void AppendXmlText(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '_':
        // Only the underscore is replaced: _x0041_ becomes _x005F_x0041_, which decodes to an
        // underscore followed by the plain text x0041_.
        if (EscapeAt(text, i) >= 0) {
          out += "_x005F_";
        } else {
          out += c;
        }
        break;
      default:
        // The unsigned value keeps UTF-8 bytes from 0x80 up out of the control range where char is
        // signed.
        if ((byte < 0x20 && c != '\t' && c != '\n') || byte == 0x7F) {
          AppendEscape(out, byte);
        } else {
          out += c;
        }
    }
  }
}

std::string FormatCellReference(int row, int column) {
  std::string letters;
  // Letters have no zero digit, hence the c - 1: column 27 starts as 28, gives B, then 1 gives A,
  // so "AB".
  for (int c = column + 1; c > 0; c = (c - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters + std::to_string(row + 1);
}

bool ParseCellReference(std::string_view reference, int& row, int& column) {
  std::size_t i = 0;
  if (i < reference.size() && reference[i] == '$') ++i;
  long long col = 0;
  const std::size_t lettersStart = i;
  while (i < reference.size() &&
         ((reference[i] >= 'A' && reference[i] <= 'Z') || (reference[i] >= 'a' && reference[i] <= 'z'))) {
    col = col * 26 + ((reference[i] | 0x20) - 'a' + 1);
    // Checking after each letter also keeps a long run from overflowing.
    if (col > kMaxColumns) return false;
    ++i;
  }
  if (i == lettersStart) return false;
  if (i < reference.size() && reference[i] == '$') ++i;
  long long r = 0;
  const std::size_t digitsStart = i;
  while (i < reference.size() && reference[i] >= '0' && reference[i] <= '9') {
    r = r * 10 + (reference[i] - '0');
    if (r > kMaxRows) return false;
    ++i;
  }
  // Rejects "A", "A0" and "A1:B2"; the outputs are set only after this, so a failed call leaves
  // them untouched.
  if (i == digitsStart || i != reference.size() || r < 1) return false;
  row = static_cast<int>(r - 1);
  column = static_cast<int>(col - 1);
  return true;
}

} // namespace vantrel::platform::workbook
