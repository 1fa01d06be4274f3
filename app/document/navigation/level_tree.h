// The item tree rebuilt from the end items' raw level keys, and the small level functions
// the project's parts share.
//
// Every end item keeps the key it had at each input level (CItem::rawLevelKeys, input
// order). When the level order changes, the groups are thrown away and built again from
// those keys in the new order; the end item objects, with their history, forecasts and
// options, are kept and re-linked under the new groups.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace vantrel {

class CScriptDoc;

struct LevelTreeRebuild {
  bool linked = false;     // the rebuilt script bracketed; false leaves the tree as far as it linked
  int linkError = 0;       // the linking's message id (2406, 2407) when not linked
  int endItems = 0;        // end items placed under the new groups
  int groups = 0;          // groups made
  int helpersMoved = 0;    // helper kinds of the main collection moved to the helper series
  int renamed = 0;         // end items renamed because their keys repeated in the new order
  int keptWithoutKeys = 0; // end items without raw keys, kept at the top level
};

// Rebuilds the main collection for the project's level order (projectSettings.AttributeMaps;
// empty or identity: the input order, end items in input position order).
LevelTreeRebuild ReplicateRawItemsMapping(CScriptDoc& doc);

// The level name at the display position, else "ItemId<level>" ("ItemId-1" for -1).
std::string GetLevelColumnName(const CScriptDoc& doc, int level);

// The numbers of a text split at "-" (a token that is no number gives 0), as a set: the
// same levels in another order compare equal. Where order matters compare the sequences
// (ParseDashSeparatedList).
std::set<int> ParseDashSeparatedSet(const std::string& text);
std::vector<int> ParseDashSeparatedList(const std::string& text);

// Gives a child project's copy the source's raw level names and level names; the target's
// active groups still described "ItemId..." get the raw level name of their level.
void CopyLevelNamesToProject(CScriptDoc& target, const CScriptDoc& source);

// Keeps every active group's attribute values and definition values by path, for
// ReapplyGroupData after a rebuild.
void SaveGroupData(CScriptDoc& doc);
// Re-applies the saved group data: kind 0 both, 9 the attribute values, 10 the definition
// values; any other kind nothing. The number of groups that received data.
int ReapplyGroupData(CScriptDoc& doc, int kind);

} // namespace vantrel
