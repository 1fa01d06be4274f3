#include "platform/archive/binary_archive.h"

#include <gtest/gtest.h>

namespace vantrel::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(BinaryArchiveTest, KnownLayout) {
  // Laid out by hand: little-endian int 1, double 1.0 (0x3FF0000000000000), then the text
  // "AB": mark 0xFF, 0xFFFE, length byte 2, and two UTF-16LE units.
  ArchiveWriter writer;
  writer.WriteInt32(1);
  writer.WriteDouble(1.0);
  writer.WriteString("AB");
  const Bytes expected = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0xFF, 0xFE, 0xFF, 2, 'A', 0, 'B', 0};
  EXPECT_EQ(writer.Bytes(), expected);
}

TEST(BinaryArchiveTest, TextsOfEveryLengthFormRoundTrip) {
  const std::string texts[] = {
      "", "x", std::string(254, 'a'), std::string(255, 'b'), std::string(70000, 'c'), "Größe – 大 😀"};
  ArchiveWriter writer;
  for (const std::string& text : texts) writer.WriteString(text);
  writer.WriteInt32(-7);
  ArchiveReader reader(writer.Bytes());
  for (const std::string& text : texts) EXPECT_EQ(reader.ReadString(), text);
  EXPECT_EQ(reader.ReadInt32(), -7);
  EXPECT_EQ(reader.BytesLeft(), 0u);
}

TEST(BinaryArchiveTest, SingleByteTextsAndShortArchives) {
  const Bytes latin1 = {3, 'G', 0xF6, 'n'}; // no UTF-16 mark: single-byte characters
  ArchiveReader reader(latin1);
  EXPECT_EQ(reader.ReadString(), "Gön");

  const Bytes cutText = {0xFF, 0xFE, 0xFF, 5, 'A', 0};
  ArchiveReader cut(cutText);
  EXPECT_THROW(cut.ReadString(), ArchiveEndOfFile);
  // A huge stated length is refused before anything is allocated.
  const Bytes huge = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF};
  ArchiveReader hugeReader(huge);
  EXPECT_THROW(hugeReader.ReadString(), ArchiveEndOfFile);
  const Bytes three = {1, 2, 3};
  ArchiveReader shortInt(three);
  EXPECT_THROW(shortInt.ReadInt32(), ArchiveEndOfFile);
}

} // namespace
} // namespace vantrel::platform
