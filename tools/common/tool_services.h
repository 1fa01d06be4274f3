// What the update utilities need of the world besides files: pauses and the message for
// the user. Behind interfaces so tests record the pauses instead of waiting and read the
// messages instead of showing them.
#pragma once

#include <string_view>

namespace vantrel::update {

class Sleeper {
 public:
  virtual ~Sleeper() = default;
  virtual void Sleep(int seconds) = 0;
};

enum class MessageIcon { kInformation, kExclamation };

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  // Tells the user; returns when the user has seen it (or at once where no one can).
  virtual void Show(std::string_view caption, std::string_view text, MessageIcon icon) = 0;
};

// Sleeps the calling thread.
class ThreadSleeper : public Sleeper {
 public:
  void Sleep(int seconds) override;
};

// Writes the message to standard output and returns at once: the tools run from the
// update client or from the desktop program, often without a display or a user at it,
// so nothing waits for an answer.
class ConsoleMessageBox : public MessageBox {
 public:
  void Show(std::string_view caption, std::string_view text, MessageIcon icon) override;
};

} // namespace vantrel::update
