// The fixed format tables of the BIFF8 writer: fonts, number formats, cell formats (XF) and
// the palette, and the writers of BIFF8 strings.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/data/excel/biff_records.h"

namespace vantrel::app::biff {

// Record numbers of the globals the writer emits.
inline constexpr std::uint16_t kFontRecord = 0x0031;
inline constexpr std::uint16_t kFormatRecord = 0x041E;
inline constexpr std::uint16_t kXfRecord = 0x00E0;
inline constexpr std::uint16_t kStyleRecord = 0x0293;
inline constexpr std::uint16_t kPaletteRecord = 0x0092;
inline constexpr std::uint16_t kExtSstRecord = 0x00FF;

struct FontSpec {
  std::uint16_t height;
  std::uint16_t weight;
  std::uint8_t underline;
  std::uint16_t colour;
};

struct XfSpec {
  std::uint16_t font;
  std::uint16_t type;
  std::uint16_t alignment;
  std::uint16_t attributes;
  std::uint16_t borderStyle;
  std::uint32_t borderAndFill;
  std::uint16_t patternColours;
};

struct Rgb {
  std::uint8_t red, green, blue;
};

// Fonts in record order; their BIFF indexes are 0, 1, 2, 3, 5, 6, 7 (index 4 does not exist).
extern const std::array<FontSpec, 7> kFonts;
extern const std::array<XfSpec, 43> kXfs;
// Colours of the palette indexes 8 to 63.
extern const std::array<Rgb, 56> kPalette;
struct FormatSpec {
  std::uint16_t index;
  std::u16string_view code;
};
extern const std::array<FormatSpec, 5> kFormats;

// One record: number, body length, body.
void WriteRecord(ByteBuffer& out, std::uint16_t number, const ByteBuffer& body);
// The BIFF8 Unicode string with a 16-bit (or, short form, 8-bit) count and the flag byte 1
// (16-bit characters).
void WriteUnicodeString(ByteBuffer& out, std::u16string_view text);
void WriteShortUnicodeString(ByteBuffer& out, std::u16string_view text);
// The UTF-16 form of the text, cut to at most `maxUnits` code units without splitting a
// surrogate pair.
std::u16string ToUtf16Capped(std::string_view text, size_t maxUnits);

// The globals' font, format, XF, STYLE and PALETTE records.
void WriteFormatTables(ByteBuffer& out);

} // namespace vantrel::app::biff
