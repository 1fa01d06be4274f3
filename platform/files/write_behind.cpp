#include "platform/files/write_behind.h"

#include <fcntl.h>

namespace vantrel::platform {
namespace {

// Large enough that the requests cost nothing beside the writes, small enough that the disk
// starts early and the last stretch left to the flush is short.
constexpr std::int64_t kStretchBytes = 8 << 20;

} // namespace

void WriteBehind::Written(std::size_t bytes) {
  written_ += static_cast<std::int64_t>(bytes);
  if (refused_ || written_ - started_ < kStretchBytes) return;
  // SYNC_FILE_RANGE_WRITE starts the writing of the stretch's dirty pages and returns; it
  // waits neither for them nor for the file's metadata, which the flush at the end does.
  if (sync_file_range(fd_, started_, written_ - started_, SYNC_FILE_RANGE_WRITE) != 0) {
    refused_ = true;
    return;
  }
  started_ = written_;
}

} // namespace vantrel::platform
