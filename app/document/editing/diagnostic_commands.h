// The navigator's diagnostic commands, offered in debug mode: "Clear All Calculated Rows"
// (3352) and "Audit Level Totals" (3358).
#pragma once

namespace vantrel {

class CScriptDoc;

inline constexpr int ID_DELETE_CALC_ROWS = 3352;
inline constexpr int ID_AUDIT_LEVEL_TOTALS = 3358;

// Debug mode and items.
bool OnUpdateDiagnosticCommands(const CScriptDoc& doc);
// Removes the project's calculated rows (the row types of kind 4, and every item's values of
// them) after one question; the other row types stay. The number of rows removed, -1 when
// cancelled.
int OnDeleteCalcRows(CScriptDoc& doc);
// Audits the level totals of the adjusted forecast (a message per group whose members do
// not add up), says how long it took and shows the messages. The milliseconds taken.
int OnAuditLevelTotals(CScriptDoc& doc);

} // namespace vantrel
