// Where an item's usable history begins once the hierarchy has its say: a START modifier or
// mapped history on a group above the item cuts the history of everything below it.
#pragma once

namespace vantrel {

class CItemHierarchy;
class CItem;

// The latest of the project's first historic period, the effective start of each ancestor
// that has history of its own and the item's own effective start (its START modifier and
// mapped history taken into account); -1 for an index outside the collection.
int GetEffectiveFirstHistoryPeriod(const CItemHierarchy& hierarchy, int index);

// Drops the item's history before the period: its series begin there (nothing happens when
// they begin there or later). The item's forecast-side series are emptied when it is cut.
void CutHistoryBefore(CItem& item, int period);

} // namespace vantrel
