// Item statuses: the import commands that read them from a workbook, another project or a
// database table and apply them (ApplyItemStatuses, which also marks them for the project
// database). The stored ones are copied into the items by LoadItemStatuses, in the document.
#pragma once

namespace vantrel {

class CScriptDoc;

void OnImportItemStatus(CScriptDoc& doc); // commands 3676 and 3677

void OnImportItemStatusFromProject(CScriptDoc& doc); // command 3678

void OnImportItemStatusFromTable(CScriptDoc& doc); // command 3679

} // namespace vantrel
