// Helper series (helper, explanatory, event-schedule, weight and analogy series) found by
// name, listed by kind for dialogs and menus, and traced to the main items that use them.
// The helper collection's entry 0 is its root group and its last entry the closing "_END";
// a helper index is a position in that collection.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vantrel {

class CItem;
class CScriptDoc;

using HelperList = std::vector<std::pair<std::string, int>>; // (name, helper index), in name order

// The document keeps the index with the items' side tables (item_side_tables.h).

// Rebuilds both name maps from the helper collection: an active end-item line there becomes
// a helper (kind 2); groups and "_END" are left out. Warns once (unless quiet) when two
// helpers differ only by case. The number of names indexed.
int RebuildHelperIndex(CScriptDoc& doc);

// The exact name first, then the case-blind one; -1 when neither is known.
int FindHelperIndex(const CScriptDoc& doc, const std::string& name);
CItem* FindHelper(const CScriptDoc& doc, const std::string& name);

// Helpers of the kind (0: every kind), never the root or the "_END" entry.
void ListHelpers(const CScriptDoc& doc, HelperList& out, int kind);

// Kind 12: the explanatory variables; kind 2: every helper that is not one; any other kind
// gives an empty map.
void GetHelperNameMap(const CScriptDoc& doc, std::map<std::string, int>& out, int kind);
void CopyHelperNameMap(const CScriptDoc& doc, std::map<std::string, int>& out, int kind);

// Name -> kind for every indexed helper of a helper kind.
void GetHelperKindMap(const CScriptDoc& doc, std::map<std::string, int>& out);

// The kind-2 helpers' names for menus and galleries, every "&" doubled so it is not taken
// as an accelerator.
void ListHelperMenuNames(const CScriptDoc& doc, std::vector<std::string>& names);

// Event-schedule names that entries of the helper collection name but no helper carries.
void ListMissingEventSchedules(const CScriptDoc& doc, std::set<std::string>& out);

// -1 rebuilds the three reference maps from every modifiable main item; an index refreshes
// that item's entries only (a cleared name removes its entry).
void RebuildHelperReferenceMaps(CScriptDoc& doc, int itemIndex);

// The main items that name the helper (case-blind): event schedules, weights, analogies in
// that order (an item naming it twice is listed twice), then the items whose component
// model's event series is the helper.
void FindItemsUsingHelper(const CScriptDoc& doc, std::vector<int>& out, const std::string& name);

// Expands the helper root's navigator entry when the collection has one in the tree.
void ExpandHelperRoot(CScriptDoc& doc);

} // namespace vantrel
