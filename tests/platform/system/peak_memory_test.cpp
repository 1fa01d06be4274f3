#include "platform/system/peak_memory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

namespace vantrel::platform {
namespace {

TEST(PeakMemoryTest, RisesWithMemoryTouchedAndNeverFalls) {
  const long before = GetPeakMemoryKb();
  EXPECT_GT(before, 0);
  // 64 MiB written page by page are resident at once, so the high-water mark is at least
  // that (in kilobytes), and it never drops below what it was.
  constexpr std::size_t kBytes = std::size_t{64} << 20;
  auto block = std::make_unique<char[]>(kBytes);
  for (std::size_t at = 0; at < kBytes; at += 4096) block[at] = static_cast<char>(at % 251 + 1);
  const long touched = GetPeakMemoryKb();
  EXPECT_GE(touched, 64L * 1024) << before;
  EXPECT_GE(touched, before);
  block.reset();
  EXPECT_GE(GetPeakMemoryKb(), touched) << "a peak stays after the memory is given back";
}

} // namespace
} // namespace vantrel::platform
