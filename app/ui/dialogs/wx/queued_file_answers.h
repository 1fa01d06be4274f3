// Paths queued for the next file and folder dialogs: whoever drives the program from outside
// (the step driver's choose-file) queues a path, and the next open, save, several-files or
// folder dialog is not shown but returns it, as a queued answer ends a message box. The
// listener hears the title of each dialog answered so.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vantrel::ui {

void QueueFileAnswer(std::string path);
void ClearFileAnswers();
bool HasFileAnswer();
// The next queued path, taken from the queue, for the dialog of the title; nullopt when none
// is queued (the dialog is shown).
std::optional<std::string> TakeFileAnswer(const std::string& title);
void SetFileAnswerListener(std::function<void(const std::string& title)> listener);

} // namespace vantrel::ui
