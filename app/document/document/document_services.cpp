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

std::string WhyModalWindowNotShown(const ModalWindows* windows, ModalWindows::Window window) {
  if (windows == nullptr) return kReasonShowsNoWindows;
  return windows->WhyNotShown(window);
}

} // namespace vantrel
