/*
 * Writes small ELF files into a temporary folder and checks which version ReadFileVersion finds in
 * them. The builder first collects notes and then lays a file out around them, so notes must be
 * added before Build is called. One parameterised test runs the same three notes through 64-bit
 * little-endian and 32-bit big-endian files, reached by a section table or by a program header.
 * Foreign, damaged and absent files must give no value, and the running test program must give its
 * build version.
 */
#include "platform/version/file_version.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "generated/build_version.h"
#include "platform/folders/known_folders.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::platform {
namespace {

// Builds small ELF files by hand, byte by byte from the ELF layout, so the reader is
// checked against files it did not write.
class ElfBuilder {
 public:
  ElfBuilder(bool is64, bool little) : is64_(is64), little_(little) {}

  // One note: owner, type and descriptor bytes, padded to 4 bytes.
  void AddNote(const std::string& owner, uint32_t type, const std::vector<uint16_t>& desc) {
    // The owner's size counts its closing zero, so "Vantrel" is stored as 8 and "GNU" as 4.
    Put(notes_, owner.size() + 1, 4);
    // Sizes leave out the padding: three parts are stored as 6 although 8 bytes follow, so a
    // reader has to round up to 4 to reach the next note.
    Put(notes_, desc.size() * 2, 4);
    Put(notes_, type, 4);
    for (char c : owner) notes_.push_back(static_cast<uint8_t>(c));
    notes_.push_back(0);
    while (notes_.size() % 4 != 0) notes_.push_back(0);
    for (uint16_t part : desc) Put(notes_, part, 2);
    while (notes_.size() % 4 != 0) notes_.push_back(0);
  }

  // The file: header, notes, then either a section table (null section + one SHT_NOTE
  // section) or a program header table with one PT_NOTE segment.
  std::vector<uint8_t> Build(bool withSections) const {
    // Must equal what is written up to e_shstrndx: 16 + 8 + three words + 4 + 12 bytes, which is
    // 64 or 52. Both offsets below rest on it.
    const size_t headerSize = is64_ ? 0x40 : 0x34;
    const size_t notesOffset = headerSize;
    const size_t tableOffset = notesOffset + notes_.size();
    std::vector<uint8_t> out;
    out.insert(out.end(), {0x7F, 'E', 'L', 'F', static_cast<uint8_t>(is64_ ? 2 : 1),
                           static_cast<uint8_t>(little_ ? 1 : 2), 1, 0});
    out.resize(16, 0);
    Put(out, 2, 2); // e_type: executable
    Put(out, 62, 2);
    Put(out, 1, 4);
    Put(out, 0, Word());                              // e_entry
    // The table left out gets offset 0 here and count 0 below, so the notes can be reached in one
    // way only.
    Put(out, withSections ? 0 : tableOffset, Word()); // e_phoff
    Put(out, withSections ? tableOffset : 0, Word()); // e_shoff
    Put(out, 0, 4);                                   // e_flags
    Put(out, headerSize, 2);                          // e_ehsize
    Put(out, is64_ ? 0x38 : 0x20, 2);                 // e_phentsize
    Put(out, withSections ? 0 : 1, 2);                // e_phnum
    Put(out, is64_ ? 0x40 : 0x28, 2);                 // e_shentsize
    Put(out, withSections ? 2 : 0, 2);                // e_shnum
    Put(out, 0, 2);                                   // e_shstrndx
    out.insert(out.end(), notes_.begin(), notes_.end());
    if (withSections) {
      out.resize(out.size() + (is64_ ? 0x40 : 0x28), 0); // null section
      // Section header fields in ELF order: name, type, flags, address, offset, size, link, info,
      // alignment, entry size.
      Put(out, 0, 4);
      Put(out, 7, 4); // SHT_NOTE
      Put(out, 2, Word());
      Put(out, 0, Word());
      Put(out, notesOffset, Word());
      Put(out, notes_.size(), Word());
      Put(out, 0, 4);
      Put(out, 0, 4);
      Put(out, 4, Word());
      Put(out, 0, Word());
    } else {
      Put(out, 4, 4); // PT_NOTE
      // The 64-bit program header has its flags straight after the type; the 32-bit one has them
      // after the two sizes, hence the split below.
      if (is64_) Put(out, 4, 4);
      Put(out, notesOffset, Word());
      Put(out, 0, Word());
      Put(out, 0, Word());
      if (!is64_) {
        Put(out, notes_.size(), 4);
        Put(out, notes_.size(), 4);
        Put(out, 4, 4);
        Put(out, 4, 4);
      } else {
        Put(out, notes_.size(), 8);
        Put(out, notes_.size(), 8);
        Put(out, 4, 8);
      }
    }
    return out;
  }

 private:
  int Word() const { return is64_ ? 8 : 4; }
  void Put(std::vector<uint8_t>& out, uint64_t value, int width) const {
    for (int i = 0; i < width; ++i) {
      // For 0x1234 in two bytes the shifts are 0 then 8 in little-endian order (34 12), and 8 then
      // 0 in big-endian order (12 34).
      int shift = little_ ? 8 * i : 8 * (width - 1 - i);
      out.push_back(static_cast<uint8_t>(value >> shift));
    }
  }

  bool is64_;
  bool little_;
  std::vector<uint8_t> notes_;
};

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  // The stream closes when the function returns, so the bytes are on file before a reader opens
  // it. An empty vector still creates the file.
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct LayoutCase {
  const char* name;
  bool is64;
  bool little;
  bool withSections;
};

class FileVersionLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FileVersionLayouts, FindsTheNoteAfterOtherNotes) {
  const LayoutCase& layout = GetParam();
  ElfBuilder builder(layout.is64, layout.little);
  builder.AddNote("GNU", 3, {0x1111, 0x2222, 0x3333}); // a foreign note first
  builder.AddNote("Vantrel", 2, {9, 9, 9, 9});         // our owner, other type
  builder.AddNote("Vantrel", 1, {3, 1, 2, 65535});
  TempDir dir;
  WriteBytes(dir.path() / "program", builder.Build(layout.withSections));

  auto version = ReadFileVersion(dir.path() / "program");
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(version->ToString(), "3.1.2.65535");
}

INSTANTIATE_TEST_SUITE_P(All, FileVersionLayouts,
                         ::testing::Values(LayoutCase{"Elf64LittleSections", true, true, true},
                                           LayoutCase{"Elf64LittleSegments", true, true, false},
                                           LayoutCase{"Elf32BigSections", false, false, true},
                                           LayoutCase{"Elf32BigSegments", false, false, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(FileVersion, AbsentOrDamagedNotesGiveNoVersion) {
  TempDir dir;
  ElfBuilder foreign(true, true);
  // Same type and same number of parts as a real version note, so the owner's name alone has to
  // rule it out.
  foreign.AddNote("GNU", 1, {1, 2, 3, 4});
  WriteBytes(dir.path() / "foreign", foreign.Build(true));

  ElfBuilder ours(true, true);
  ours.AddNote("Vantrel", 1, {8, 1, 0, 5});
  std::vector<uint8_t> truncated = ours.Build(true);
  // Build(true) ends with two 64-byte section headers; cutting 30 bytes leaves the second one
  // incomplete while the ELF header still announces both.
  truncated.resize(truncated.size() - 30); // the section table runs past the end
  WriteBytes(dir.path() / "truncated", truncated);

  std::vector<uint8_t> hugeNote = ours.Build(true);
  // Notes start after the 0x40-byte header and their second word is the descriptor size. Its low
  // byte goes from 8 to 255, while the whole section has 28 bytes.
  hugeNote[0x40 + 4] = 0xFF; // descriptor size far beyond the section
  WriteBytes(dir.path() / "huge", hugeNote);

  WriteBytes(dir.path() / "text", {'h', 'e', 'l', 'l', 'o'});
  WriteBytes(dir.path() / "empty", {});
  std::filesystem::create_directory(dir.path() / "folder");

  for (const char* name : {"foreign", "truncated", "huge", "text", "empty", "folder", "missing"}) {
    EXPECT_FALSE(ReadFileVersion(dir.path() / name).has_value()) << name;
  }
}

TEST(FileVersion, ReadsTheVersionStampedIntoThisTestProgram) {
  auto version = ReadFileVersion(ProgramPath());
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(version->ToString(), VANTREL_VERSION_TEXT);
}

TEST(FileVersion, OrdersPartByPart) {
  // The second part decides, although the last part is greater on the left.
  EXPECT_LT((FileVersion{{8, 1, 0, 5}}), (FileVersion{{8, 2, 0, 1}}));
  EXPECT_LT((FileVersion{{7, 9, 9, 9}}), (FileVersion{{8, 0, 0, 0}}));
}

} // namespace
} // namespace vantrel::platform
