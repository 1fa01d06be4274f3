// The parts of a zip package (an xlsx or xlsm workbook) held in memory.
//
// Reading never trusts the sizes a zip entry claims: every part is inflated into memory
// with a cap on its own uncompressed size and one on the whole package, so a small file
// that inflates to gigabytes (a zip bomb) is refused instead of filling memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::platform::workbook {

// Takes the next piece of a part's bytes; false once the archive can take no more, and the
// part's maker then stops.
using ZipPieceSink = std::function<bool(std::string_view piece)>;

struct ZipPart {
  std::string name; // as stored in the archive ("xl/workbook.xml")
  std::string bytes;
  // Set for a part made as it is written: in place of `bytes`, it hands the part's bytes to
  // the sink piece by piece, so a large part never sits in memory whole. It may be called
  // more than once and must give the same bytes each time; false when it stopped early.
  std::function<bool(const ZipPieceSink&)> writeBytes = {};
};

// The limits of a read; each message of a refusal names the limit that held. The cells and
// shared strings bound the memory of the book (a few dozen bytes each), whatever the
// package's size: a sheet part of a gigabyte inflates from a few megabytes.
struct ZipLimits {
  std::uint64_t maxPartBytes = 1ull << 30;  // uncompressed bytes of one part
  std::uint64_t maxTotalBytes = 4ull << 30; // uncompressed bytes of every part together
  std::uint64_t maxParts = 20000;
  std::uint64_t maxCells = 25'000'000;         // cells of all sheets together
  std::uint64_t maxSharedStrings = 16'777'216; // entries of the shared-string table
  // Characters of one text. Spreadsheet programs show 32,767 characters of a cell, but the
  // program's own workbooks keep longer texts whole (an item comment of 100,000 characters
  // reads back as written); a text of hundreds of megabytes is refused.
  std::uint64_t maxTextCharacters = 1'048'576;
};

// The parts of the archive in the archive's order. False with a reason in `error` when the
// archive cannot be read, a part is encrypted or damaged, or a limit is passed.
bool ReadZipParts(std::string_view archive, const ZipLimits& limits, std::vector<ZipPart>& parts,
                  std::string& error);
bool ReadZipFile(const std::filesystem::path& file, const ZipLimits& limits, std::vector<ZipPart>& parts,
                 std::string& error);

// Writes the parts (deflated) to a temp file beside the target and renames it over the
// target, so the target holds either its old content or the whole new archive. False with
// a reason in `error` when any step fails; no temp file is left behind. A part made in
// pieces gives the same archive bytes as the same bytes held whole.
bool WriteZipFile(const std::filesystem::path& file, const std::vector<ZipPart>& parts, std::string& error);

} // namespace vantrel::platform::workbook
