// Item statuses read from a workbook and applied to the items.
#pragma once

#include <string>

#include "app/document/document/document_records.h"

namespace vantrel {

class CScriptDoc;

// Reads a status workbook (item path, then the status columns by heading); the rows read.
int ReadItemStatusSheet(CScriptDoc& doc, std::string& path, ItemStatusMap& statuses);

// Copies the statuses into the items and adds their user names to the project's users.
int ApplyItemStatuses(CScriptDoc& doc, const ItemStatusMap& statuses);

} // namespace vantrel
