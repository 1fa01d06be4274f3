// Feeds arbitrary bytes to the workbook kit's xlsx reader and reads every cell of what it
// accepts. Small caps keep a hostile archive from using the fuzzer's memory.
// An input whose first byte is odd is no archive but the kit's XML parts themselves,
// separated by NUL bytes, so the fuzzer reaches the XML readers without having to get
// zip checksums right.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/workbook/workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace wb = vantrel::platform::workbook;
  wb::ZipLimits limits;
  limits.maxPartBytes = 8u << 20;
  limits.maxTotalBytes = 32u << 20;
  limits.maxParts = 256;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  wb::LoadResult loaded;
  if (!input.empty() && (input[0] & 1) != 0) {
    static const char* const kNames[] = {"xl/workbook.xml",          "xl/_rels/workbook.xml.rels",
                                         "xl/sharedStrings.xml",     "xl/styles.xml",
                                         "xl/worksheets/sheet1.xml", "_rels/.rels"};
    std::vector<wb::ZipPart> parts;
    std::size_t start = 1;
    for (const char* name : kNames) {
      if (start > input.size()) break;
      const std::size_t end = std::min(input.find('\0', start), input.size());
      parts.push_back({name, std::string(input.substr(start, end - start))});
      start = end + 1;
    }
    loaded = wb::Workbook::LoadFromParts(std::move(parts));
  } else {
    loaded = wb::Workbook::LoadFromMemory(input, limits);
  }
  if (!loaded.book) return 0;
  for (int i = 0; i < loaded.book->SheetCount(); ++i) {
    const wb::Worksheet& sheet = *loaded.book->GetSheet(i);
    if (sheet.FirstRow() < 0) continue;
    std::size_t cells = 0;
    for (int row = sheet.FirstRow(); row <= sheet.LastRow() && cells < 100000; ++row) {
      for (int column = sheet.FirstColumn(); column <= sheet.LastColumn() && cells < 100000;
           ++column, ++cells) {
        (void)sheet.ReadText(row, column);
        (void)sheet.ReadNumber(row, column);
        const int format = sheet.GetCellFormat(row, column);
        if (format >= 0) (void)loaded.book->Font(loaded.book->Format(format).font);
      }
    }
  }
  return 0;
}
