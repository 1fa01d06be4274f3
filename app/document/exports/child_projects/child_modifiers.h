// The item modifiers a child project shares with its parent: the confidence limits, the
// lead time, the mapped-away mark, the discontinuation and, for a child that does not
// forecast, the start and launch periods. They are copied by item path and written to the
// child's project database.
#pragma once

namespace vantrel {

class CScriptDoc;

// Copies the shared modifiers of the parent's items into the child's items of the same path.
// A child being created first returns its items to expert selection; a forecasting child
// being created starts and launches its items from their data (-1). The number of child
// items changed.
int CopyModifiersToChild(CScriptDoc& parent, CScriptDoc& child, bool creating);

} // namespace vantrel
