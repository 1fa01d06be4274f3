#include "app/ui/dialogs/wx/queued_file_answers.h"

#include <deque>

namespace vantrel::ui {
namespace {

// The dialogs run on the user-interface thread only.
struct FileAnswers {
  std::deque<std::string> paths;
  std::function<void(const std::string&)> listener;
};

FileAnswers& Answers() {
  static FileAnswers answers;
  return answers;
}

} // namespace

void QueueFileAnswer(std::string path) { Answers().paths.push_back(std::move(path)); }

void ClearFileAnswers() { Answers().paths.clear(); }

bool HasFileAnswer() { return !Answers().paths.empty(); }

std::optional<std::string> TakeFileAnswer(const std::string& title) {
  FileAnswers& answers = Answers();
  if (answers.paths.empty()) return std::nullopt;
  std::string path = std::move(answers.paths.front());
  answers.paths.pop_front();
  if (answers.listener) answers.listener(title);
  return path;
}

void SetFileAnswerListener(std::function<void(const std::string& title)> listener) {
  Answers().listener = std::move(listener);
}

} // namespace vantrel::ui
