// Starting the disk writes of a large file while it is still being written. A file that is
// flushed before it is renamed into place (a copy, an atomic replacement) otherwise leaves
// all its writing to the flush at its end, which then waits for the disk as long as the
// writes took, or longer. Asked to start each stretch of a few megabytes as it is done, the
// disk works beside the writer, and the flush waits only for the last stretch.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel::platform {

class WriteBehind {
 public:
  // For a file open for writing at `fd`, written from its start onwards.
  explicit WriteBehind(int fd) : fd_(fd) {}

  // Counts `bytes` more written after those before; each full stretch is handed to the disk.
  // The request is a hint: where the system refuses it (a file system without it, a pipe)
  // no more are made, and the flush that follows writes everything as before and reports
  // what fails.
  void Written(std::size_t bytes);

 private:
  int fd_;
  std::int64_t started_ = 0; // the bytes handed to the disk so far
  std::int64_t written_ = 0;
  bool refused_ = false;
};

} // namespace vantrel::platform
