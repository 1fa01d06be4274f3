/*
 * Emits the fixed style part of a BIFF8 workbook's globals and supplies the low-level writers for
 * records and strings. WriteFormatTables fills one reused body buffer from the constant tables,
 * and WriteRecord frames each finished body with its number and length. Fonts and cell formats are
 * identified by their position, so the order of kFonts and kXfs is part of the data: inserting an
 * entry renumbers those behind it. Number formats carry their own index instead, and palette
 * colours count from 8.
 */
#include "app/data/excel/biff_writer_tables.h"

#include "platform/text/utf.h"

namespace vantrel::app::biff {

// Height is in twentieths of a point, so 200 is 10 points; weight 400 is regular and 700 bold.
// Because index 4 is skipped, font 5 in kXfs means kFonts[4] and font 7 means kFonts[6].
const std::array<FontSpec, 7> kFonts = {{
    {200, 400, 0, 0},
    {200, 700, 0, 0},
    {200, 400, 1, 0},
    {200, 700, 1, 0},
    {200, 400, 0, 2}, // red
    {200, 400, 0, 3}, // green
    {200, 400, 0, 4}, // blue
}};

namespace {
constexpr std::uint16_t kStyleXf = 0xFFF5; // style format: parent 0xFFF, locked
constexpr std::uint16_t kCellXf = 0x0001;  // locked cell format, parent style 0
// The fill pattern starts at bit 26, and pattern 1 is solid: 1 << 26 = 0x04000000.
constexpr std::uint32_t kSolid = 0x04000000;
// The bottom border colour starts at bit 7: 64 << 7 = 0x2000, added to the solid fill. The line
// itself comes from borderStyle 0x1000.
constexpr std::uint32_t kSolidBottomBorder = 0x04002000; // solid fill, bottom border colour 64
} // namespace

// The cell formats that SheetCell::GetWorkbookStyle picks. XF 35 (blue text without a fill)
// takes the blue font 7 like its neighbours 36 and 37; the other coloured-text formats use
// their coloured fonts 5 and 6 the same way.
const std::array<XfSpec, 43> kXfs = {{
    {1, kStyleXf, 0, 0, 0, 0, 0},
    {2, kStyleXf, 0, 0, 0, 0, 0},
    {3, kStyleXf, 0, 0, 0, 0, 0},
    {4, kStyleXf, 0, 0, 0, 0, 0},
    {5, kStyleXf, 0, 0, 0, 0, 0},
    {6, kStyleXf, 0, 0, 0, 0, 0},
    {7, kStyleXf, 0, 0, 0, 0, 0},
    {0, kStyleXf, 0, 0, 0, 0, 0},
    {0, kStyleXf, 0, 0, 0, 0, 0},
    {0, kStyleXf, 0, 0, 0, 0, 0},
    {0, kStyleXf, 0, 0, 0, 0, 0},
    {0, kStyleXf, 0, 0, 0, 0, 0},
    {0, kStyleXf, 0, 0, 0, 0, 0},
    {0, kStyleXf, 0, 0, 0, 0, 0},
    {0, kStyleXf, 0, 0, 0, 0, 0},
    {0, kCellXf, 0, 0, 0, 0, 0}, // 15: the default cell format
    {0, kCellXf, 0, 0x4000, 0, kSolid, 0x0009},
    {0, kCellXf, 0, 0x6000, 0, 0, 0x20C0},
    {0, kCellXf, 1, 0x5000, 0, kSolid, 0x0009},
    {0, kCellXf, 1, 0x7000, 0, 0, 0x20C0},
    {0, kCellXf, 1, 0x7000, 0, kSolid, 0x0009},
    {1, kCellXf, 1, 0x7800, 0x1000, kSolidBottomBorder, 0x002B},
    {0, kCellXf, 1, 0x7000, 0x1000, kSolidBottomBorder, 0x002B},
    {1, kCellXf, 1, 0x7000, 0x1000, kSolidBottomBorder, 0x002B},
    {0, kCellXf, 1, 0x5000, 0, kSolid, 0x002D},
    {0, kCellXf, 1, 0x5000, 0, kSolid, 0x002F},
    {1, kCellXf, 1, 0x5000, 0, kSolid, 0x002D},
    {1, kCellXf, 1, 0x5000, 0, kSolid, 0x002F},
    {0, kCellXf, 1, 0x5000, 0, kSolid, 0x0001},
    {5, kCellXf, 1, 0x5000, 0, kSolid, 0x002D},
    {5, kCellXf, 1, 0x5000, 0, kSolid, 0x002F},
    {5, kCellXf, 1, 0x5000, 0, kSolid, 0x0001},
    {6, kCellXf, 1, 0x5000, 0, kSolid, 0x002D},
    {6, kCellXf, 1, 0x5000, 0, kSolid, 0x002F},
    {6, kCellXf, 1, 0x5000, 0, kSolid, 0x0001},
    {7, kCellXf, 1, 0x1000, 0, 0, 0},
    {7, kCellXf, 1, 0x5000, 0, kSolid, 0x002D},
    {7, kCellXf, 1, 0x5000, 0, kSolid, 0x002F},
    {0, kCellXf, 1, 0x5000, 0, kSolid, 0x0032},
    {0, kCellXf, 1, 0x5000, 0, kSolid, 0x002B},
    {0, kCellXf, 1, 0x5000, 0, kSolid, 0x0019},
    {0, kCellXf, 1, 0x5000, 0, kSolid, 0x0022},
    {0, kCellXf, 1, 0x5000, 0, kSolid, 0x0028},
}};

// The standard BIFF8 palette of colour indexes 8 to 63, with the program's own colours at
// 25, 43, 45, 47 and 50 (the fills of its report styles).
const std::array<Rgb, 56> kPalette = {{
    {0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, // 8-11
    {0x00, 0x00, 0xFF}, {0xFF, 0xFF, 0x00}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, // 12-15
    {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x00, 0x00, 0x80}, {0x80, 0x80, 0x00}, // 16-19
    {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0}, {0x80, 0x80, 0x80}, // 20-23
    {0x99, 0x99, 0xFF}, {203, 101, 152},    {0xFF, 0xFF, 0xCC}, {0xCC, 0xFF, 0xFF}, // 24-27
    {0x66, 0x00, 0x66}, {0xFF, 0x80, 0x80}, {0x00, 0x66, 0xCC}, {0xCC, 0xCC, 0xFF}, // 28-31
    {0x00, 0x00, 0x80}, {0xFF, 0x00, 0xFF}, {0xFF, 0xFF, 0x00}, {0x00, 0xFF, 0xFF}, // 32-35
    {0x80, 0x00, 0x80}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x80}, {0x00, 0x00, 0xFF}, // 36-39
    {0x00, 0xCC, 0xFF}, {0xCC, 0xFF, 0xFF}, {0xCC, 0xFF, 0xCC}, {198, 207, 254},    // 40-43
    {0x99, 0xCC, 0xFF}, {247, 246, 252},    {0xCC, 0x99, 0xFF}, {224, 224, 224},    // 44-47
    {0x33, 0x66, 0xFF}, {0x33, 0xCC, 0xCC}, {60, 210, 60},      {0xFF, 0xCC, 0x00}, // 48-51
    {0xFF, 0x99, 0x00}, {0xFF, 0x66, 0x00}, {0x66, 0x66, 0x99}, {0x96, 0x96, 0x96}, // 52-55
    {0x00, 0x33, 0x66}, {0x33, 0x99, 0x66}, {0x00, 0x33, 0x00}, {0x33, 0x33, 0x00}, // 56-59
    {0x99, 0x33, 0x00}, {0x99, 0x33, 0x66}, {0x33, 0x33, 0x99}, {0x33, 0x33, 0x33}, // 60-63
}};

// Sections are separated by semicolons: positive, then negative, and for index 42 also zero and
// text. With index 5, -1234 shows as ($1,234); index 6 shows the same in red.
const std::array<FormatSpec, 5> kFormats = {{
    {5, u"\"$\"#,##0_);\\(\"$\"#,##0\\)"},
    {6, u"\"$\"#,##0_);[Red]\\(\"$\"#,##0\\)"},
    {7, u"\"$\"#,##0.00_);\\(\"$\"#,##0.00\\)"},
    {8, u"\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)"},
    {42, u"_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)"},
}};

// The length field has 16 bits and nothing is split into CONTINUE records here, so the caller must
// keep the body within BIFF8's limit of 8224 bytes. The palette body, for example, takes 2 + 56 *
// 4 = 226 bytes.
void WriteRecord(ByteBuffer& out, std::uint16_t number, const ByteBuffer& body) {
  out.U16(number);
  out.U16(static_cast<std::uint16_t>(body.size()));
  out.Bytes(body.bytes());
}

namespace {
void WriteUtf16Units(ByteBuffer& out, std::u16string_view text) {
  out.U8(1);
  for (const char16_t unit : text) out.U16(static_cast<std::uint16_t>(unit));
}
} // namespace

// The count is in UTF-16 code units, not bytes or characters: a surrogate pair counts as 2.
void WriteUnicodeString(ByteBuffer& out, std::u16string_view text) {
  out.U16(static_cast<std::uint16_t>(text.size()));
  WriteUtf16Units(out, text);
}

// The count is a single byte, so the text may have at most 255 units. "Arial" gives count 5, flag
// 1 and ten text bytes, 12 in all.
void WriteShortUnicodeString(ByteBuffer& out, std::u16string_view text) {
  out.U8(static_cast<std::uint8_t>(text.size()));
  WriteUtf16Units(out, text);
}

std::u16string ToUtf16Capped(std::string_view text, size_t maxUnits) {
  std::u16string units = platform::Utf8ToUtf16Lenient(text);
  if (units.size() > maxUnits) {
    // With maxUnits 31 and a pair in units 30 and 31, units[30] is a high half, so 30 units are
    // kept. The test for cut > 0 keeps a limit of 0 from indexing before the start.
    size_t cut = maxUnits;
    // Never leave the high half of a surrogate pair at the end.
    if (cut > 0 && units[cut - 1] >= 0xD800 && units[cut - 1] <= 0xDBFF) --cut;
    units.resize(cut);
  }
  return units;
}

void WriteFormatTables(ByteBuffer& out) {
  ByteBuffer body;
  for (const FontSpec& font : kFonts) {
    // The buffer is shared by all the records below, so it must be emptied before each one or the
    // previous body would be written again in front.
    body.clear();
    body.U16(font.height);
    body.U16(0);
    body.U16(font.colour);
    body.U16(font.weight);
    body.U16(0);
    body.U8(font.underline);
    body.Zeros(3); // family, character set, reserved
    WriteShortUnicodeString(body, u"Arial");
    WriteRecord(out, kFontRecord, body);
  }
  for (const FormatSpec& format : kFormats) {
    body.clear();
    body.U16(format.index);
    WriteUnicodeString(body, format.code);
    WriteRecord(out, kFormatRecord, body);
  }
  for (const XfSpec& xf : kXfs) {
    body.clear();
    body.U16(xf.font);
    body.U16(0); // number format: General
    body.U16(xf.type);
    body.U16(xf.alignment);
    body.U16(xf.attributes);
    body.U16(xf.borderStyle);
    body.U16(0);
    body.U32(xf.borderAndFill);
    // The fill's foreground colour is in the low seven bits, as a palette index: 0x002D is 45,
    // which is kPalette[45 - 8], the colour 247, 246, 252.
    body.U16(xf.patternColours);
    WriteRecord(out, kXfRecord, body);
  }
  body.clear();
  body.U16(0x8000); // built-in style on XF 0
  body.U8(0);       // Normal
  body.U8(0xFF);
  WriteRecord(out, kStyleRecord, body);
  body.clear();
  body.U16(static_cast<std::uint16_t>(kPalette.size()));
  for (const Rgb& colour : kPalette) {
    body.U8(colour.red);
    body.U8(colour.green);
    body.U8(colour.blue);
    body.U8(0);
  }
  WriteRecord(out, kPaletteRecord, body);
}

} // namespace vantrel::app::biff
