// Closing a project: the project's data, its database connection, its lock file and the
// document's work folder (the work files of a zipped project) are released.
#pragma once

namespace vantrel {

class CScriptDoc;

void OnCloseDocument(CScriptDoc& doc);

void CloseProject(CScriptDoc& doc);

} // namespace vantrel
