/*
 * Keeps the live answer holders as a chain linked by replaced_, with one static pointer to the
 * newest, which the free functions ask.
 */
#include "app/ui/dialogs/wx/queued_file_answers.h"

#include <utility>

namespace vantrel::ui {
namespace {

// The answers that are held now; none while nobody drives the dialogs.
QueuedFileAnswers*& Current() {
  static QueuedFileAnswers* current = nullptr;
  return current;
}

} // namespace

QueuedFileAnswers::QueuedFileAnswers(std::function<void(const std::string& title)> listener)
    : listener_(std::move(listener)), replaced_(Current()) {
  Current() = this;
}

QueuedFileAnswers::~QueuedFileAnswers() {
  // Holders must go in the reverse order of their making, so that replaced_ still points to a live
  // one.
  if (Current() == this) Current() = replaced_;
}

std::optional<std::string> QueuedFileAnswers::Take(const std::string& title) {
  if (paths_.empty()) return std::nullopt;
  std::string path = std::move(paths_.front());
  paths_.pop_front();
  // The path has already left the queue, so a listener may queue another.
  if (listener_) listener_(title);
  return path;
}

bool HasFileAnswer() { return Current() != nullptr && Current()->HasAnswer(); }

std::optional<std::string> TakeFileAnswer(const std::string& title) {
  return Current() != nullptr ? Current()->Take(title) : std::nullopt;
}

} // namespace vantrel::ui
