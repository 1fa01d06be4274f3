// Calculated rows kept in step with the forecast origin when newer data move it.
#pragma once

namespace vantrel {

class CScriptDoc;

// Unpinned calculated rows move by the distance the origin moved since `previousOrigin`
// (0: there was none, nothing moves); a pinned row whose formula has been the same over
// the last CGFExtensThreshPeriods periods of the horizon is extended by one period. The
// display rows of the same name follow, and the rows are marked for export.
void ShiftRowTypesToOrigin(CScriptDoc& doc, int previousOrigin);

} // namespace vantrel
