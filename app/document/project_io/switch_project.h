// Before the program replaces the open project by another one (a recent file, a new or an
// opened project): the planner may save it first. And the conversion of the texts the
// project database keeps in the number characters of another locale.
#pragma once

namespace vantrel {

class CScriptDoc;

// True when the caller may go on and replace the document, false when the planner
// cancelled or the save they asked for failed. A run that may not ask goes on at once; an
// open add-comment window is closed first (its text offered for saving); a modified project
// asks "Save changes to <title>?": Yes sends the save command and goes on only when the
// project is then saved, No drops the changes (the document is no longer modified).
[[nodiscard]] bool ConfirmSwitchProject(CScriptDoc& doc);

// Has the project database convert the stored modifiers, override formulas and item
// calculated-row formulas from the old decimal and list characters to the current ones of
// the user's locale; false when some could not be converted (the database said why).
[[nodiscard]] bool ConvertLocaleData(CScriptDoc& doc, char oldDecimalSeparator, char oldListSeparator);

} // namespace vantrel
