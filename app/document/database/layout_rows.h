// A layout's item lists as the project database keeps them (data::ZeltBookmark), made
// from the document's layout record and given back to it after a read.
#pragma once

#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/document/document/state/bookmark.h"

namespace vantrel {

// The lists the layout uses: its hot list and navigator lists when switched on, and the
// items of each graph window whose view the layout holds.
data::ZeltBookmark ToLayoutRows(const std::string& name, const CBookmark& layout);
// The lists read back, and the stored id.
void TakeLayoutRows(const data::ZeltBookmark& rows, CBookmark& layout);

} // namespace vantrel
