// Reading a project's settings from the Project element of its definition file
// (ReadProjectElement): the program information, the System attributes the
// table marks for this reader, the small System children, the password check and the
// project database reference.
#pragma once

#include <string>

#include "app/core/settings/inival.h"
#include "app/document/document/state/project_settings_record.h"

namespace vantrel {

class CScriptDoc;

// Fills the options and settings records from the Project element of the file; false when
// the file is missing, does not parse, has no Project element or fails the password check.
bool ReadProjectElement(CScriptDoc& doc, const std::string& path, const std::string& sourceText,
                        _inivalex& options, ProjectSettingsRecord& settings, int& treeDepth);

// False, after a warning box (none in batch mode), when `other` was saved by a newer
// version than this document's project.
bool WarnIfNewerProjectVersion(CScriptDoc& doc, const ProjectSettingsRecord& other);

} // namespace vantrel
