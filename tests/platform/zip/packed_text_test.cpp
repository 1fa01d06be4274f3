#include "platform/zip/packed_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace vantrel::platform {
namespace {

TEST(PackedText, InflatesToTheDeflatedText) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "{\"split_conditions\":[" + std::to_string(i % 17) + "E0]},";
  text += std::string("\0\x01\xff binary tail", 16);
  const std::string packed = DeflateText(text);
  EXPECT_LT(packed.size(), text.size() / 4);
  EXPECT_EQ(InflateText(packed, text.size()), text);
  EXPECT_EQ(InflateText(DeflateText(""), 0), "");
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
