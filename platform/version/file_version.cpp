/*
 * Finds the version note of an ELF file by reading its bytes directly. ReadFileVersion checks the
 * identification bytes and sets the reader's width and byte order, on which the later integer
 * reads depend. NoteRegions then lists the places that may hold notes, and FindVersionNote walks
 * through each region until a note matches by type, owner and size. A region that cannot be read
 * or is malformed yields nothing, and the search goes on with the next.
 */
#include "platform/version/file_version.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <span>
#include <string_view>
#include <vector>

namespace vantrel::platform {
namespace {

constexpr std::string_view kNoteOwner = "Vantrel";
constexpr uint32_t kNoteType = 1;
constexpr uint64_t kMaxNotesSize = 1 << 20; // notes are tiny; a larger one is not ours

// Reads integers of the file's width and byte order at offsets that are checked against
// the bytes present. The file comes from outside (an update payload), so every offset and
// size taken from it is checked before use.
class ElfReader {
 public:
  explicit ElfReader(std::ifstream& file) : file_(file) {
    file_.seekg(0, std::ios::end);
    size_ = static_cast<uint64_t>(file_.tellg());
  }

  bool Read(uint64_t offset, std::span<uint8_t> out) {
    // Written as a subtraction because offset + out.size() could wrap around. A request past the
    // end is refused before the stream is touched, so it leaves no failure state that would spoil
    // later reads.
    if (offset > size_ || out.size() > size_ - offset) return false;
    file_.seekg(static_cast<std::streamoff>(offset));
    file_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file_);
  }

  bool little_endian = true;
  bool is64 = true;

  // Takes the most significant byte first in either byte order: the little-endian bytes 34 12 with
  // width 2 are read from index 1 down and give 0x1234.
  uint64_t Unsigned(const uint8_t* bytes, int width) const {
    uint64_t value = 0;
    for (int i = 0; i < width; ++i) {
      int index = little_endian ? width - 1 - i : i;
      value = (value << 8) | bytes[index];
    }
    return value;
  }

 private:
  std::ifstream& file_;
  uint64_t size_ = 0;
};

// One region of the file that holds notes (a SHT_NOTE section or a PT_NOTE segment).
struct NoteRegion {
  uint64_t offset = 0;
  uint64_t size = 0;
  uint64_t align = 4;
};

// align must not be 0. With align 4, a value of 5 becomes 8, and 8 stays 8.
uint64_t AlignUp(uint64_t value, uint64_t align) { return (value + align - 1) / align * align; }

std::optional<FileVersion> FindVersionNote(const ElfReader& reader, std::span<const uint8_t> notes,
                                           uint64_t align) {
  uint64_t position = 0;
  // position never exceeds notes.size(), because next is checked before it is taken over, so the
  // subtraction cannot wrap.
  while (notes.size() - position >= 12) {
    const uint8_t* header = notes.data() + position;
    uint64_t nameSize = reader.Unsigned(header, 4);
    uint64_t descSize = reader.Unsigned(header + 4, 4);
    uint64_t type = reader.Unsigned(header + 8, 4);
    uint64_t nameStart = position + 12;
    uint64_t descStart = nameStart + AlignUp(nameSize, align);
    uint64_t next = descStart + AlignUp(descSize, align);
    // The sizes are 32-bit values held in 64 bits, so the sums above cannot overflow. A note that
    // runs past the end gives up the whole region, as the place of the following note is then
    // unknown.
    if (nameSize > notes.size() || descSize > notes.size() || next > notes.size()) return std::nullopt;
    std::string_view name(reinterpret_cast<const char*>(notes.data() + nameStart), nameSize);
    // The stored name may count its terminating zero, which kNoteOwner does not have.
    if (!name.empty() && name.back() == '\0') name.remove_suffix(1);
    if (type == kNoteType && name == kNoteOwner && descSize == 8) {
      FileVersion version;
      for (int i = 0; i < 4; ++i) {
        version.parts[i] = static_cast<uint16_t>(reader.Unsigned(notes.data() + descStart + 2 * i, 2));
      }
      return version;
    }
    position = next;
  }
  return std::nullopt;
}

// The regions of the file that may hold notes: the note sections, or, in a file without
// section headers, the note segments.
std::vector<NoteRegion> NoteRegions(ElfReader& reader, std::span<const uint8_t> header) {
  const int word = reader.is64 ? 8 : 4;
  auto field = [&](size_t offset64, size_t offset32, int width) {
    return reader.Unsigned(header.data() + (reader.is64 ? offset64 : offset32), width);
  };
  std::vector<NoteRegion> regions;
  uint64_t sectionTable = field(0x28, 0x20, word);
  uint64_t sectionEntry = field(0x3A, 0x2E, 2);
  uint64_t sectionCount = field(0x3C, 0x30, 2);
  uint64_t minimumSection = reader.is64 ? 0x40 : 0x28;
  // The minimum keeps the field reads below inside the entry buffer. The table is stepped by the
  // entry size the file states, so longer entries work too.
  if (sectionTable != 0 && sectionEntry >= minimumSection) {
    std::vector<uint8_t> entry(sectionEntry);
    for (uint64_t i = 0; i < sectionCount; ++i) {
      if (!reader.Read(sectionTable + i * sectionEntry, entry)) break;
      if (reader.Unsigned(entry.data() + 4, 4) != SHT_NOTE) continue;
      NoteRegion region;
      region.offset = reader.Unsigned(entry.data() + (reader.is64 ? 0x18 : 0x10), word);
      region.size = reader.Unsigned(entry.data() + (reader.is64 ? 0x20 : 0x14), word);
      region.align = reader.Unsigned(entry.data() + (reader.is64 ? 0x30 : 0x20), word);
      regions.push_back(region);
    }
    // The segments are also tried when a section table exists but lists no note section.
    if (!regions.empty()) return regions;
  }
  uint64_t programTable = field(0x20, 0x1C, word);
  uint64_t programEntry = field(0x36, 0x2A, 2);
  uint64_t programCount = field(0x38, 0x2C, 2);
  uint64_t minimumProgram = reader.is64 ? 0x38 : 0x20;
  if (programTable == 0 || programEntry < minimumProgram) return regions;
  std::vector<uint8_t> entry(programEntry);
  for (uint64_t i = 0; i < programCount; ++i) {
    if (!reader.Read(programTable + i * programEntry, entry)) break;
    if (reader.Unsigned(entry.data(), 4) != PT_NOTE) continue;
    NoteRegion region;
    region.offset = reader.Unsigned(entry.data() + (reader.is64 ? 0x08 : 0x04), word);
    region.size = reader.Unsigned(entry.data() + (reader.is64 ? 0x20 : 0x10), word);
    region.align = reader.Unsigned(entry.data() + (reader.is64 ? 0x30 : 0x1C), word);
    regions.push_back(region);
  }
  return regions;
}

} // namespace

std::string FileVersion::ToString() const {
  return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]) + "." +
         std::to_string(parts[3]);
}

std::optional<FileVersion> ReadFileVersion(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  ElfReader reader(file);
  std::vector<uint8_t> header(0x40);
  // 0x34 bytes, the size of a 32-bit header, are enough to learn the class; a 64-bit header is
  // read in full once the class is known.
  if (!reader.Read(0, std::span<uint8_t>(header.data(), 0x34))) return std::nullopt;
  if (std::memcmp(header.data(), ELFMAG, SELFMAG) != 0) return std::nullopt;
  if (header[EI_CLASS] != ELFCLASS32 && header[EI_CLASS] != ELFCLASS64) return std::nullopt;
  if (header[EI_DATA] != ELFDATA2LSB && header[EI_DATA] != ELFDATA2MSB) return std::nullopt;
  reader.is64 = header[EI_CLASS] == ELFCLASS64;
  reader.little_endian = header[EI_DATA] == ELFDATA2LSB;
  if (reader.is64 && !reader.Read(0, header)) return std::nullopt;

  for (const NoteRegion& region : NoteRegions(reader, header)) {
    // The size comes from the file, so it is limited before it decides how much memory is
    // allocated.
    if (region.size == 0 || region.size > kMaxNotesSize) continue;
    std::vector<uint8_t> notes(region.size);
    if (!reader.Read(region.offset, notes)) continue;
    // Any alignment other than 8 counts as 4, even a stated 0, so AlignUp never divides by zero.
    uint64_t align = region.align == 8 ? 8 : 4;
    if (auto version = FindVersionNote(reader, notes, align)) return version;
  }
  return std::nullopt;
}

} // namespace vantrel::platform
