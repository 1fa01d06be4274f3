/*
 * Packs strings with DeflateText and expects InflateText to return them byte for byte. The packed
 * string is passed back together with the original length, so a caller has to keep both. A length
 * that is off by one, or a stream that is cut or foreign, must end in std::runtime_error rather
 * than in partial text.
 */
#include "platform/zip/packed_text.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vantrel::platform {
namespace {

TEST(PackedText, InflatesToTheDeflatedText) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "{\"split_conditions\":[" + std::to_string(i % 17) + "E0]},";
  // The explicit length keeps the leading zero byte, at which a plain C string would end: 3
  // escaped bytes plus 12 characters make 15.
  text += std::string("\0\x01\xff binary tail", 15);
  const std::string packed = DeflateText(text);
  EXPECT_LT(packed.size(), text.size() / 4);
  EXPECT_EQ(InflateText(packed, text.size()), text);
  EXPECT_EQ(InflateText(DeflateText(""), 0), "");
}

// The texts are held for as long as the project is open, so they are packed tighter than
// zlib's fastest level packs a model dump's kind of text.
TEST(PackedText, PacksTighterThanTheFastestLevel) {
  std::string text;
  std::uint32_t state = 12345;
  for (int node = 0; node < 600; ++node) {
    // Unsigned arithmetic wraps at 32 bits, so each run builds the same text and the size
    // comparison below is repeatable.
    state = state * 1103515245u + 12345u;
    text += "{\"nodeid\":" + std::to_string(node) + ",\"split\":\"f" + std::to_string(state % 23) +
            "\",\"split_condition\":" + std::to_string((state >> 8) % 100000) +
            "E-3,\"yes\":" + std::to_string(2 * node + 1) + ",\"no\":" + std::to_string(2 * node + 2) + "},";
  }
  // Holds the buffer's capacity going in and the compressed length coming out; `fastest` itself
  // keeps its full size, so only this variable is compared.
  uLongf fastestLength = compressBound(static_cast<uLong>(text.size()));
  std::string fastest(fastestLength, '\0');
  ASSERT_EQ(
      compress2(reinterpret_cast<Bytef*>(fastest.data()), &fastestLength,
                reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()), Z_BEST_SPEED),
      Z_OK);
  const std::string packed = DeflateText(text);
  EXPECT_LT(packed.size(), fastestLength * 95 / 100);
  EXPECT_EQ(InflateText(packed, text.size()), text);
}

TEST(PackedText, DamagedOrMisSizedStreamsThrow) {
  const std::string text(5000, 'x');
  const std::string packed = DeflateText(text);
  EXPECT_THROW(InflateText(packed.substr(0, packed.size() / 2), text.size()), std::runtime_error);
  // The length must match exactly: for 5000 bytes, both 4999 and 5001 are refused.
  EXPECT_THROW(InflateText(packed, text.size() - 1), std::runtime_error);
  EXPECT_THROW(InflateText(packed, text.size() + 1), std::runtime_error);
  EXPECT_THROW(InflateText("not a stream", 12), std::runtime_error);
}

} // namespace
} // namespace vantrel::platform
