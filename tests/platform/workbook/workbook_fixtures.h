// Hand-written workbook packages for the kit's tests, and the way to run the openpyxl
// oracle (Debian's python3-openpyxl) when it is installed.
#pragma once

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/workbook/zip_parts.h"

namespace vantrel::platform::workbook::testing {

// Sheets, styles and shared strings fall under the general xml default here, not under types of
// their own, so a reader has to find them through the relationships.
inline const char* kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/></Types>)";

// A workbook written the way other programs write them: absolute and relative targets,
// shared strings with rich runs and escapes, inline strings, booleans, errors, a formula
// with its cached value and one never computed (an empty value), no <dimension>, cells without references,
// and a macro part.
inline std::vector<ZipPart> ForeignWorkbookParts() {
  // Tests replace parts by position, so the order counts: 2 is the workbook part and 4 the shared
  // strings. String cells also refer by index: 0 is "Item", 1 the rich "East ", 2 the padded text,
  // 3 the one with escapes. In the data sheet the cell after B2 has no reference and so stands at
  // C2; F4 has a format but no value, and E4 does not exist. The macro part is given its length of
  // 20 because it holds a zero byte, at which a plain C string would end.
  return {
      {"[Content_Types].xml", kContentTypes},
      {"_rels/.rels",
       R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="/xl/workbook.xml"/></Relationships>)"},
      {"xl/workbook.xml",
       R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Notes" sheetId="1" r:id="rId1"/><sheet name="dlkData" sheetId="2" r:id="rId2"/></sheets></workbook>)"},
      {"xl/_rels/workbook.xml.rels",
       R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="./worksheets/../worksheets/data.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>)"},
      {"xl/sharedStrings.xml",
       R"(<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>Item</t></si><si><r><rPr><b/></rPr><t>Ea</t></r><r><t xml:space="preserve">st </t></r><rPh sb="0" eb="1"><t>x</t></rPh></si><si><t xml:space="preserve">  padded  </t></si><si><t>a_x000D_b_x005F_x0041_</t></si></sst>)"},
      {"xl/styles.xml",
       R"(<?xml version="1.0"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><fonts count="2"><font><sz val="11"/><name val="Calibri"/></font><font><b/><sz val="12"/><color rgb="FFFF0000"/><name val="Arial"/></font></fonts><fills count="3"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill><fill><patternFill patternType="solid"><fgColor rgb="FF00FF00"/></patternFill></fill></fills><borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs><cellXfs count="3"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/><xf numFmtId="0" fontId="1" fillId="2" borderId="0" xfId="0" applyFont="1" applyFill="1" quotePrefix="1"/><xf numFmtId="14" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/></cellXfs></styleSheet>)"},
      {"xl/worksheets/sheet1.xml",
       R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>note</t></is></c></row></sheetData></worksheet>)"},
      {"xl/worksheets/data.xml",
       R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
       R"(<row r="2"><c r="B2" t="s" s="1"><v>0</v></c><c t="s"><v>1</v></c><c r="E2" t="inlineStr"><is><r><t>in</t></r><r><rPr><i/></rPr><t>line</t></r></is></c></row>)"
       R"(<row r="3"><c r="B3" t="b"><v>1</v></c><c r="C3" t="e"><v>#N/A</v></c><c r="D3"><f>1+2</f><v>3</v></c><c r="E3" t="str"><f>"a"&amp;"b"</f><v>ab</v></c><c r="F3"><f>2*3</f><v></v></c></row>)"
       R"(<row r="4"><c r="B4" s="2"><v>43831</v></c><c r="C4" t="s"><v>2</v></c><c r="D4" t="s"><v>3</v></c><c r="F4" s="1"/></row>)"
       R"(</sheetData><pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/></worksheet>)"},
      {"xl/vbaProject.bin", std::string("\xD0\xCF\x11\xE0 macro bytes \x00\x01\x02", 20)},
  };
}

// A valid PNG of width x height opaque red pixels.
inline std::string MakePng(unsigned width, unsigned height) {
  // PNG stores its numbers with the high byte first, so the shifts run 24, 16, 8, 0 and a width of
  // 4 becomes 00 00 00 04.
  const auto be32 = [](std::string& out, unsigned long value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
  };
  // A chunk is length, type, data and checksum. The length counts the data alone, while the
  // checksum covers type and data: for the 13-byte IHDR the length says 13 and the CRC runs over
  // 17 bytes.
  const auto chunk = [&](std::string& out, const char* type, const std::string& data) {
    be32(out, data.size());
    std::string body = std::string(type, 4) + data;
    out += body;
    be32(out, crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
  };
  std::string header;
  be32(header, width);
  be32(header, height);
  // The explicit length of 5 keeps the zero bytes, which would end a C string. With width and
  // height this makes the 13 bytes IHDR must have.
  header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB
  std::string raw;
  for (unsigned y = 0; y < height; ++y) {
    // PNG puts a filter byte before each row; 0 means unfiltered.
    raw += '\0';
    for (unsigned x = 0; x < width; ++x) raw += "\xFF\x00\x00";
  }
  // zlib needs room for the worst case before it compresses. The variable then serves both ways:
  // compress reads it as the capacity and overwrites it with the length used, to which the buffer
  // is cut below.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
           static_cast<uLong>(raw.size()));
  packed.resize(size);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  // PNG requires IHDR first and IEND last.
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", "");
  return png;
}

inline std::string ReadFileBytes(const std::filesystem::path& file) {
  // Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string,
  // just as an empty file does.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Debian's interpreter, where python3-openpyxl installs (a user's own python may lack it).
inline const char* kSystemPython = "/usr/bin/python3";

inline bool HaveOpenpyxl() {
  // A missing interpreter makes the shell return a non-zero status, just as a missing module does,
  // so one check covers both. The output is dropped to keep the test log readable.
  const std::string command = std::string(kSystemPython) + " -c 'import openpyxl' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// Runs the Python script with the arguments; returns its exit status.
inline int RunPython(const std::filesystem::path& folder, const std::string& script,
                     const std::string& arguments) {
  const std::filesystem::path file = folder / "oracle.py";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // script before the interpreter opens it.
  std::ofstream(file) << script;
  // The shell splits this line at spaces, so the folder's path must have none; in return, one
  // string can carry several arguments.
  const std::string command = std::string(kSystemPython) + " " + file.string() + " " + arguments;
  // Compare the result with 0: on Linux std::system gives a wait status, in which exit code 1
  // appears as 256.
  return std::system(command.c_str());
}

} // namespace vantrel::platform::workbook::testing
