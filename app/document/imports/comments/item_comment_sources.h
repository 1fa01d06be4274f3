// The item-comment import commands and their sources: a comment workbook, another
// project's database, a table of any database, and (a diagnostic path) the comments of
// the items' own override records. Each source fills one comment map that
// ImportItemComments stores.
#pragma once

#include <string>

#include "app/document/document/document_records.h"

namespace vantrel {

class CScriptDoc;

// The comments of another project's database (all its projects' comments); the number
// of comments taken.
int ReadProjectItemComments(CScriptDoc& doc, const std::string& connectString, ItemCommentMap& comments);

// The comments of a table the user picks in a database (an empty string: the user
// picks the data source too); the number of items with comments.
int ReadOdbcItemComments(CScriptDoc& doc, const std::string& connectString, ItemCommentMap& comments);

// The comments of the items' override records (one per distinct text and author); the
// number of items that got comments.
int CollectOverrideComments(CScriptDoc& doc, ItemCommentMap& comments);

// Commands 3589 and 3595 (with the Ctrl key and the debug keys: the override path),
// 3596 and 3597.
void OnImportItemComments(CScriptDoc& doc, bool ctrlHeld = false);

void OnImportItemCommentsFromProject(CScriptDoc& doc);

void OnImportItemCommentsFromOdbc(CScriptDoc& doc);

// Command 3598: every item's navigator label is refreshed. Command 3599 does nothing and
// is enabled only while the project has no unsaved changes.
void OnRefreshNavigator(CScriptDoc& doc);

// A comment workbook (an empty path asks, starting in the input-data folder) through
// ReadItemCommentsTable; the number of comments read.
int ReadItemCommentsTable(CScriptDoc& doc, std::string& path, ItemCommentMap& comments);

} // namespace vantrel
