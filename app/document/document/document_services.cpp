#include "app/document/document/document_services.h"

namespace vantrel {

void QueuedCommandDispatcher::Send(const CommandMessage& message) {
  if (handler_) {
    handler_(message);
  }
}

int QueuedCommandDispatcher::RunPosted() {
  int count = 0;
  while (!queue_.empty()) {
    const CommandMessage message = queue_.front();
    queue_.pop_front();
    Send(message);
    ++count;
  }
  return count;
}

} // namespace vantrel
