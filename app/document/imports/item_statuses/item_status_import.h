// Item statuses read from a workbook and applied to the items.
#pragma once

#include "app/document/document/script_doc.h"

namespace vantrel {

// Reads a status workbook (item path, then the status columns by heading); the rows read.
int ReadItemStatusSheet(CScriptDoc& doc, std::string& path, CScriptDoc::ItemStatusMap& statuses);

// Copies the statuses into the items and adds their user names to the project's users.
int ApplyItemStatuses(CScriptDoc& doc, const CScriptDoc::ItemStatusMap& statuses);

} // namespace vantrel
