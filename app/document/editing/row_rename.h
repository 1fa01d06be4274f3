// Renaming a row type of the project together with what refers to it by name.
#pragma once

#include <string>

namespace vantrel {

class CScriptDoc;

// Renames the row of the kind at the index. A calculated row's stored type is renamed first
// and the row (with the references "{OLD}" in the calculated rows' formulae and the items'
// entries) only when that succeeded; renaming any other row rewrites its references in the
// project's pending override formulae. False, the project unchanged, when the row does not
// exist, the name is empty or taken, or the stored type could not be renamed (the message
// says so).
bool RenameRowType(CScriptDoc& doc, int kind, int index, const std::string& newName);

} // namespace vantrel
