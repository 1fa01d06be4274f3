// The state of an unattended (batch) run that outlives one command: the failure flag that a
// failed batch step sets and every later step tests (it then only lets the program exit),
// and the first error of the run, kept for the exit report.
#pragma once

#include <string>

namespace vantrel {

bool IsBatchFailed();
void SetBatchFailed(bool failed);
// Keeps the text when no error was kept yet since the last reset.
void RememberFirstBatchError(const std::string& text);
std::string GetFirstBatchError();
// Clears the flag and the kept error (a new run, or a test).
void ResetBatchRunState();

} // namespace vantrel
