#include "platform/archive/binary_archive.h"

#include <gtest/gtest.h>

#include <span>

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

  // A byte, int16 -2, float 1.0f (0x3F800000), int32 -2, then "é" (U+00E9) and a text of
  // 300 units (length 0xFF, then 300 as two bytes).
  ArchiveWriter more;
  more.WriteByte(0xAB);
  more.WriteInt16(-2);
  more.WriteFloat(1.0F);
  more.WriteInt32(-2);
  more.WriteString("\xC3\xA9");
  more.WriteString(std::string(300, 'z'));
  Bytes laidOut = {0xAB, 0xFE, 0xFF, 0,    0, 0x80, 0x3F, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF,
                   0xFE, 0xFF, 1,    0xE9, 0, 0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01};
  for (int i = 0; i < 300; ++i) laidOut.insert(laidOut.end(), {'z', 0});
  EXPECT_EQ(more.Bytes(), laidOut);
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

// A writer with a sink hands on exactly the bytes an in-memory writer keeps, in blocks, and
// keeps only what it has not handed on yet; a refused block makes Finish report failure.
TEST(BinaryArchiveTest, SinkReceivesTheSameBytesInBlocks) {
  const auto fill = [](ArchiveWriter& writer) {
    for (int i = 0; i < 300000; ++i) writer.WriteDouble(i * 0.5); // 2.4 MB: three blocks
    writer.WriteString("end");
  };
  ArchiveWriter memory;
  fill(memory);
  Bytes received;
  std::size_t blocks = 0;
  ArchiveWriter streamed([&](std::span<const std::uint8_t> block) {
    received.insert(received.end(), block.begin(), block.end());
    ++blocks;
    return true;
  });
  fill(streamed);
  EXPECT_LT(streamed.Bytes().size(), memory.Bytes().size());
  ASSERT_TRUE(streamed.Finish());
  EXPECT_TRUE(streamed.Bytes().empty());
  EXPECT_EQ(received, memory.Bytes());
  EXPECT_EQ(blocks, 3u);

  // A text longer than a block among the values: the same bytes, however they are cut.
  const auto fillWithText = [](ArchiveWriter& writer) {
    writer.WriteDouble(-1.25);
    writer.WriteString(std::string(1'500'000, 'k') + "\xE5\xA4\xA7");
    writer.WriteInt32(42);
  };
  ArchiveWriter textInMemory;
  fillWithText(textInMemory);
  Bytes textReceived;
  ArchiveWriter textStreamed([&](std::span<const std::uint8_t> block) {
    textReceived.insert(textReceived.end(), block.begin(), block.end());
    return true;
  });
  fillWithText(textStreamed);
  ASSERT_TRUE(textStreamed.Finish());
  EXPECT_EQ(textReceived, textInMemory.Bytes());
  EXPECT_EQ(textReceived.size(), 8u + 10u + 2u * 1'500'001u + 4u);

  int calls = 0;
  ArchiveWriter refused([&calls](std::span<const std::uint8_t>) {
    ++calls;
    return false;
  });
  fill(refused);
  EXPECT_FALSE(refused.Finish());
  EXPECT_EQ(calls, 1) << "nothing is handed on after a refusal";
  EXPECT_TRUE(memory.Finish()) << "an in-memory writer has nothing to hand on";
}

// Bytes another writer made arrive as they are, wherever they fall against the sink's blocks:
// small parts join the waiting bytes, a part of a block or more goes on after them, and
// nothing goes on after a refusal.
TEST(BinaryArchiveTest, BytesOfOtherWritersJoinInOrder) {
  std::vector<ArchiveWriter> parts(4);
  for (std::size_t p = 0; p < parts.size(); ++p) {
    const int values = p == 2 ? 200000 : 1000 + static_cast<int>(p); // part 2: 1.6 MB
    for (int i = 0; i < values; ++i) parts[p].WriteDouble(static_cast<double>(p) + i * 0.25);
    parts[p].WriteString("part " + std::to_string(p));
  }
  ArchiveWriter whole;
  for (const ArchiveWriter& part : parts) {
    for (const std::uint8_t byte : part.Bytes()) whole.WriteByte(byte);
  }
  ArchiveWriter joined;
  for (const ArchiveWriter& part : parts) joined.WriteBytes(part.Bytes());
  EXPECT_EQ(joined.Bytes(), whole.Bytes());

  Bytes received;
  std::vector<std::size_t> blockSizes;
  ArchiveWriter streamed([&](std::span<const std::uint8_t> block) {
    received.insert(received.end(), block.begin(), block.end());
    blockSizes.push_back(block.size());
    return true;
  });
  streamed.WriteInt32(7);
  for (const ArchiveWriter& part : parts) streamed.WriteBytes(part.Bytes());
  ASSERT_TRUE(streamed.Finish());
  Bytes expected = {7, 0, 0, 0};
  expected.insert(expected.end(), whole.Bytes().begin(), whole.Bytes().end());
  EXPECT_EQ(received, expected);
  EXPECT_EQ(blockSizes.size(), 3u) << "the bytes before the large part, the part, the rest";

  int calls = 0;
  ArchiveWriter refused([&calls](std::span<const std::uint8_t>) {
    ++calls;
    return false;
  });
  refused.WriteInt32(7);
  for (const ArchiveWriter& part : parts) refused.WriteBytes(part.Bytes());
  EXPECT_FALSE(refused.Finish());
  EXPECT_EQ(calls, 1) << "nothing is handed on after a refusal";
}

} // namespace
} // namespace vantrel::platform
