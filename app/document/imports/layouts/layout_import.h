// Layouts (CBookmark) brought over from another project.
#pragma once

#include "app/document/document/bookmark.h"

namespace vantrel {

// Grid column settings of another project's layouts, keyed for that project's
// `otherRawAttributes` attribute columns, re-keyed for `levelCount` levels: column Q beyond
// the other project's attribute columns moves to levelCount + (Q - otherRawAttributes);
// settings of the other project's attribute columns are dropped. Nothing changes when the
// two counts agree.
void RekeyLayoutColumns(BookmarkMap& layouts, int otherRawAttributes, int levelCount);

// Each imported layout replaces the layout of the same (case-sensitive) name; layouts of
// other names stay.
void MergeImportedLayouts(BookmarkMap& layouts, const BookmarkMap& imported);

} // namespace vantrel
