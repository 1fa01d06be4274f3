// The document's message list: the non-fatal problems that a long command collects, each
// with the index of the item it concerns (-1 for none), shown together when the command ends.
//
// Worker threads of a multi-threaded forecast run add messages while the main thread waits,
// so every access takes the list's own mutex. The lock is taken whatever the multi-thread
// setting says: an uncontended lock costs nothing worth saving, and a list that is safe only
// while a setting holds would break the moment the setting changes during a run.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace vantrel {

struct MessageEntry {
  std::string text;
  int item = -1;
  bool operator==(const MessageEntry&) const = default;
};

class MessageList {
 public:
  void Add(std::string text, int item);
  // Appends several entries in one locked step, so they stay together.
  void AddAll(std::vector<MessageEntry> entries);
  std::vector<MessageEntry> Entries() const;
  // Removes and returns every entry.
  std::vector<MessageEntry> TakeAll();
  std::size_t Size() const;
  bool Empty() const { return Size() == 0; }
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<MessageEntry> entries_;
};

} // namespace vantrel
