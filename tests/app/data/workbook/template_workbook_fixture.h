// Template workbooks for the template editing and collaboration workbook tests, written by the workbook kit
// with a picture (a drawing part) and, for xlsm, a macro part added to the package: the sheets the export
// needs (some left out on request), a "Template" sheet whose A1..C3 cells carry seven distinct fills, and
// cells outside the written range that must survive.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/workbook/workbook.h"
#include "platform/workbook/zip_parts.h"
#include "tests/platform/workbook/workbook_fixtures.h"

namespace vantrel::testing {

struct CollabTemplateOptions {
  bool editForecasts = true;
  bool inherited = true;
  bool comments = true;
  bool macros = true;           // an xlsm with a VBA project part
  std::size_t macroPadding = 0; // bytes that do not compress added to the VBA project
};

inline const std::string kMacroBytes = std::string("\xD0\xCF\x11\xE0 vba project \x00\x07", 18);
// The fill colour of Template cell A1 .. C3 by style number 1 .. 7.
inline std::uint32_t StyleColour(int style) { return 0x101010u * static_cast<std::uint32_t>(style); }

inline bool MakeCollabTemplate(const std::filesystem::path& file, const CollabTemplateOptions& options) {
  namespace wb = platform::workbook;
  wb::Workbook book;
  std::vector<std::string> names{"Notes", "Template"};
  if (options.editForecasts) names.push_back("Edit Forecasts");
  names.insert(names.end(), {"VT Forecasts", "Baseline Forecasts"});
  if (options.inherited) names.push_back("Inherited");
  if (options.comments) names.push_back("VT Comments");
  names.insert(names.end(), {"Keydata", "DLKDATA"});
  for (const std::string& name : names)
    if (book.AddSheet(name) == nullptr) return false;
  wb::Worksheet& notes = *book.GetSheet(0);
  notes.WriteText(0, 0, "planner notes");
  book.AddPictureBytes(wb::testing::MakePng(2, 2));
  notes.PlacePicture(2, 2, 0, 10, 10);
  wb::Worksheet& styles = *book.GetSheet(1);
  const int cells[7][2] = {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {2, 1}, {1, 2}, {2, 2}};
  for (int style = 1; style <= 7; ++style) {
    const std::uint32_t rgb = StyleColour(style);
    wb::FormatSpec look;
    look.fill = {1, wb::ColourRef::Rgb(static_cast<std::uint8_t>(rgb >> 16),
                                       static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb))};
    const int format = book.AddFormat(look);
    styles.WriteText(cells[style - 1][0], cells[style - 1][1], "style " + std::to_string(style), format);
  }
  // A cell far outside every grid on the forecast sheet, which the export must keep.
  book.GetSheet(options.editForecasts ? 3 : 2)->WriteText(199, 40, "keep me");
  if (!book.Save(file)) return false;
  if (!options.macros) return true;
  std::vector<wb::ZipPart> parts;
  std::string error;
  if (!wb::ReadZipFile(file, {}, parts, error)) return false;
  std::string macro = kMacroBytes;
  std::uint32_t state = 2463534242u; // xorshift: bytes a deflater cannot shrink
  for (std::size_t i = 0; i < options.macroPadding; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    macro += static_cast<char>(state & 0xFF);
  }
  parts.push_back({"xl/vbaProject.bin", macro});
  return wb::WriteZipFile(file, parts, error);
}

// The parts of a package by name.
inline std::map<std::string, std::string> PackageParts(const std::filesystem::path& file) {
  std::vector<platform::workbook::ZipPart> parts;
  std::string error;
  std::map<std::string, std::string> byName;
  if (!platform::workbook::ReadZipFile(file, {}, parts, error)) return byName;
  for (auto& part : parts) byName[part.name] = std::move(part.bytes);
  return byName;
}

} // namespace vantrel::testing
