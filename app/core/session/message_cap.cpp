/*
 * Keeps running totals so that each closing message covers just the messages not yet reported.
 */
#include "app/core/session/message_cap.h"

namespace vantrel {

void MessageCap::Restart() {
  counted_.store(0);
  told_.store(0);
}

std::optional<std::string> MessageCap::TakeLeftOutMessage() {
  const std::size_t counted = counted_.load();
  const std::size_t leftOut = counted > listed_ ? counted - listed_ : 0;
  // With 10 listed and 15 counted this reports 5; at 18 counted it reports 3.
  const std::size_t told = told_.exchange(leftOut);
  if (leftOut <= told) return std::nullopt;
  return MessagesLeftOutText(leftOut - told);
}

std::string MessagesLeftOutText(std::size_t count) {
  if (count == 1) return "1 further message like these was left out.";
  return std::to_string(count) + " further messages like these were left out.";
}

} // namespace vantrel
