// Layouts (CBookmark) brought over from another project.
#pragma once

#include <string>

#include "app/document/document/state/bookmark.h"

namespace vantrel {

class CScriptDoc;

// Grid column settings of another project's layouts, keyed for that project's
// `otherRawAttributes` attribute columns, re-keyed for `levelCount` levels: column Q beyond
// the other project's attribute columns moves to levelCount + (Q - otherRawAttributes);
// settings of the other project's attribute columns are dropped. Nothing changes when the
// two counts agree.
void RekeyLayoutColumns(BookmarkMap& layouts, int otherRawAttributes, int levelCount);

// Each imported layout replaces the layout of the same (case-sensitive) name; layouts of
// other names stay.
void MergeImportedLayouts(BookmarkMap& layouts, const BookmarkMap& imported);

// Reads another project's layouts (an empty path asks), adapted to this project's
// columns; true when its definition was read and parsed. Unpacked files are removed.
bool ReadOtherProjectLayouts(CScriptDoc& doc, std::string& path, BookmarkMap& layouts);

// Command 2713; false when nothing was imported.
bool OnImportLayouts(CScriptDoc& doc);

// The layout's hot-list and navigator items from another project's database, mapped by
// path to this project's items.
void ReadLayoutItemLists(CScriptDoc& doc, const std::string& connectString, BookmarkMap& layouts);

} // namespace vantrel
