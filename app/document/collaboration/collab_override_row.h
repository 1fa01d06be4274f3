// The collaboration override row: the override row a collaboration workbook's overrides go
// into when the workbook targets it and the project does not have it yet.
#pragma once

namespace vantrel {

class CScriptDoc;

// Appends the row after the project's numbered override rows (its number is the new row
// count), shown, in the collaboration colour; the project then counts it as its own.
void AddCollaborationOverrideRow(CScriptDoc& doc);

} // namespace vantrel
