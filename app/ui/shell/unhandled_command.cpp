/*
 * Formats a command's id and both parameters as one line and writes it to the stream the caller
 * passes, flushing so the line is not left buffered.
 */
#include "app/ui/shell/unhandled_command.h"

#include <ostream>

namespace vantrel::ui {

std::string UnhandledCommandLine(const CommandMessage& message) {
  return "VantrelZelt: program fault: command " + std::to_string(message.id) + " (wParam " +
         std::to_string(message.wParam) + ", lParam " + std::to_string(message.lParam) + ") has no handler.";
}

void LogUnhandledCommand(std::ostream& log, const CommandMessage& message) {
  log << UnhandledCommandLine(message) << std::endl;
}

} // namespace vantrel::ui
