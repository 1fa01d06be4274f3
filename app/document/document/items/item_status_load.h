// The item statuses the project database keeps, copied into the items: after a load, and
// after the hierarchy comes back to the input's order, whose rebuilt groups are new lines.
#pragma once

namespace vantrel {

class CScriptDoc;

// The statuses the project database keeps, copied into the items; the number set. Items
// without a stored status keep theirs; 0 when the statuses could not be read.
int LoadItemStatuses(CScriptDoc& doc);

} // namespace vantrel
