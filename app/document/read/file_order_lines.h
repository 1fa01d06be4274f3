// Sources in the classic script form (AutoSortInput off): the data manager builds each
// source's items in file order into a collection of the source's own line; afterwards the
// lines' items are moved, in line order, into the document's main items.
#pragma once

#include <memory>

#include "app/data/data_manager/data_manager_host.h"

namespace vantrel {

class CScriptDoc;
struct FileOrderLineItems; // file_order_lines.cpp

// Moves the script-form lines' items, in line order, into the main items; the number
// of items moved.
int BuildHierarchyFromLines(CScriptDoc& doc);

// A line's own item collection bound to this document; null without real hierarchies.
std::shared_ptr<FileOrderLineItems> MakeLineItems(CScriptDoc& doc);

// The data manager's file-order collection of a line's items.
app::FileOrderCollection* GetLineCollection(FileOrderLineItems& line);

} // namespace vantrel
