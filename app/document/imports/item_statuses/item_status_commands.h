// Item statuses: the stored ones copied into the items after a load, and the import
// commands that read them from a workbook, another project or a database table and apply
// them (ApplyItemStatuses, which also marks them for the project database).
#pragma once

#include "app/document/document/script_doc.h"

namespace vantrel {

// The statuses the project database keeps, copied into the items; the number set.
int LoadItemStatuses(CScriptDoc& doc);

void OnImportItemStatus(CScriptDoc& doc); // commands 3676 and 3677

void OnImportItemStatusFromProject(CScriptDoc& doc); // command 3678

void OnImportItemStatusFromTable(CScriptDoc& doc); // command 3679

} // namespace vantrel
