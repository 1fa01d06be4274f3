// Opening a project: the checks before the open (another window shows it, the file is
// missing, another process holds its lock, it is read-only), taking the lock, unpacking a
// zipped project into the document's own work folder, the load procedure and what follows
// a successful or a failed open.
#pragma once

#include <string>

namespace vantrel {

class CScriptDoc;

// The open step for a project file (.VTProj or .VTZip); true when the project was loaded.
// A failed open leaves no lock file; batch mode sets the batch failure flag, interactive
// mode posts the new-file command so an empty project takes its place.
bool OnOpenDocument(CScriptDoc& doc, const std::string& path);

// Whether the project may be opened: not open in another window, present, its lock held
// by no other running process, and (outside batch mode) writable unless read-only is
// accepted.
bool CheckProjectFileCanOpen(CScriptDoc& doc, const std::string& path, bool readOnlyIsError, bool quiet);

// Takes the lock of the project file for this document, giving up one held for another
// file (see ProjectLock). False, after the in-use message (batch mode: also in the
// message list), when another process holds it. A stale lock is taken over, and the work
// folder its ended holder left is kept for the recovery of a zipped project's work files.
bool LockProject(CScriptDoc& doc, const std::string& projectPath);

// Deletes the lock file this document holds.
void UnlockProject(CScriptDoc& doc);

} // namespace vantrel
