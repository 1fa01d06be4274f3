// The project's event-code map (event code -> description) kept consistent with the event
// schedules (helper series whose values are event codes, 0 = no event), single event and
// helper values changed from the grid and graph views, and a helper deleted together with
// the item references to it.
#pragma once

#include <map>
#include <string>

namespace vantrel {

class CScriptDoc;

// Adds every code the schedules hold (an empty name: every schedule an item uses), code 0
// when none holds it, and the descriptions the project database stores. Codes are the
// schedules' own values; values that cannot be codes (missing, not finite) are left out.
// The code's description as the project shows it: the stored one, or, when that is empty,
// "No events" for code 0 and "Event code <code>" (up to six decimals) for the others.
std::string EventCodeText(double code, const std::string& description);
// Whether the code is a whole number after rounding to six decimals.
bool IsWholeEventCode(double code);

void RebuildEventCodeMap(CScriptDoc& doc, const std::string& helperName);

// Copies the pairs into the map (only whole codes under the whole-number option).
void MergeEventCodes(CScriptDoc& doc, const std::map<double, std::string>& codes);

// Makes the new map the project's and deletes the dropped codes' periods from every helper.
void RemoveEvents(CScriptDoc& doc, const std::map<double, std::string>& newCodes);

// The items that use the helper lose their forecasts, with their ancestors; the number of
// uses found.
int InvalidateItemsWithEventSchedule(CScriptDoc& doc, const std::string& helperName);

// Sets one value of the helper (absolute period) and marks its users; the number of uses
// found, 0 when nothing changed (no helper, the same value, or a value that is no number).
int SetHelperValue(CScriptDoc& doc, const std::string& helperName, int period, double value);
// As SetHelperValue on the item's event schedule (a main item) or on the helper itself.
int SetEventValue(CScriptDoc& doc, int documentIndex, int period, double value);

// Deletes the helper (exact spelling) with its stored rows, removes the EVENT= and WGT=
// references to it and writes the changed modifiers; the number of items whose modifiers
// changed. A helper that an analogy, a dynamic-regression or machine-learning definition or a
// component model still names is not deleted: a message lists those users, and 0 is returned;
// so is one whose stored rows could not be removed (the message says so).
int DeleteHelperVariable(CScriptDoc& doc, const std::string& helperName);

} // namespace vantrel
