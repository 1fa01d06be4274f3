#pragma once

// A diagnostic run on a working copy of an item (the report's test batteries, the component
// model's automatic estimates) forecasts the copy only to read its records: whatever that
// forecast would report about the copy is not the planner's business. While a
// `QuietMessages` lives, the document drops the messages its items add on this thread;
// other threads (a forecast run's workers) report as before.

namespace vantrel {

class QuietMessages {
 public:
  QuietMessages();
  ~QuietMessages();
  QuietMessages(const QuietMessages&) = delete;
  QuietMessages& operator=(const QuietMessages&) = delete;
  QuietMessages(QuietMessages&&) = delete;
  QuietMessages& operator=(QuietMessages&&) = delete;

  // A `QuietMessages` lives on the calling thread.
  static bool Active();
};

} // namespace vantrel
