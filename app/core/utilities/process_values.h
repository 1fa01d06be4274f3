// Single values that live for the whole process. Each is read and written through these
// functions under one lock, so workers may read them while the main thread sets them.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel::app {

// The text that marks a null cell in imported and exported data; empty at start-up. Set
// from a project's null token when it is created or loaded.
std::string GetCurrentNullToken();
void SetCurrentNullToken(std::string token);

// In batch mode the first message of a run, by string id (-1: none) and formatted text.
struct FirstBatchMessage {
  int stringId = -1;
  std::string text;
};
FirstBatchMessage GetFirstBatchMessage();
void SetFirstBatchMessage(FirstBatchMessage message);
void ClearFirstBatchMessage();

// The user name written to the last-user and override-user columns of the project database.
std::string GetDatabaseUserName();
void SetDatabaseUserName(std::string name);

// Milliseconds of the monotonic clock.
uint64_t GetTickCountMs();
// The earliest tick count of the next poll of the update client: the tick count at start-up
// plus 1000 ms until the update state machine sets it.
uint64_t GetNextUpdatePoll();
void SetNextUpdatePoll(uint64_t tickCountMs);

} // namespace vantrel::app
