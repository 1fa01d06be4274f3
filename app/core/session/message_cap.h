// The cap on the warnings of one pass over hostile input: a file of a million cells that no
// number holds would otherwise give a million lines. The first messages of the pass are
// added, the rest are counted, and one closing message says how many were left out:
// "1234 further messages like these were left out."
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>

namespace vantrel {

class MessageCap {
 public:
  // At most `listed` messages of a pass are added.
  explicit MessageCap(std::size_t listed) : listed_(listed) {}
  MessageCap(const MessageCap&) = delete;
  MessageCap& operator=(const MessageCap&) = delete;

  // Counts the next message of the pass and gives its number, from 1; a number past
  // Listed() means the message is left out. Safe on several threads at once.
  std::size_t Count() { return counted_.fetch_add(1) + 1; }
  // Counts the next message: true when it is added, false when it is left out.
  bool Take() { return Count() <= listed_; }
  std::size_t Listed() const { return listed_; }
  // Starts a new pass: nothing counted, nothing left out.
  void Restart();
  // The closing message for the messages left out since the last closing message (or the
  // start of the pass); nullopt when none were.
  std::optional<std::string> TakeLeftOutMessage();

 private:
  const std::size_t listed_;
  std::atomic<std::size_t> counted_{0};
  std::atomic<std::size_t> told_{0}; // left out and already counted in a closing message
};

// "1234 further messages like these were left out." ("1 further message like these was left
// out.")
std::string MessagesLeftOutText(std::size_t count);

} // namespace vantrel
