// Fills an archive that holds no origin yet by replaying the past (command 2601): the end of
// history is moved back by a chosen number of periods, and the project is forecast and
// archived origin by origin up to the real end of history.
#pragma once

#include <functional>

namespace vantrel {

class CScriptDoc;

// Offered only while the archive lists no archived origin of the project, once data is read,
// with main items and the archive connected.
bool OnUpdateOperInitArch(CScriptDoc& doc);

// The most periods the replay may go back: ten years of periods, and no further than the
// first historical period allows.
int MaxSimulatedPeriods(const CScriptDoc& doc);

// Before the replay: the project database connected again when it is not, its tables and
// views for the items checked and made. False, with the cause in the message list, when it
// cannot take the replay.
bool ArchiveReadyForInitialisation(CScriptDoc& doc);

// The replay itself over `periods` periods before the current origin (clamped to
// MaxSimulatedPeriods). `forecast` runs one forecast of the document (the forecast
// pipeline in the program). The end of history is always restored, also when a step fails;
// false when a step failed (named in the message list). `initialised` receives the origins
// archived.
bool InitialiseArchive(CScriptDoc& doc, int periods, const std::function<bool(CScriptDoc&)>& forecast,
                       int& initialised);

// The command: asks for the periods, warns that the project is saved afterwards, replays,
// and posts the save. True when it ran to the end or the user cancelled the periods; a
// run without a window to ask fails, naming the command.
bool OnOperInitArch(CScriptDoc& doc);

} // namespace vantrel
