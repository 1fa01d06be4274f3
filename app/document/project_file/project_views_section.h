// The ProjectViews section: a whole view registry - one ProjectView element per record, in
// ascending view kind, with the record's display options, its non-default report columns,
// attribute filter types, row names and column widths. The project element keeps the
// document's own registry here; saved layouts keep the registry they restore.
//
// Reading applies each ProjectView to a target registry (the document's own or a layout's):
// only kinds the document's own registry holds are taken; a record the file names gets all
// its columns reset before the file's columns are applied; a record the file does not name
// keeps everything. After reading only the forecast report (kind 0) is marked open; the
// kinds saved as open are handed back so the caller can open them.
#pragma once

#include <pugixml.hpp>
#include <vector>

#include "app/document/document/view_state/view_slot.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::project_file {

// Adds ProjectViews with one ProjectView per record of `views` to `parent`.
void WriteProjectViews(const CScriptDoc& document, pugi::xml_node parent, const ViewRegistry& views);

// Applies the first ProjectViews child of `parent` (if any) to `target`; appends to
// `openKinds` the kind of every view saved as open.
void ReadProjectViews(const CScriptDoc& document, pugi::xml_node parent, ViewRegistry& target,
                      std::vector<int>& openKinds);

} // namespace vantrel::project_file
