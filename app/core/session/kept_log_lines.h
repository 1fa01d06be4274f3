// The project log's lines a run keeps while its project has no file yet (a batch run before
// its first save), in the order they came, until the log has a file to go to.
#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace vantrel {

class KeptLogLines {
 public:
  // Receives every kept line, oldest first; returns whether they are now written (forgotten).
  using Flush = std::function<bool(const std::vector<std::string>& lines)>;

  // Adds the line, then hands all kept lines to `flush` while no other thread adds one, so
  // lines of two threads reach the file in the order they were kept.
  void Add(std::string line, const Flush& flush);
  std::vector<std::string> Lines() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

} // namespace vantrel
