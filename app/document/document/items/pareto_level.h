// The Pareto level and the preferred level of a project. Both are stored as raw level
// indexes (input order) and shown as display positions of the current level order, so that a
// Pareto level set on one level stays on that level wherever a reorder shows it.
#pragma once

#include <vector>

namespace vantrel {

class CScriptDoc;

inline constexpr int ID_SET_PARETO_LEVEL = 2196;

// Whether a level order is the input's own (every level at its own position).
bool IsDefaultLevelOrder(const std::vector<int>& order);

// The display position that holds the raw index; the index itself with the default order
// (empty or identity) or when no position holds it.
int RawLevelToPosition(const std::vector<int>& order, int raw);
// The raw index at the display position; the position itself with the default order or a
// position outside the order.
int PositionToRawLevel(const std::vector<int>& order, int position);

// ParetoLevel as a display position (-1: not set).
int GetParetoLevel(const CScriptDoc& doc);
// Stores the display position as the raw index it shows.
void SetParetoLevel(CScriptDoc& doc, int position);
// PrefHierLevel as a display position.
int GetPreferredLevel(const CScriptDoc& doc);

// The active item's level: its number of ancestors; -1 without an active item.
int GetActiveItemLevel(const CScriptDoc& doc);
// Re-runs the Pareto classification over every main item; true when it ran to an end with
// classes assigned.
bool RefreshParetoRankings(CScriptDoc& doc);

struct ParetoLevelCommandState {
  bool enabled = false;
  bool checked = false;
};
// Command 2196: makes the active item's level the Pareto level, classifies again and redraws.
void OnSetParetoLevel(CScriptDoc& doc);
// Enabled with data read, items and an active item whose level is not the Pareto level;
// checked when it is.
ParetoLevelCommandState OnUpdateSetParetoLevel(const CScriptDoc& doc);

} // namespace vantrel
