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
  text += std::string("\0\x01\xff binary tail\0", 16);
  const std::string packed = DeflateText(text);
  EXPECT_LT(packed.size(), text.size() / 4);
  EXPECT_EQ(InflateText(packed, text.size()), text);
  EXPECT_EQ(InflateText(DeflateText(""), 0), "");
}

// The size zlib's fastest level gives the text (what the packed form used to take).
std::size_t FastestDeflatedSize(const std::string& text) {
  uLongf length = compressBound(static_cast<uLong>(text.size()));
  std::string packed(length, '\0');
  const int status =
      compress2(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(text.data()),
                static_cast<uLong>(text.size()), Z_BEST_SPEED);
  EXPECT_EQ(status, Z_OK);
  return length;
}

TEST(PackedText, KeepsLessThanTheFastestLevel) {
  // A tree dump's shape: repeated keys around numbers that vary (a fixed linear
  // congruential sequence, so the text is the same on every run).
  std::string text;
  std::uint32_t state = 12345;
  for (int i = 0; i < 1500; ++i) {
    state = state * 1664525u + 1013904223u;
    text += "{\"nodeid\":" + std::to_string(i) + ",\"split\":\"f" + std::to_string(state % 23) +
            "\",\"split_condition\":" + std::to_string(state % 9973) +
            ",\"yes\":" + std::to_string(2 * i + 1) + ",\"no\":" + std::to_string(2 * i + 2) +
            ",\"leaf\":0." + std::to_string(state % 100000) + "},";
  }
  const std::string packed = DeflateText(text);
  EXPECT_LT(packed.size() * 100, FastestDeflatedSize(text) * 95);
  EXPECT_EQ(InflateText(packed, text.size()), text);
}

TEST(PackedText, DamagedOrMisSizedStreamsThrow) {
  const std::string text(5000, 'x');
  const std::string packed = DeflateText(text);
  EXPECT_THROW(InflateText(packed.substr(0, packed.size() / 2), text.size()), std::runtime_error);
  EXPECT_THROW(InflateText(packed, text.size() - 1), std::runtime_error);
  EXPECT_THROW(InflateText(packed, text.size() + 1), std::runtime_error);
  EXPECT_THROW(InflateText("not a stream", 12), std::runtime_error);
}

} // namespace
} // namespace vantrel::platform
