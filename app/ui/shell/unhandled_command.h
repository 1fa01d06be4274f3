// A command that was sent or posted and that no target handles is a fault of the program:
// its line goes to the developers' log (standard error), never into a box or the status bar
// the user reads.
#pragma once

#include <iosfwd>
#include <string>

#include "app/document/document/document_services.h" // CommandMessage

namespace vantrel::ui {

// "VantrelZelt: program fault: command 2999 (wParam 0, lParam 0) has no handler."
std::string UnhandledCommandLine(const CommandMessage& message);
// Writes that line, ended and flushed, to the log.
void LogUnhandledCommand(std::ostream& log, const CommandMessage& message);

} // namespace vantrel::ui
