#include "app/document/document/state/message_list.h"

#include <utility>

namespace vantrel {

void MessageList::Add(std::string text, int item) {
  const std::lock_guard lock(mutex_);
  entries_.push_back({std::move(text), item});
}

void MessageList::AddAll(std::vector<MessageEntry> entries) {
  const std::lock_guard lock(mutex_);
  for (MessageEntry& entry : entries) {
    entries_.push_back(std::move(entry));
  }
}

std::vector<MessageEntry> MessageList::Entries() const {
  const std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<MessageEntry> MessageList::TakeAll() {
  const std::lock_guard lock(mutex_);
  return std::exchange(entries_, {});
}

std::size_t MessageList::Size() const {
  const std::lock_guard lock(mutex_);
  return entries_.size();
}

void MessageList::Clear() {
  const std::lock_guard lock(mutex_);
  entries_.clear();
}

} // namespace vantrel
