// Opening another project for an import: the other project is never loaded as a document.
// Its Project element is read into the caller's records, the two projects are checked to
// fit together, and its database is opened once to prove it can be read. The caller reads
// what it needs and deletes the unpacked temporary files.
#pragma once

#include <string>
#include <vector>

#include "app/core/settings/inival.h"
#include "app/document/document/state/project_settings_record.h"

namespace vantrel {

class CScriptDoc;

// Lets the user pick a project (unpacking a zipped one); true for a project definition.
bool ChooseOtherProject(CScriptDoc& doc, std::string& path, std::vector<std::string>& unpackedFiles);

// Reads another project's Project element into the caller's records and checks that it
// fits this project and that its database opens. Nothing of this project changes.
bool OpenOtherProject(CScriptDoc& doc, const std::string& initialFolder, std::string& path,
                      ProjectSettingsRecord& otherSettings, _inivalex& otherOptions,
                      std::vector<std::string>& unpackedFiles, std::string& sourcePath, bool projectFilter,
                      bool projectFirstFilter, bool hierarchyCheck, bool quietCall);

} // namespace vantrel
