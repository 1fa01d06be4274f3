// BiffSharedStrings: the shared-string table (SST) of a BIFF8 workbook, which LABELSST cells
// point into by index.
//
// The SST record is usually continued in CONTINUE records. A continuation that falls inside
// a string's characters starts with a flag byte giving the width of the characters that
// follow (0: 8-bit, 1: 16-bit), and the width may change there; a continuation that falls
// anywhere else (a string's header, its formatting runs or extension data, or the start of
// the next string) carries no flag. The parser therefore follows string boundaries and
// expects the flag only where characters go on, so a continuation that starts with a
// one-character string (whose count's low byte is 1) is not taken for a flag.
//
// Nothing in the data is trusted: counts and lengths that run past the data end the parse.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vantrel::app {

class BiffSharedStrings {
 public:
  // Parses the SST body joined with its continuations; `continuationStarts` holds the
  // positions in `data` where each CONTINUE body begins, ascending. Returns true when the
  // strings used up the data exactly; the strings read before a fault are kept either way.
  bool Parse(std::span<const std::uint8_t> data, const std::vector<std::uint32_t>& continuationStarts);

  const std::vector<std::string>& Strings() const { return strings_; }
  // The string at the index, or empty when the index lies outside the table.
  const std::string& At(std::uint32_t index) const;
  bool AnyWide() const { return anyWide_; }

 private:
  std::vector<std::string> strings_;
  bool anyWide_ = false;
};

// Decoding of BIFF character data into UTF-8: 16-bit characters are UTF-16LE; 8-bit
// characters of BIFF8 are the low bytes of UTF-16 (Latin-1), those of older versions bytes
// in the workbook's code page.
std::string DecodeLatin1(std::span<const std::uint8_t> bytes);
std::string DecodeUtf16Le(std::span<const std::uint8_t> bytes);
std::string DecodeCodePageBytes(std::span<const std::uint8_t> bytes, unsigned codePage);

} // namespace vantrel::app
