// Paths queued for the next file and folder dialogs: whoever drives the program from outside
// (the step driver's choose-file, a window test) holds a QueuedFileAnswers and queues a path
// on it, and the next open, save, several-files or folder dialog is not shown but returns it,
// as a queued answer ends a message box. While none is held every dialog is shown.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace vantrel::ui {

// The answers for the dialogs while the object lives; the newest one made answers (the one
// it replaced answers again once it is gone). The dialogs run on the user-interface thread
// only, where it is made and destroyed.
class QueuedFileAnswers {
 public:
  // The listener hears the title of each dialog answered.
  explicit QueuedFileAnswers(std::function<void(const std::string& title)> listener = {});
  ~QueuedFileAnswers();
  QueuedFileAnswers(const QueuedFileAnswers&) = delete;
  QueuedFileAnswers& operator=(const QueuedFileAnswers&) = delete;

  void Queue(std::string path) { paths_.push_back(std::move(path)); }
  bool HasAnswer() const { return !paths_.empty(); }
  // The next queued path, taken from the queue, for the dialog of the title.
  std::optional<std::string> Take(const std::string& title);

 private:
  std::deque<std::string> paths_;
  std::function<void(const std::string&)> listener_;
  QueuedFileAnswers* replaced_;
};

// What the dialogs ask: whether a path is queued, and the next one for the dialog of the
// title (nullopt when none is: the dialog is shown).
bool HasFileAnswer();
std::optional<std::string> TakeFileAnswer(const std::string& title);

} // namespace vantrel::ui
