/*
 * Guards the lines with one mutex that stays locked while the callback runs, so a callback must
 * not call back into the same object.
 */
#include "app/core/session/kept_log_lines.h"

namespace vantrel {

void KeptLogLines::Add(std::string line, const Flush& flush) {
  const std::lock_guard lock(mutex_);
  lines_.push_back(std::move(line));
  if (flush(lines_)) lines_.clear();
}

std::vector<std::string> KeptLogLines::Lines() const {
  const std::lock_guard lock(mutex_);
  return lines_;
}

void KeptLogLines::Clear() {
  const std::lock_guard lock(mutex_);
  lines_.clear();
}

} // namespace vantrel
