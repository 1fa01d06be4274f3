// Zipped projects (.VTZip): the work folder, the list of project files, unpacking into the
// work folder and packing back into the archive.
//
// Unpacking trusts nothing in the archive: every entry name must be a bare file name (the
// packer writes nothing else) and is checked before any file is deleted or written; the
// files written out are named after the archive, never after the entries. Packing never
// puts the previous archive at risk: the new archive is built in the temp folder, copied
// beside the destination under a temp name, checked there (entry count, size, SHA-1) and
// only then renamed over the destination.
#pragma once

#include <string>
#include <vector>

namespace vantrel {

class CScriptDoc;

// Definition file, database file (its own path for a file database, else the definition
// file again), then the snapshot when asked or when data are read; full paths or the
// bare names that are the archive's entry names.
std::vector<std::string> ListProjectFiles(CScriptDoc& doc, bool withSnapshot, bool fullPaths);

bool UnpackZippedProject(CScriptDoc& doc, const std::string& archivePath, std::string& projectPath,
                         std::vector<std::string>& unpackedFiles, bool withDatabase, bool withSnapshot);

bool PackZippedProject(CScriptDoc& doc, const std::string& destinationPath);

// Deletes the files of the list (with snapshot, full paths) that lie in the project work
// folder; true when none of them exists afterwards.
[[nodiscard]] bool DeleteProjectWorkFiles(CScriptDoc& doc);

bool RemoveWorkDefinitionFromRecentFiles(CScriptDoc& doc);

[[nodiscard]] bool DeleteFilesInWorkFolder(CScriptDoc& doc, const std::vector<std::string>& paths,
                                           bool keepLiveDatabase);

} // namespace vantrel
