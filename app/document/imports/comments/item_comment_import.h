// Item comments from a comment table: reading the table into a comment map and storing a
// comment map in the items and the project database.
#pragma once

#include "app/document/document/document_records.h"

namespace vantrel {

class CScriptDoc;

// Reads one comment per row below the heading row of a comment table: the item path in
// the first level-count columns, the other fields by heading. The number of comments read
// (0 without a comment column); rows naming no item are reported.
int ReadItemCommentsTable(CScriptDoc& doc, app::CSheetTable& table, ItemCommentMap& comments);

// Stores the comments in the items (an item's list is replaced) and the database (which
// afterwards holds exactly what the items hold). Always 0.
int ImportItemComments(CScriptDoc& doc, const ItemCommentMap& comments);

} // namespace vantrel
