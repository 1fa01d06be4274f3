// Progress and cancelling of long operations.
//
// A core operation advances the sink from any thread; the user-interface thread polls it
// to move its progress bar and sets the cancel flag when the user asks to stop. The sink
// never shows a window itself, so workers never touch the GUI.
#pragma once

#include <atomic>
#include <cstdint>

namespace vantrel::platform {

class ProgressSink {
 public:
  // Starts a new range at position 0 and clears the cancel flag.
  void Start(std::int64_t range) {
    range_.store(range);
    position_.store(0);
    cancelled_.store(false);
  }
  // Forgets the range (0) and the position; the cancel flag stays as it is.
  void ResetRange() {
    range_.store(0);
    position_.store(0);
  }
  void Advance(std::int64_t steps = 1) { position_.fetch_add(steps); }
  std::int64_t Position() const { return position_.load(); }
  std::int64_t Range() const { return range_.load(); }

  void RequestCancel() { cancelled_.store(true); }
  bool IsCancelled() const { return cancelled_.load(); }

 private:
  std::atomic<std::int64_t> range_{0};
  std::atomic<std::int64_t> position_{0};
  std::atomic<bool> cancelled_{false};
};

} // namespace vantrel::platform
