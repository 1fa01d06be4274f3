// Modifiers set on a set of main items: the one way every command, dialog and import that
// changes an item's modifier text goes, with the forecasts that the change makes stale.
#pragma once

#include <string>
#include <vector>

namespace vantrel {

class CScriptDoc;

// Sets (`replace`) or appends the modifier text on the main items of the set (indexes in the
// main collection, processed in order, twice when listed twice). A child project's change of
// DISCONT, DISCONTAFT or TIMEFENCE is refused as a whole; items above its level limit are
// locked. The changed items and their group relatives are marked for a new forecast, their
// labels redrawn and the set's modifiers written to the project database at once (they stay
// pending when that fails). The number of item changes; 0 when nothing changed.
int SetItemModifier(CScriptDoc& doc, const std::string& text, const std::vector<int>& items, bool replace);

// The active item's modifiers on the set (a child project keeps its own limits and lead times);
// the count of SetItemModifier, 0 without an active item.
int CopyActiveItemModifiers(CScriptDoc& doc, const std::vector<int>& items);

// Replaces only the model part (such as "\DR=name") on the set's items; nothing is written to
// the database here (the modifiers stay pending for the next save). The number of changes.
int ApplyModifiers(CScriptDoc& doc, const std::string& modelText, const std::vector<int>& items);

} // namespace vantrel
